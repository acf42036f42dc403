#pragma once

#include <QCursor>
#include <QString>

class QWidget;

// The one pointer setting of the main window: 0 default arrow, 11 hourglass,
// 99 the custom hand pointer.
class WindowPointer
{
public:
    static constexpr int Default = 0;
    static constexpr int Busy = 11;
    static constexpr int Custom = 99;

    explicit WindowPointer(QWidget* window) : m_window(window) {}

    int value() const { return m_value; }
    void set(int value);
    // The custom pointer image; throws PlatformError when it cannot be read.
    void loadCustom(const QString& cursorFile);

    // The hover rules: a control sets its value unless the window is busy.
    void hoverTo(int value)
    {
        if (m_value != Busy)
            set(value);
    }

private:
    QWidget* m_window;
    int m_value = Default;
    QCursor m_custom{Qt::ArrowCursor};
};
