#pragma once

#include "core/Pointer.h"

#include <QCursor>
#include <QString>

class QWidget;

// The pointer shown over the main window.
class WindowPointer : public Pointer
{
public:
    explicit WindowPointer(QWidget* window) : m_window(window) {}

    // The custom pointer image; throws PlatformError when it cannot be read.
    void loadCustom(const QString& cursorFile);

protected:
    void show(int value) override;

private:
    QWidget* m_window;
    QCursor m_custom{Qt::ArrowCursor};
};
