#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

// A path shortened to fit width pixels so its file name stays whole: the
// folder part loses its middle ("/home/ann/…/2024/plan.pdf"). A file name too
// wide on its own loses its middle too. A path that fits is returned as is.
QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

// A path or reason as a tooltip that shows it as written: text that looks
// like markup ("<b>", "&lt;"), as any file name may, would be drawn as rich
// text and show another name.
QString PlainToolTip(const QString& text);

// Draws list entries with ElidePath and, over an entry shown shortened, gives
// its full path as the tooltip. The entry's text itself is never changed.
class ElidedPathDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The text an entry shows in the given item area.
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
