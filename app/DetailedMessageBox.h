#pragma once

#include "core/Dialogs.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

// A message with a list below it, as the end of a run with failures shows:
// the text, then every item with its reason in a list that scrolls, as wide
// as the reasons need up to the screen's width, never taller or wider than
// the screen. Long paths are shortened in the middle on screen only; copying,
// tooltips and screen readers get them whole. Screen readers meet it as an
// alert.
class DetailedMessageBox : public QDialog
{
    Q_OBJECT

public:
    DetailedMessageBox(const QString& title, const QString& text,
                       const QList<Dialogs::Detail>& details, bool warning,
                       QWidget* parent = nullptr);

    // The text and "item: reason" lines, as copying gives them.
    QString plainText() const;
    QLabel* textLabel() const { return m_label; }
    QTreeWidget* detailList() const { return m_list; }

    // Ctrl+C: copies the selected lines, or the whole message when none is
    // selected.
    void copy() const;
    // The Copy button: the whole message, whatever is selected.
    void copyAll() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToScreen();
    // Reasons keep their whole width; paths give way first.
    void fitColumns();
    int widestCell(int column) const;

    QString m_text;
    QList<Dialogs::Detail> m_details;
    QLabel* m_label = nullptr;
    QTreeWidget* m_list = nullptr;
    // Widest path and reason, measured once.
    int m_pathWidth = 0;
    int m_reasonWidth = 0;
};
