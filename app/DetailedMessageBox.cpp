/*
 * Shows a modal message with an optional warning icon, the text above a scrolling list of items
 * and reasons, and OK and Copy buttons. The constructor builds the widgets, then fitToScreen sizes
 * the box once and stores the widest path and reason. Later resizes of the list's viewport reach
 * eventFilter, which reruns fitColumns with those stored widths. The label shows a
 * middle-shortened copy of the text, while m_text and m_details keep it whole for plainText, copy
 * and copyAll.
 */
#include "app/DetailedMessageBox.h"

#include "app/AccessibleRoles.h"
#include "core/MessageText.h"
#include "filelist/widgets/PathElision.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

constexpr int VisibleRows = 12;
// Room the box keeps free on the screen for its window frame.
constexpr int ScreenMargin = 40;

// Words wider than the label (long paths) shortened in the middle; the rest
// wraps as usual.
QString shortenedForDisplay(const QString& text, const QFontMetrics& metrics, int width)
{
    // Splits on line breaks, then on single spaces; runs of spaces give empty words, which the
    // joins put back unchanged.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words)
            if (metrics.horizontalAdvance(word) > width)
                word = metrics.elidedText(word, Qt::ElideMiddle, width);
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

QRect screenArea(const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // With no screen at all an 800 by 600 area is assumed, so sizing still has numbers to work
    // with.
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QString lineOf(const Dialogs::Detail& detail)
{
    // A list of one detail is passed, so a copied line has the same form as a line of a whole
    // list.
    return Dialogs::DetailLines({detail});
}

} // namespace

DetailedMessageBox::DetailedMessageBox(const QString& title, const QString& text,
                                       const QList<Dialogs::Detail>& details, bool warning,
                                       QWidget* parent)
    : QDialog(parent), m_text(MessageLines(text)), m_details(details)
{
    InstallAccessibleRoles();
    setWindowTitle(title);
    setModal(true);
    const QRect screen = screenArea(this);
    // Bounded to 200–640 pixels: a 1920-wide screen gives 1280, held at 640; a 240-wide one gives
    // 160, raised to 200.
    const int textWidth = qBound(200, screen.width() * 2 / 3, 640);

    // Created even without a warning, as an empty label, so the layout below has the same shape in
    // both cases.
    auto* icon = new QLabel(this);
    if (warning) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        icon->setAccessibleName(tr("Warning"));
    }
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("MessageText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setMaximumWidth(textWidth);
    // Measured with the label's own font at the width the label is capped to, so only words that
    // cannot fit on a line are shortened.
    m_label->setText(shortenedForDisplay(m_text, m_label->fontMetrics(), textWidth));
    // Read out whole, whatever the screen shows.
    m_label->setAccessibleName(m_text);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("MessageDetails"));
    m_list->setAccessibleName(tr("Files"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setTextElideMode(Qt::ElideMiddle);
    // A shortened path keeps its file name, as in the window's list.
    m_list->setItemDelegateForColumn(0, new ElidedPathDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setAllColumnsShowFocus(true);
    // A Reason column appears only when at least one detail has a reason; fitToScreen and
    // fitColumns test the column count to tell.
    const bool withReasons = std::any_of(details.cbegin(), details.cend(),
                                         [](const auto& d) { return !d.reason.isEmpty(); });
    m_list->setHeaderLabels(withReasons ? QStringList{tr("File"), tr("Reason")}
                                        : QStringList{tr("File")});
    // Rows are added in the order of the details, and copy relies on a row's index matching its
    // detail's index.
    for (const Dialogs::Detail& detail : details) {
        auto* item = new QTreeWidgetItem(m_list, {detail.item, detail.reason});
        item->setToolTip(0, PlainToolTip(detail.item));
        if (!detail.reason.isEmpty())
            item->setToolTip(1, PlainToolTip(detail.reason));
    }
    m_list->header()->setStretchLastSection(true);
    // The viewport is watched, not the list, because the viewport's width is what fitColumns
    // shares out.
    m_list->viewport()->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setAccessibleName(tr("Actions"));
    QPushButton* copyButton = buttons->addButton(tr("Copy"), QDialogButtonBox::ActionRole);
    copyButton->setToolTip(tr("Copy the message with every file and its reason"));
    connect(copyButton, &QPushButton::clicked, this, &DetailedMessageBox::copyAll);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    connect(copyKey, &QShortcut::activated, this, &DetailedMessageBox::copy);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_label, 1);
    // Beside the icon however wide the box grows.
    top->addStretch(0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    // Runs after the layout is complete, since it reads the box's size hint and the layout's
    // margins.
    fitToScreen();
    ok->setFocus();
}

void DetailedMessageBox::fitToScreen()
{
    const QRect screen = screenArea(this);
    // Between one and VisibleRows rows; an empty list still reserves room for one.
    const int rows = qBound(1, int(m_details.size()), VisibleRows);
    // An empty list has no row 0 to measure, so the font height plus 4 is used instead.
    const int rowHeight =
        m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height() + 4;
    // Example: 30 details with 20-pixel rows, a 24-pixel header and a 1-pixel frame give 12 × 20 +
    // 24 + 2 + 2 = 268, unless half the screen is less.
    m_list->setMinimumHeight(qMin(rows * rowHeight + m_list->header()->sizeHint().height() +
                                      2 * m_list->frameWidth() + 2,
                                  screen.height() / 2));
    // At least 720 wide; with reasons, wide enough for the widest path and reason side by side,
    // then cut to the screen width less ScreenMargin.
    int width = qMax(sizeHint().width(), 720);
    if (m_list->columnCount() > 1) {
        // The list spans the box; around its cells lie the box's margins, the
        // list's frame and its scroll bar.
        const QMargins margins = layout()->contentsMargins();
        const int around = margins.left() + margins.right() + 2 * m_list->frameWidth() +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
        // Measured once here; fitColumns reuses these widths on every later resize.
        m_pathWidth = widestCell(0);
        m_reasonWidth = widestCell(1);
        width = qMax(width, around + m_pathWidth + m_reasonWidth);
    }
    width = qMin(width, screen.width() - ScreenMargin);
    setMaximumSize(screen.size());
    resize(width, qMin(sizeHint().height(), screen.height() - ScreenMargin));
    fitColumns();
}

int DetailedMessageBox::widestCell(int column) const
{
    // Eliding is off, so each cell reports its full text width; an empty list gives 0.
    QStyleOptionViewItem option;
    option.initFrom(m_list);
    option.font = m_list->font();
    option.fontMetrics = m_list->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.textElideMode = Qt::ElideNone;
    int widest = 0;
    QAbstractItemModel* model = m_list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        widest = qMax(widest,
                      m_list->itemDelegate()->sizeHint(option, model->index(row, column)).width());
    return widest;
}

// Reasons are short sentences and read badly cut; paths keep their file name
// when shortened in the middle. So the reasons get their whole width as long
// as the paths keep a quarter of the list.
void DetailedMessageBox::fitColumns()
{
    if (m_list->columnCount() < 2)
        return;
    const int room = m_list->viewport()->width();
    const int paths = m_pathWidth;
    const int reasons = m_reasonWidth;
    // Example with 600 pixels of room and reasons 300 wide: paths of 250 fit and keep 250, paths
    // of 400 get 300. With reasons 550, only 50 would be left, so paths get a quarter, 150.
    const int pathWidth = room - reasons >= paths ? paths : qMax(room - reasons, room / 4);
    // Only the path column is set; the reason column takes the rest because the last section
    // stretches.
    m_list->setColumnWidth(0, pathWidth);
}

bool DetailedMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // Events are passed on, never consumed here.
    return QDialog::eventFilter(watched, event);
}

QString DetailedMessageBox::plainText() const
{
    // The message text comes first, then one line per detail, joined with line breaks.
    QStringList lines{m_text};
    for (const Dialogs::Detail& detail : m_details)
        lines.append(lineOf(detail));
    return lines.join(QLatin1Char('\n'));
}

void DetailedMessageBox::copyAll() const
{
    QApplication::clipboard()->setText(plainText() + QLatin1Char('\n'));
}

void DetailedMessageBox::copy() const
{
    QStringList lines;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            lines.append(lineOf(m_details.at(i)));
    // The clipboard text always ends with a line break, whether it holds the selection or the
    // whole message.
    QApplication::clipboard()->setText(lines.isEmpty()
                                           ? plainText() + QLatin1Char('\n')
                                           : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
