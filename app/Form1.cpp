/*
 * Builds and runs the main window. The constructor sets up the designed form, scales it and moves
 * it below a new menu bar. It then wires the list model, view, mouse, keys, drop target and output
 * options, and gives a BatchRun callbacks that read the options and the closing state; Form_Load
 * restores saved state last. m_closing, set by closeEvent, is read through lambdas by the batch
 * run, the drop target and folder adding. m_filesInProgress, set through the batch's hold
 * callback, makes the second button act as stop.
 */
#include "app/Form1.h"

#include "app/AccessibleRoles.h"
#include "app/ButtonKeys.h"
#include "app/DesignScale.h"
#include "app/Skin.h"
#include "app/WindowColours.h"
#include "batch/ToolProvisioning.h"
#include "core/ApplicationTitle.h"
#include "core/Dialogs.h"
#include "core/ErrorReport.h"
#include "core/PathRoutines.h"
#include "core/Settings.h"
#include "filelist/AddFiles.h"
#include "filelist/AddFolderCommand.h"
#include "filelist/ClearList.h"
#include "filelist/FileListModel.h"
#include "filelist/SampleFiles.h"
#include "filelist/widgets/FileDropTarget.h"
#include "filelist/widgets/FileListKeys.h"
#include "filelist/widgets/FileListMouse.h"
#include "filelist/widgets/FileListView.h"
#include "output/widgets/OutputOptions.h"
#include "ui_Form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace
{

const QString LoadLocation = QStringLiteral("in Brisklet2021/08/31.Form1.Form_Load ");

// Push button captions are larger than the window's text.
void setButtonFont(QWidget* button, double scale)
{
    QFont font = button->font();
    // A fixed caption size, scaled by the same ratio as the rest of the window and made bold.
    font.setPointSizeF(11.25 * scale);
    font.setBold(true);
    button->setFont(font);
}

} // namespace

Form1::Form1(Dialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_programFolder(programFolder),
      m_ui(std::make_unique<Ui::Form1>()), m_fileList(new FileListModel(this)), m_pointer(this)
{
    InstallAccessibleRoles();
    m_ui->setupUi(this);
    const double scale = DesignScale();
    // Scaling must come before setUpMenuBar, which keeps each control's current geometry when it
    // moves the controls into the fixed area.
    ScaleDesignLayout(this, scale);
    m_progress = std::make_unique<ProgressBarIndicator>(m_ui->ProgressBar1);
    m_ui->ListView1->setModel(m_fileList);
    SetUpFileListView(*m_ui->ListView1);
    m_listMouse = std::make_unique<FileListMouse>(m_ui->ListView1, *m_fileList, m_pointer,
                                                  programFile(QStringLiteral("drag.ico")));
    m_outputOptions = std::make_unique<OutputOptions>(m_dialogs, m_ui->Option3, m_ui->Option4,
                                                      m_ui->Frame2, m_ui->Text1);
    // Fixed means no maximise either, also where Qt draws the frame itself (Wayland).
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The designed area's size, scaled like its controls; the menu bar's height is added on top of
    // it.
    setUpMenuBar(ScaledSize(QSize(539, 447), scale));
    for (QPushButton* button : pushButtons())
        setButtonFont(button, scale);
    ApplyDesignBackgrounds(this);
    m_progress->setText(ProgressRestText());
    m_progress->setValue(0);
    m_batch = std::make_unique<BatchRun>(BatchRun::Window{
        m_dialogs, *m_fileList, *m_progress, m_pointer,
        [this] {
            // Built afresh on each call, so it reflects the option buttons, folder text and menu
            // check as they are at that moment, not as they were here.
            RunRequest request;
            request.output = OutputChoice{m_ui->Option3->isChecked(), m_ui->Option4->isChecked(),
                                          m_ui->Text1->text()};
            request.showScannedText = m_showScannedText->isChecked();
            // Protected and restricted files: the user is asked.
            request.askPasswords = true;
            request.askRestricted = true;
            return request;
        },
        [this] { return m_closing; },
        // What the user sees in the options is what the run uses.
        [this](bool held) {
            // While held, the options frame is disabled so the choice cannot change under the run,
            // and the second button stops instead of starting.
            m_ui->Frame1->setEnabled(!held);
            m_filesInProgress = held;
        }});
    // Must follow setUpMenuBar, since it watches the fixed area and the menu bar created there.
    watchPointerHovers();
    m_dropTarget = new FileDropTarget(
        m_ui->ListView1, *m_fileList, m_dialogs, [this] { return m_closing; }, this);
    connectHandlers();
    setUpKeyboard();
    connectStopKey();
    // Last, so the skin, saved options and list column are applied to a fully wired window.
    Form_Load();
}

Form1::~Form1() = default;

// Relative names resolve inside the program folder.
QString Form1::programFile(const QString& name) const
{
    return QDir(m_programFolder).filePath(name);
}

void Form1::AddDroppedPaths(const QStringList& paths)
{
    // Goes through the drop target, so passed paths and dropped paths take the same route.
    m_dropTarget->AddDroppedPaths(paths);
}

QString Form1::applicationTitle() const
{
    return m_dialogs.applicationTitle();
}

QList<QPushButton*> Form1::pushButtons() const
{
    return {m_ui->PushButton1, m_ui->PushButton2, m_ui->PushButton3,
            m_ui->PushButton4, m_ui->PushButton5, m_ui->PushButton7};
}

// The designed window keeps every control where it was: its area moves, whole,
// below the menu bar, and the window grows by the bar's height.
// areaSize: the designed area's size at the desktop's font size.
void Form1::setUpMenuBar(QSize areaSize)
{
    const QSize AreaSize = areaSize;
    // The tab order as designed, read before the controls move.
    QList<QWidget*> tabOrder;
    // Walks the focus chain from the list until it returns to a control already seen, keeping only
    // controls reachable by Tab.
    for (QWidget* widget = m_ui->ListView1; widget && !tabOrder.contains(widget);
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            tabOrder.append(widget);
    }
    m_fixedArea = new QWidget(this);
    m_fixedArea->setObjectName(QStringLiteral("FixedArea"));
    m_fixedArea->setFixedSize(AreaSize);
    const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control == m_fixedArea)
            continue;
        // Geometry is read before and set after the reparenting, so each control keeps its place
        // relative to the area, which starts where the window did.
        const QRect at = control->geometry();
        control->setParent(m_fixedArea);
        control->setGeometry(at);
    }
    // Reparenting alters the focus chain, so the recorded order is set again pair by pair.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    QAction* addFiles = file->addAction(tr("Add PDF File(s)..."));
    addFiles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(addFiles, &QAction::triggered, this, &Form1::PushButton1_Click);
    QAction* addFolder = file->addAction(tr("Add All PDF File(s) In Folder..."));
    connect(addFolder, &QAction::triggered, this, &Form1::PushButton4_Click);
    file->addSeparator();
    QAction* quit = file->addAction(tr("Quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* options = m_menuBar->addMenu(tr("&Options"));
    m_showScannedText = options->addAction(tr("Keep scanned text visible"));
    m_showScannedText->setCheckable(true);
    m_showScannedText->setToolTip(
        tr("On pages that showed only pictures (scans), show their recognised text in the copy "
           "instead of leaving them blank."));
    // Each change is saved at once; Form_Load blocks this signal while restoring, so restoring
    // does not save the value back.
    connect(m_showScannedText, &QAction::toggled, this, [this](bool on) {
        ErrorTrap trap(m_dialogs, QStringLiteral("in Brisklet2021/08/31.Form1.ShowScannedText "));
        trap.step(100,
                  [&] { Settings::SaveSetting(Settings::ShowScannedText, Settings::TextOf(on)); });
    });

    QMenu* help = m_menuBar->addMenu(tr("&Help"));
    QAction* about = help->addAction(tr("About Tarnwell"));
    connect(about, &QAction::triggered, this, &Form1::About_Click);

    // Example: a 539 by 447 area and a 22-pixel bar give a fixed 539 by 469 window, with the area
    // starting at y 22.
    const int barHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, AreaSize.width(), barHeight);
    m_fixedArea->move(0, barHeight);
    setFixedSize(AreaSize.width(), AreaSize.height() + barHeight);
}

QString Form1::aboutText() const
{
    //: %1 the version; %2 the licence's SPDX identifier, which stays as it is; %3 the
    //: settings file; %4 the folder the PDF tool is placed in for each run.
    return tr("Tarnwell %1\n\nMakes copies of PDF files without their images.\n\n"
              "Free software under the GNU General Public License, version 3 or later (%2); "
              "there is no warranty.\n\nSettings: %3\nTool folder: %4")
        .arg(QCoreApplication::applicationVersion(), QStringLiteral("GPL-3.0-or-later"),
             QDir::toNativeSeparators(Settings::StoreFile()),
             QDir::toNativeSeparators(Provisioning::ToolFolder(QString())));
}

void Form1::About_Click()
{
    m_dialogs.message(aboutText(), Dialogs::OkOnly, tr("About Tarnwell"));
}

void Form1::connectHandlers()
{
    connect(m_ui->PushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(m_ui->PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(m_ui->PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(m_ui->PushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(m_ui->PushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(m_ui->PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
}

void Form1::Form_Load()
{
    ErrorTrap trap(m_dialogs, LoadLocation);
    trap.step(100, [&] { ApplySkin(this, m_programFolder); });
    const QString handPointer = programFile(QStringLiteral("HAND-M.CUR"));
    // The hand pointer is loaded only when its file is beside the program; otherwise the pointer
    // is left as it was.
    if (trap.test(102, [&] { return Main::FileIsPresent(handPointer); }))
        trap.step(104, [&] { m_pointer.loadCustom(handPointer); });
    // Also rebuilt when the program moved and none of the recorded samples is
    // where the list says.
    const auto noSampleList = [] { return SampleFiles::SampleListNeedsBuilding(); };
    if (trap.test(108, noSampleList))
        trap.step(108, [&] { SampleFiles::BuildSampleList(m_programFolder); });
    if (trap.test(128, noSampleList))
        trap.step(128, [&] { SampleFiles::BuildSampleList(m_programFolder); });
    trap.step(130, [&] {
        setWindowTitle(QLatin1String(ProductDisplayName));
        setWindowIcon(QApplication::windowIcon());
        m_dialogs.setApplicationTitle(ApplicationTitleFrom(QLatin1String(ProductDisplayName)));
    });
    trap.step(132, [&] { m_outputOptions->RestoreOutputFolder(); });
    trap.step(133, [&] {
        // Anything but a clear "True" leaves the option off.
        bool on = false;
        try {
            on = Settings::BooleanOf(Settings::GetSetting(Settings::ShowScannedText, {}));
        } catch (const std::exception&) {
            on = false;
        }
        // Blocked so that setting the check does not fire the toggled handler and save the value
        // just read.
        const QSignalBlocker quiet(m_showScannedText);
        m_showScannedText->setChecked(on);
    });
    trap.step(134, [&] { AddListColumn(*m_ui->ListView1, *m_fileList, tr("PDF File(s)")); });
    // The column width is scaled by the same ratio as the layout.
    trap.step(136, [&] { SetListColumnWidth(*m_ui->ListView1, qRound(7000 * DesignScale())); });
    trap.step(138, [&] { m_outputOptions->RestoreOption3(); });
    trap.step(140, [&] { m_outputOptions->RestoreOption4(); });
    // The output folder frame is enabled only when Option3 is selected after restoring.
    if (trap.test(142, [&] { return m_outputOptions->Option3Selected(); }))
        trap.step(144, [&] { m_outputOptions->SetFrame2Enabled(true); });
    else
        trap.step(146, [&] { m_outputOptions->SetFrame2Enabled(false); });
}

// Hover rules: buttons show the hand, the bare window, the menu bar and the
// options frame the arrow; neither touches the hourglass.
void Form1::watchPointerHovers()
{
    QList<QWidget*> watched = {this, m_fixedArea, m_ui->Frame1, m_menuBar};
    for (QPushButton* button : pushButtons())
        watched.append(button);
    for (QWidget* widget : watched) {
        // With mouse tracking, moves arrive without a button held, so every move can update the
        // pointer.
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

// Enter presses the focused button; Delete removes the selected entry as a
// double-click does.
void Form1::setUpKeyboard()
{
    LetEnterPressButtons(pushButtons(), this);
    new FileListKeys(m_ui->ListView1, *m_fileList, m_pointer, this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // Only moves and entries change the pointer; all other events go straight to the base filter.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Enter)
        return QWidget::eventFilter(watched, event);
    if (qobject_cast<QPushButton*>(watched)) {
        m_pointer.hoverTo(WindowPointer::Custom);
    } else if (watched == m_menuBar) {
        m_pointer.hoverTo(WindowPointer::Default);
    } else if (watched == this || watched == m_fixedArea || watched == m_ui->Frame1) {
        // Moves over other controls reach here too; only the bare area counts.
        auto* area = static_cast<QWidget*>(watched);
        const QPoint at = event->type() == QEvent::Enter
                              ? static_cast<QEnterEvent*>(event)->position().toPoint()
                              : static_cast<QMouseEvent*>(event)->position().toPoint();
        // childAt finds any control under the point; only a point over none resets the pointer to
        // the arrow.
        if (!area->childAt(at))
            m_pointer.hoverTo(WindowPointer::Default);
    }
    // Never consumed: the watched widget still receives every event.
    return QWidget::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Set before anything else, so lambdas polled by work still in progress during the close
    // already see it.
    m_closing = true;
    QWidget::closeEvent(event);
    // Ends the event loop whether or not other windows are open.
    QCoreApplication::quit();
}

void Form1::changeEvent(QEvent* event)
{
    // Qt's own frame (Wayland) offers maximise whatever the hints say, and
    // some platforms would stretch the fixed window: the state is declined.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QWidget::changeEvent(event);
}

void Form1::PushButton1_Click()
{
    AddPdfFiles(m_dialogs, *m_fileList);
}

// While files are processed, the button is the mouse's way to stop.
void Form1::PushButton2_Click()
{
    if (m_filesInProgress)
        Escape_Press();
    else
        m_batch->PushButton2_Click();
}

void Form1::PushButton3_Click()
{
    ClearList(m_dialogs, *m_fileList);
}

void Form1::PushButton4_Click()
{
    // Folder adding gets the closing check so it can tell when the window has been closed.
    AddAllFilesInFolder(m_dialogs, *m_fileList, m_pointer, [this] { return m_closing; });
}

void Form1::PushButton5_Click()
{
    ErrorTrap trap(m_dialogs, QStringLiteral("in Brisklet2021/08/31.Form1.PushButton5_Click "));
    trap.step(100, [&] { SampleFiles::LoadSampleFiles(m_dialogs, *m_fileList, m_programFolder); });
}

void Form1::PushButton7_Click()
{
    m_outputOptions->PushButton7_Click();
}

void Form1::connectStopKey()
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With window context, Escape works wherever the focus is in this window.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &Form1::Escape_Press);
}

void Form1::Escape_Press()
{
    // Outside a run Escape does nothing. m_askingToStop keeps a second Escape or button press from
    // opening another question while one is open.
    if (!m_batch->isRunning() || m_askingToStop)
        return;
    m_askingToStop = true;
    const int answer = m_dialogs.message(
        tr("Stop the run after the current file?") + QStringLiteral("\r\r") +
            tr("Files not processed yet stay in the list and are named at the end."),
        Dialogs::YesNo);
    m_askingToStop = false;
    // The window may have closed while the question was open; in that case nothing is asked of the
    // run.
    if (answer == Dialogs::ResultYes && !m_closing)
        m_batch->StopAfterCurrentFile();
}
