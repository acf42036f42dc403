/*
 * Shortens long paths for display and shows the full path as a tooltip when an entry is shortened.
 * ElidedPathDelegate draws each entry with ElidePath in the width textRoom gives. shownText
 * repeats the same computation, so helpEvent can tell whether an entry appears whole.
 */
#include "filelist/widgets/PathElision.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // The name part keeps its leading "/", so folder and name join back without adding one. A path
    // whose only "/" is its first character is shortened as a whole.
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut > 0) {
        const QString name = path.mid(cut);
        // For example, 300 pixels with the name taking 120 leaves 180 for the folder.
        const int folderRoom = width - metrics.horizontalAdvance(name);
        const QString folder = metrics.elidedText(path.left(cut), Qt::ElideMiddle, folderRoom);
        // Kept only when some of the folder shows besides the mark of the cut.
        if (!folder.isEmpty() && folder != QString(QChar(0x2026)))
            return folder + name;
    }
    // Reached when there is no "/" to split at or no room for any of the folder; the whole path
    // then loses its middle.
    return metrics.elidedText(path, Qt::ElideMiddle, width);
}

QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

namespace
{

// The room the style leaves for an item's text.
int textRoom(const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    // The style's text rectangle, less the focus-frame margin plus one on each side, so the width
    // used for eliding allows for that margin.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    return area.width() - 2 * margin;
}

} // namespace

QString ElidedPathDelegate::shownText(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    return ElidePath(item.text, item.fontMetrics, textRoom(item));
}

void ElidedPathDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // Only the copy's text changes; the model's data stays the full path.
    item.text = ElidePath(item.text, item.fontMetrics, textRoom(item));
    const QWidget* widget = item.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
}

bool ElidedPathDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString path = index.data(Qt::DisplayRole).toString();
    // Uses the same elision as paint, so the tooltip appears exactly when the entry is drawn
    // shortened.
    if (shownText(option, index) == path) {
        // Shown whole: the list's own tooltip says what can be done with it.
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), PlainToolTip(path), view->viewport(), option.rect);
    return true;
}
