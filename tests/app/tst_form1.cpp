/*
 * Drives the main window Form1 through Qt Test and checks its layout, fonts, menus, pointer
 * changes, stored settings and the error reports it raises. Every slot builds a fresh window with
 * makeWindow, using a temporary program folder and the ScriptedDialogs double, and init resets
 * that shared state before each slot. No dialog reaches the screen: ScriptedDialogs records each
 * call, hands back queued answers and throws injected failures, and reportLines reduces the
 * recorded messages to "handler at line N: text" for comparison. Data-driven slots pair a _data
 * table of rows with a body that fetches each row's columns.
 */
#include "app/Form1.h"
#include "batch/ToolProvisioning.h"
#include "core/ApplicationTitle.h"
#include "core/DesktopFolder.h"
#include "core/ErrorReport.h"
#include "core/PlatformError.h"
#include "core/Settings.h"
#include "filelist/FileListModel.h"
#include "support/PipeWatchdog.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>
#include <QTreeView>
#include <QtTest>
#include <sys/stat.h>

class Form1Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void controlsAreWhereTheDesignPutsThem_data();
    void controlsAreWhereTheDesignPutsThem();
    void windowIsFixedWithItsFontsAndTabOrder();
    void maximiseIsDeclined();
    void layoutFollowsTheDesktopFont_data();
    void layoutFollowsTheDesktopFont();
    void captionAndTitle();
    void applicationTitleRule_data();
    void applicationTitleRule();
    void backgroundsWithoutAndWithSkin();
    void failingLoadStepsAreReportedInOrderAndTheWindowOpens();
    void handPointerLoadedFromBesideTheProgram();
    void pointerHoverRules_data();
    void pointerHoverRules();
    void progressBarAtRest();
    void startWithASettingsFileThatIsNoRegularFile_data();
    void startWithASettingsFileThatIsNoRegularFile();
    void failingSettingsWriteIsReportedOncePerKey();
    void buttonFailuresAreReportedWithTheirLocationAndStep_data();
    void buttonFailuresAreReportedWithTheirLocationAndStep();
    void menusAndTheirShortcuts();
    void fileMenuDoesWhatTheButtonsDo();
    void keepScannedTextVisibleIsRemembered();
    void aboutNamesVersionLicenceAndFolders();

private:
    // "<handler> at line <step>" of every report shown, with the text before
    // its location.
    QStringList reportLines() const;
    std::unique_ptr<Form1> makeWindow(const QString& folder);
    void writeFile(const QString& path, const QByteArray& bytes);

    // Settings store for the run; init clears it, storeFile names its file and makeUnwritable
    // makes writes to it fail.
    TestSettings m_settings;
    // Dialog double handed to every window; its calls list is read after each action, and its
    // answer queues and failures map decide what the next dialog call returns or throws.
    ScriptedDialogs m_dialogs;
    // Folder each window treats as the program's own folder; the skin file x/o.cjs and the pointer
    // file HAND-M.CUR are looked up in it.
    QTemporaryDir m_programFolder;
};

// Qt Test runs this before every slot, so no window sees stored values, recorded calls or files
// left by an earlier slot.
void Form1Test::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
    // The old folder is deleted and a new temporary folder is built in the same member, so each
    // slot starts with an empty program folder.
    m_programFolder.remove();
    new (&m_programFolder) QTemporaryDir();
}

std::unique_ptr<Form1> Form1Test::makeWindow(const QString& folder)
{
    // Dialog calls made while the window is built, such as reports of failing load steps, already
    // sit in m_dialogs.calls when this returns.
    return std::make_unique<Form1>(m_dialogs, folder);
}

void Form1Test::writeFile(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made first, so nested paths such as "x/o.cjs" can be written into
    // an empty program folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

namespace
{

// Each menu's title, then its items ("-" a separator) as "text\tshortcut".
QStringList menuTexts(const QMenuBar* bar)
{
    // Menu titles stay unindented and items get two leading spaces, so "Quit" with its shortcut
    // comes out as "  Quit\tCtrl+Q" and a checkable item ends in " [check]".
    QStringList texts;
    for (QAction* menu : bar->actions()) {
        texts.append(menu->text());
        // Each action on the bar is expected to carry a menu; menu() is used without a check.
        for (QAction* item : menu->menu()->actions()) {
            QString text = item->isSeparator() ? QStringLiteral("-") : item->text();
            if (!item->shortcut().isEmpty())
                text += QLatin1Char('\t') + item->shortcut().toString();
            if (item->isCheckable())
                text += QStringLiteral(" [check]");
            texts.append(QStringLiteral("  ") + text);
        }
    }
    return texts;
}

QAction* menuItem(const QMenuBar* bar, const QString& text)
{
    // Text must match exactly, ampersands included; the first match in bar order wins, and nullptr
    // comes back when no item matches.
    for (QAction* menu : bar->actions())
        for (QAction* item : menu->menu()->actions())
            if (item->text() == text)
                return item;
    return nullptr;
}

} // namespace

void Form1Test::menusAndTheirShortcuts()
{
    auto window = makeWindow(m_programFolder.path());
    // The expected list mixes the three menu titles with their indented items in bar order, so one
    // comparison fixes order, texts, shortcuts and which item is checkable.
    QCOMPARE(menuTexts(window->menuBar()),
             (QStringList{"&File", "  Add PDF File(s)...\tCtrl+O",
                          "  Add All PDF File(s) In Folder...", "  -", "  Quit\tCtrl+Q", "&Options",
                          "  Keep scanned text visible [check]", "&Help", "  About Tarnwell"}));
    // The menus sit outside the tab order of the designed area.
    QCOMPARE(window->menuBar()->focusPolicy(), Qt::NoFocus);
}

// The File menu's items run the buttons' handlers; Ctrl+O opens the file
// dialog from anywhere in the window, Ctrl+Q closes it.
void Form1Test::fileMenuDoesWhatTheButtonsDo()
{
    auto window = makeWindow(m_programFolder.path());
    // Window shortcuts only fire in the active window, so the slot waits for activation before it
    // sends Ctrl+O.
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QString file = m_programFolder.filePath(QStringLiteral("a.pdf"));
    // The queued list is what the next openFiles call returns: one file here.
    m_dialogs.fileAnswers.enqueue({file});
    // The key goes to the list view, not to a button, which shows that the shortcut works wherever
    // focus is.
    QTest::keyClick(window->controls().ListView1, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("openFiles")).size(), 1);
    QCOMPARE(window->fileList().EntryCount(), 1);
    // Entries are numbered from 1 here: with a count of 1, EntryText(1) is the only entry.
    QCOMPARE(window->fileList().EntryText(1), file);

    // Only the first step of the folder handler is checked: it must ask for the extension through
    // the input dialog.
    menuItem(window->menuBar(), QStringLiteral("Add All PDF File(s) In Folder..."))->trigger();
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("input")).size(), 1);
    QVERIFY(m_dialogs.callsOf(QStringLiteral("input"))
                .first()
                .text.startsWith(QStringLiteral("Enter file extension to load:")));

    // Ctrl+Q is sent to the Start Removing button; the window must end up hidden and marked as
    // closing.
    QTest::keyClick(window->controls().PushButton2, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
    QVERIFY(window->isClosing());
}

void Form1Test::keepScannedTextVisibleIsRemembered()
{
    {
        // First start: the option is off and its key has no stored value, so the fallback "unset"
        // comes back.
        auto window = makeWindow(m_programFolder.path());
        QAction* option = window->showScannedTextAction();
        QVERIFY(!option->isChecked());
        QCOMPARE(Settings::GetSetting(Settings::ShowScannedText, QStringLiteral("unset")),
                 QStringLiteral("unset"));
        // Triggering the menu item toggles the action and writes the literal "True" at once,
        // before the window is destroyed.
        menuItem(window->menuBar(), QStringLiteral("Keep scanned text visible"))->trigger();
        QVERIFY(option->isChecked());
        QCOMPARE(Settings::GetSetting(Settings::ShowScannedText, {}), QStringLiteral("True"));
    }
    {
        // A second window reads the stored "True" at construction and starts checked; triggering
        // it again writes "False".
        auto window = makeWindow(m_programFolder.path());
        QVERIFY(window->showScannedTextAction()->isChecked());
        window->showScannedTextAction()->trigger();
        QCOMPARE(Settings::GetSetting(Settings::ShowScannedText, {}), QStringLiteral("False"));
    }
    // Its own key: the other settings are not touched.
    for (const char* key : {Settings::Option3, Settings::Option4, Settings::Extension})
        QCOMPARE(Settings::GetSetting(QLatin1String(key), QStringLiteral("unset")),
                 QStringLiteral("unset"));
    // A value that is no truth value leaves the option off, without a word.
    Settings::SaveSetting(Settings::ShowScannedText, QStringLiteral("perhaps"));
    // The stored value is now "perhaps"; the window must start unchecked and show no dialog at
    // all.
    auto window = makeWindow(m_programFolder.path());
    QVERIFY(!window->showScannedTextAction()->isChecked());
    QVERIFY(m_dialogs.calls.isEmpty());
}

void Form1Test::aboutNamesVersionLicenceAndFolders()
{
    // The About item shows exactly one message box whose text equals aboutText().
    auto window = makeWindow(m_programFolder.path());
    menuItem(window->menuBar(), QStringLiteral("About Tarnwell"))->trigger();
    const QList<ScriptedDialogs::Call> messages = m_dialogs.callsOf(QStringLiteral("message"));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().title, QStringLiteral("About Tarnwell"));
    const QString text = messages.first().text;
    QCOMPARE(text, window->aboutText());
    // Each fragment must appear somewhere in the text: the name with the application version, the
    // licence identifier, the settings file path and the tool folder.
    for (const QString& said :
         {QStringLiteral("Tarnwell ") + QCoreApplication::applicationVersion(),
          QStringLiteral("GPL-3.0-or-later"), QStringLiteral("Settings: ") + Settings::StoreFile(),
          QStringLiteral("Tool folder: ") + Provisioning::ToolFolder(QString())})
        QVERIFY2(text.contains(said), qPrintable(said + QStringLiteral(" in ") + text));
}

QStringList Form1Test::reportLines() const
{
    QStringList lines;
    const QRegularExpression where(QStringLiteral("^(.*)\r\nin [^ ]*Form1\\.(\\w+ at line \\d+)"),
                                   QRegularExpression::DotMatchesEverythingOption);
    for (const auto& call : m_dialogs.callsOf(QStringLiteral("message"))) {
        const auto match = where.match(call.text);
        // Messages without a Form1 location are kept whole, so unexpected messages still show up
        // in a comparison.
        lines << (match.hasMatch() ? match.captured(2) + QStringLiteral(": ") + match.captured(1)
                                   : call.text);
    }
    return lines;
}

void Form1Test::controlsAreWhereTheDesignPutsThem_data()
{
    // Each row gives a control's object name, the object name of its direct parent, its caption
    // and its geometry in pixels relative to that parent.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("ListView1") << "ListView1"
                               << "FixedArea"
                               << "" << QRect(8, 8, 520, 169);
    QTest::newRow("PushButton1") << "PushButton1"
                                 << "FixedArea"
                                 << "Add PDF File(s)" << QRect(8, 183, 256, 27);
    QTest::newRow("PushButton4") << "PushButton4"
                                 << "FixedArea"
                                 << "Add All PDF File(s) In Folder" << QRect(272, 183, 256, 27);
    QTest::newRow("PushButton3") << "PushButton3"
                                 << "FixedArea"
                                 << "Clear List" << QRect(8, 217, 256, 27);
    QTest::newRow("PushButton5") << "PushButton5"
                                 << "FixedArea"
                                 << "Load Sample/Example Files" << QRect(272, 217, 256, 27);
    QTest::newRow("PushButton2") << "PushButton2"
                                 << "FixedArea"
                                 << "Start Removing" << QRect(8, 377, 520, 27);
    QTest::newRow("ProgressBar1") << "ProgressBar1"
                                  << "FixedArea"
                                  << "" << QRect(8, 412, 520, 27);
    QTest::newRow("Frame1") << "Frame1"
                            << "FixedArea"
                            << "Save Option" << QRect(8, 248, 520, 121);
    // Option3 and Option4 sit inside Frame1, and Text1 and PushButton7 inside Frame2, so their
    // rectangles are relative to the enclosing frame, not to the window.
    QTest::newRow("Option3") << "Option3"
                             << "Frame1"
                             << "Save results to this folder:" << QRect(16, 20, 241, 17);
    QTest::newRow("Option4") << "Option4"
                             << "Frame1"
                             << "Save results in folder of original file" << QRect(16, 94, 241, 17);
    QTest::newRow("Frame2") << "Frame2"
                            << "Frame1"
                            << "" << QRect(32, 34, 456, 54);
    QTest::newRow("Text1") << "Text1"
                           << "Frame2"
                           << "" << QRect(16, 20, 378, 23);
    QTest::newRow("PushButton7") << "PushButton7"
                                 << "Frame2"
                                 << "..." << QRect(400, 20, 40, 23);
}

void Form1Test::controlsAreWhereTheDesignPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    auto window = makeWindow(m_programFolder.path());
    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->geometry(), geometry);
    // The caption is compared only for buttons (including the radio buttons) and group boxes; for
    // the list, the progress bar and the line edit the empty caption column is not checked.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), caption);
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        QCOMPARE(frame->title(), caption);
}

void Form1Test::windowIsFixedWithItsFontsAndTabOrder()
{
    auto window = makeWindow(m_programFolder.path());
    // The designed area keeps its size below the menu bar; the window grows
    // by the bar's height.
    const int bar = window->menuBar()->height();
    QVERIFY(bar > 0);
    QCOMPARE(window->menuBar()->geometry(), QRect(0, 0, 539, bar));
    QCOMPARE(window->fixedArea()->geometry(), QRect(0, bar, 539, 447));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(window->minimumSize(), QSize(539, 447 + bar));
    QCOMPARE(window->maximumSize(), QSize(539, 447 + bar));
    // No maximise button, whoever draws the frame.
    QVERIFY(window->isWindow());
    // The hints are checked on the flags themselves because it is not known whether the system or
    // Qt draws the frame.
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window->font().pointSizeF(), 9.0);
    QVERIFY(window->font().bold());
    // Every push button, not only the listed ones, uses 11.25 pt bold.
    for (auto* button : window->findChildren<QPushButton*>()) {
        QCOMPARE(button->font().pointSizeF(), 11.25);
        QVERIFY(button->font().bold());
    }
    const QStringList order = {"ListView1",   "PushButton1", "PushButton4", "PushButton3",
                               "PushButton5", "PushButton2", "Option3",     "Option4",
                               "Text1",       "PushButton7"};
    QWidget* widget = window->findChild<QWidget*>(order.first());
    QStringList seen;
    // The walk follows the focus chain from the list and records each listed name the first time
    // it is met; unlisted widgets such as frames or the menu bar are skipped, so only the relative
    // order counts. The cap of 64 steps ends the loop if the chain cycles without reaching every
    // name.
    for (int i = 0; i < 64 && seen.size() < order.size(); ++i) {
        if (order.contains(widget->objectName()) && !seen.contains(widget->objectName()))
            seen << widget->objectName();
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(seen, order);
}

// As a frame Qt draws itself (Wayland) asks for it with its maximise button.
void Form1Test::maximiseIsDeclined()
{
    auto window = makeWindow(m_programFolder.path());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The request goes through the window handle, as a frame drawn by Qt would send it;
    // QTRY_VERIFY then polls until the state is dropped again.
    window->windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_VERIFY(!(window->windowHandle()->windowStates() & Qt::WindowMaximized));
    QVERIFY(!window->isMaximized());
    QCOMPARE(window->size(), window->minimumSize());
    // The widget's own call is the second way in, and it must be declined the same way.
    window->showMaximized();
    QTRY_VERIFY(!window->isMaximized());
    QCOMPARE(window->size(), window->minimumSize());
}

void Form1Test::layoutFollowsTheDesktopFont_data()
{
    // The scale is the point size divided by the 9 pt design size, so 13.5 pt gives 1.5.
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("scale");
    QTest::newRow("9 pt, as drawn") << 9.0 << 1.0;
    QTest::newRow("10.8 pt") << 10.8 << 1.2;
    QTest::newRow("13.5 pt") << 13.5 << 1.5;
    QTest::newRow("18 pt") << 18.0 << 2.0;
}

// The layout was drawn for a 9 pt desktop font; a larger one makes the
// window, every control and the fonts larger by the same ratio.
void Form1Test::layoutFollowsTheDesktopFont()
{
    QFETCH(double, points);
    QFETCH(double, scale);
    const QFont before = QApplication::font();
    // The guard puts the application font back even when a check fails and leaves the slot early,
    // so later slots see the original desktop font.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QFont desktop = before;
    desktop.setPointSizeF(points);
    QApplication::setFont(desktop);
    auto window = makeWindow(m_programFolder.path());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // One pixel of tolerance after scaling: at 1.2 the list's width 520 becomes 624, and 623 to
    // 625 pass.
    const auto near = [scale](int design, int actual) {
        return std::abs(design * scale - actual) <= 1.0;
    };
    const auto nearRect = [&](const QRect& design, const QRect& actual) {
        return near(design.x(), actual.x()) && near(design.y(), actual.y()) &&
               near(design.width(), actual.width()) && near(design.height(), actual.height());
    };
    // The designed area below the menu bar.
    const QWidget* area = window->fixedArea();
    QVERIFY2(near(539, area->width()) && near(447, area->height()),
             qPrintable(QStringLiteral("%1x%2").arg(area->width()).arg(area->height())));
    // The menu bar is not part of the design, so it is added to the scaled area rather than scaled
    // with it.
    QCOMPARE(window->height(), area->height() + window->menuBar()->height());
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const QList<QPair<QString, QRect>> design = {
        {"ListView1", QRect(8, 8, 520, 169)},      {"PushButton1", QRect(8, 183, 256, 27)},
        {"PushButton4", QRect(272, 183, 256, 27)}, {"PushButton3", QRect(8, 217, 256, 27)},
        {"PushButton5", QRect(272, 217, 256, 27)}, {"PushButton2", QRect(8, 377, 520, 27)},
        {"ProgressBar1", QRect(8, 412, 520, 27)},  {"Frame1", QRect(8, 248, 520, 121)},
        {"Option3", QRect(16, 20, 241, 17)},       {"Option4", QRect(16, 94, 241, 17)},
        {"Frame2", QRect(32, 34, 456, 54)},        {"Text1", QRect(16, 20, 378, 23)},
        {"PushButton7", QRect(400, 20, 40, 23)},
    };
    for (const auto& [name, rect] : design) {
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY(control);
        // The failure text prints the control's actual position and size, so a wrong row can be
        // seen directly.
        QVERIFY2(nearRect(rect, control->geometry()), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                     .arg(name)
                                                                     .arg(control->x())
                                                                     .arg(control->y())
                                                                     .arg(control->width())
                                                                     .arg(control->height())));
    }
    // Edges scaled, not sizes: controls that met in the design still meet.
    const Ui::Form1& ui = window->controls();
    // These are exact comparisons: rounding each scaled edge keeps equal design edges equal, while
    // rounding positions and sizes on their own could leave them a pixel apart.
    QCOMPARE(ui.PushButton1->geometry().top(), ui.PushButton4->geometry().top());
    QCOMPARE(ui.ListView1->geometry().right(), ui.PushButton4->geometry().right());
    QCOMPARE(window->font().family(), QStringLiteral("Arial"));
    // At scale 2 the window font must be 18 pt and each button 22.5 pt.
    QCOMPARE(window->font().pointSizeF(), 9.0 * scale);
    QVERIFY(window->font().bold());
    for (auto* button : window->findChildren<QPushButton*>())
        QCOMPARE(button->font().pointSizeF(), 11.25 * scale);
    // The list's column, 7000 twips.
    QVERIFY(near(467, ui.ListView1->header()->sectionSize(0)));
}

void Form1Test::captionAndTitle()
{
    auto window = makeWindow(m_programFolder.path());
    // Window caption, the window's application title and the title the dialogs use must agree, and
    // building with a clean folder must raise no dialog.
    QCOMPARE(window->windowTitle(), QStringLiteral("Tarnwell"));
    QCOMPARE(window->applicationTitle(), QStringLiteral("Tarnwell"));
    QCOMPARE(m_dialogs.applicationTitle(), QStringLiteral("Tarnwell"));
    QVERIFY(m_dialogs.calls.isEmpty());
}

void Form1Test::applicationTitleRule_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("expected");
    // The rows expect a one-word name to be kept, the last word to be dropped from any longer
    // name, and further words to be dropped while more than 40 characters remain. The 56-character
    // row loses "Tail" (50), then "Short" (44), then its second word (21); the eight-letter row
    // loses only "Theta", which leaves 39.
    QTest::newRow("one word kept whole") << "Tarnwell"
                                         << "Tarnwell";
    QTest::newRow("three short words") << "Tarnwell Batch Tool"
                                       << "Tarnwell Batch";
    QTest::newRow("two words") << "Tarnwell Pro"
                               << "Tarnwell";
    QTest::newRow("eight greek letters") << "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta"
                                         << "Alpha Beta Gamma Delta Epsilon Zeta Eta";
    QTest::newRow("cut until at most 40")
        << "Averyveryverylongword Anotherveryverylongword Short Tail"
        << "Averyveryverylongword";
    // One word of 50 characters is kept whole although it is longer than 40.
    QTest::newRow("long single word kept")
        << QString(50, QLatin1Char('x')) << QString(50, QLatin1Char('x'));
}

void Form1Test::applicationTitleRule()
{
    QFETCH(QString, displayName);
    QFETCH(QString, expected);
    QCOMPARE(ApplicationTitleFrom(displayName), expected);
}

void Form1Test::backgroundsWithoutAndWithSkin()
{
    // Both frames and both radio buttons must follow the window's background, with and without a
    // skin.
    const QStringList coloured = {"Frame1", "Frame2", "Option3", "Option4"};
    auto plain = makeWindow(m_programFolder.path());
    QCOMPARE(plain->palette().color(QPalette::Window), QColor(Qt::white));
    // Each control paints with its own background role.
    const auto background = [](QWidget* w) { return w->palette().color(w->backgroundRole()); };
    for (const QString& name : coloured)
        QCOMPARE(background(plain->findChild<QWidget*>(name)), QColor(Qt::white));
    QVERIFY(plain->styleSheet().isEmpty());

    // Any readable text in x/o.cjs is taken as the window's style sheet word for word.
    const QByteArray sheet = "QPushButton { color: #123456; }";
    writeFile(m_programFolder.filePath(QStringLiteral("x/o.cjs")), sheet);
    auto skinned = makeWindow(m_programFolder.path());
    // With a skin the backgrounds switch from white to the application palette's button colour.
    const QColor face = QApplication::palette().color(QPalette::Button);
    QCOMPARE(skinned->palette().color(QPalette::Window), face);
    for (const QString& name : coloured)
        QCOMPARE(background(skinned->findChild<QWidget*>(name)), face);
    QCOMPARE(skinned->styleSheet(), QString::fromUtf8(sheet));
    QVERIFY(m_dialogs.calls.isEmpty());
}

void Form1Test::failingLoadStepsAreReportedInOrderAndTheWindowOpens()
{
    // A skin that cannot be read (a folder in its place) and a pointer file
    // that is no picture: two failing steps.
    QVERIFY(QDir().mkpath(m_programFolder.filePath(QStringLiteral("x/o.cjs"))));
    writeFile(m_programFolder.filePath(QStringLiteral("HAND-M.CUR")), "not a cursor");
    auto window = makeWindow(m_programFolder.path());
    const auto reports = m_dialogs.callsOf(QStringLiteral("message"));
    QCOMPARE(reports.size(), 2);
    // Reports arrive in load order, at steps 100 and 104, each with its Form_Load location
    // followed by "\r\r".
    QVERIFY(reports[0].text.contains("\r\nin Brisklet2021/08/31.Form1.Form_Load at line 100\r\r"));
    QVERIFY(reports[1].text.contains("\r\nin Brisklet2021/08/31.Form1.Form_Load at line 104\r\r"));
    for (const auto& report : reports) {
        QCOMPARE(report.title, QStringLiteral("Application Error"));
        // Each report has the "Application Error" title and the same flag value, 48.
        QCOMPARE(report.flags, 48);
    }
    // The steps after the failures still ran.
    QCOMPARE(window->windowTitle(), QStringLiteral("Tarnwell"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void Form1Test::handPointerLoadedFromBesideTheProgram()
{
    // A real cursor file is copied next to the program; loading it must raise no report.
    QVERIFY(QFile::copy(QStringLiteral(TARNWELL_ASSETS_DIR "/HAND-M.CUR"),
                        m_programFolder.filePath(QStringLiteral("HAND-M.CUR"))));
    auto window = makeWindow(m_programFolder.path());
    QVERIFY(m_dialogs.calls.isEmpty());
    window->pointer().set(WindowPointer::Custom);
    // The custom pointer becomes a bitmap cursor whose hot spot (7, 0) comes from the file.
    QCOMPARE(window->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(window->cursor().hotSpot(), QPoint(7, 0));

    // Without the file the custom pointer is the arrow.
    QTemporaryDir bare;
    // A folder without the file gives a window whose custom pointer falls back to the arrow.
    auto plain = makeWindow(bare.path());
    plain->pointer().set(WindowPointer::Custom);
    QCOMPARE(plain->cursor().shape(), Qt::ArrowCursor);
}

void Form1Test::pointerHoverRules_data()
{
    // Each row gives a control, the pointer value set before the move and the value expected after
    // it; the row names call 0 the arrow and 99 the hand.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    for (const char* button : {"PushButton1", "PushButton2", "PushButton3", "PushButton4",
                               "PushButton5", "PushButton7"}) {
        QTest::addRow("%s from arrow", button) << button << 0 << 99;
        // Value 11 is expected to stay whatever is hovered, both over buttons and over bare parts.
        QTest::addRow("%s while busy", button) << button << 11 << 11;
    }
    // The designed area's bare parts, and the menu bar above it.
    QTest::newRow("FixedArea from hand") << "FixedArea" << 99 << 0;
    QTest::newRow("FixedArea while busy") << "FixedArea" << 11 << 11;
    QTest::newRow("MenuBar from hand") << "MenuBar" << 99 << 0;
    QTest::newRow("MenuBar while busy") << "MenuBar" << 11 << 11;
    QTest::newRow("Frame1 from hand") << "Frame1" << 99 << 0;
    QTest::newRow("Frame1 while busy") << "Frame1" << 11 << 11;
    // The line edit and the progress bar are expected to leave any value as it was.
    QTest::newRow("Text1 leaves pointer") << "Text1" << 99 << 99;
    QTest::newRow("ProgressBar1 leaves pointer") << "ProgressBar1" << 99 << 99;
}

void Form1Test::pointerHoverRules()
{
    QFETCH(QString, control);
    QFETCH(int, before);
    QFETCH(int, after);
    auto window = makeWindow(m_programFolder.path());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget* target =
        control == QLatin1String("Form1") ? window.get() : window->findChild<QWidget*>(control);
    QVERIFY(target);
    // The pointer is set directly, so each row starts from its own value, not from what
    // construction chose.
    window->pointer().set(before);
    // The move is sent straight to the target without hit testing, so only that control's handling
    // of the event decides the result.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QCOMPARE(window->pointer().value(), after);
    // The visible cursor is expected to be the wait cursor for 11 and the arrow for every other
    // outcome.
    const Qt::CursorShape expected = after == 11 ? Qt::WaitCursor : Qt::ArrowCursor;
    QCOMPARE(window->cursor().shape(), expected);
}

void Form1Test::progressBarAtRest()
{
    auto window = makeWindow(m_programFolder.path());
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    // At rest the bar shows the fixed text "Progress Bar", its value is at the minimum, and the
    // window's progress value and pointer value are both 0.
    QCOMPARE(bar->text(), QStringLiteral("Progress Bar"));
    QCOMPARE(bar->value(), bar->minimum());
    QCOMPARE(window->progress().value(), 0.0);
    QCOMPARE(window->pointer().value(), 0);
    // A percent sign in a text is shown as written, not as a placeholder.
    window->progress().setText(QStringLiteral("Processing: 100%p report.pdf"));
    QCOMPARE(bar->text(), QStringLiteral("Processing: 100%p report.pdf"));
}

void Form1Test::startWithASettingsFileThatIsNoRegularFile_data()
{
    // The flag picks a named pipe or a folder at the store path, and "named" is the phrase the
    // report must use for it.
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QString>("named");
    QTest::newRow("named pipe") << true << "a named pipe";
    QTest::newRow("folder") << false << "a folder";
}

// A pipe where the settings file belongs held the start before the window
// came up; now it is said once and the defaults apply.
void Form1Test::startWithASettingsFileThatIsNoRegularFile()
{
    QFETCH(bool, pipe);
    QFETCH(QString, named);
    const QString store = m_settings.storeFile();
    QVERIFY(QDir().mkpath(QFileInfo(store).path()));
    // mkfifo with mode 0600 makes a pipe that only the owner can read and write.
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(store));
    std::unique_ptr<Form1> window;
    {
        // The window is built while the watchdog covers the store path, and finish() must report
        // that it was not needed.
        PipeWatchdog watchdog({store});
        window = makeWindow(m_programFolder.path());
        QVERIFY2(!watchdog.finish(), "the start waited on the pipe");
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString reason =
        QStringLiteral("The settings file %1 cannot be used: it is %2, not a regular file. The "
                       "default settings apply and no change is kept until the program starts "
                       "again.")
            .arg(store, named);
    // Exactly one report, at Form_Load step 108, gives the path, the kind of file and the promise
    // that defaults apply.
    QCOMPARE(reportLines(), QStringList{QStringLiteral("Form_Load at line 108: ") + reason});
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("message"))[0].title,
             QStringLiteral("Application Error"));
    // The defaults of a first start.
    auto& controls = window->controls();
    // With nothing read, the window shows the defaults of a first start: the default output
    // folder, Option3 selected and Frame2 enabled.
    QCOMPARE(controls.Text1->text(), DefaultOutputFolder());
    QVERIFY(controls.Option3->isChecked());
    QVERIFY(!controls.Option4->isChecked());
    QVERIFY(controls.Frame2->isEnabled());
    // Later changes are neither kept nor reported again.
    controls.Text1->setFocus();
    QTest::keyClicks(controls.Text1, QStringLiteral("out"));
    // The click lands six pixels from the left at half height, over the radio button's indicator.
    QTest::mouseClick(controls.Option4, Qt::LeftButton, {},
                      QPoint(6, controls.Option4->height() / 2));
    QVERIFY(controls.Option4->isChecked());
    // Still one message: typing and the option change neither try to write again nor report again.
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("message")).size(), 1);
    // Afterwards the store path is the same kind of file as before, so nothing replaced the folder
    // or the pipe.
    QCOMPARE(QFileInfo(store).isDir(), !pipe);
    if (pipe) {
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(store).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }
}

// A store that cannot be written, as a read-only settings folder: typing in
// the folder box shows one error box per key, not one per keystroke.
void Form1Test::failingSettingsWriteIsReportedOncePerKey()
{
    // Every write to the store now fails, from the first one made while the window is built.
    m_settings.makeUnwritable();
    auto window = makeWindow(m_programFolder.path());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString cannotSave =
        QStringLiteral("Cannot save the setting \"%1\" in ") + m_settings.storeFile();
    // Building the window tries two writes and reports each: "Snapshot" at step 108 and "Output
    // Folder" at step 132.
    const QStringList atStart = {QStringLiteral("Form_Load at line 108: ") +
                                     cannotSave.arg(QStringLiteral("Snapshot")),
                                 QStringLiteral("Form_Load at line 132: ") +
                                     cannotSave.arg(QStringLiteral("Output Folder"))};
    QCOMPARE(reportLines(), atStart);

    auto& controls = window->controls();
    controls.Text1->setFocus();
    // end(false) moves the cursor to the end without selecting, so the typed text is appended
    // rather than replacing the folder.
    controls.Text1->end(false);
    const QString before = controls.Text1->text();
    // Each of the five keystrokes changes the folder and so tries to save "Output Folder" again,
    // yet the report list must not grow.
    QTest::keyClicks(controls.Text1, QStringLiteral("sub/x"));
    QCOMPARE(controls.Text1->text(), before + QStringLiteral("sub/x"));
    QCOMPARE(reportLines(), atStart);

    // Other keys are still said once each.
    const auto click = [](QRadioButton* option) {
        // The click lands six pixels from the left at half height, over the radio button's
        // indicator.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    };
    // Three clicks, Option4, Option3, Option4, must add only the two reports of the first Option4
    // click, one per key; the Option3 click and the second Option4 click add none.
    click(controls.Option4);
    click(controls.Option3);
    click(controls.Option4);
    QVERIFY(controls.Option4->isChecked());
    const QStringList optionReports = {
        QStringLiteral("Option4_Click at line 100: ") + cannotSave.arg(QStringLiteral("Option3")),
        QStringLiteral("Option4_Click at line 102: ") + cannotSave.arg(QStringLiteral("Option4"))};
    QCOMPARE(reportLines(), atStart + optionReports);
}

void Form1Test::buttonFailuresAreReportedWithTheirLocationAndStep_data()
{
    QTest::addColumn<QString>("button");
    // "clear" has no dialog behind it; that row makes emptying the list throw instead.
    QTest::addColumn<QString>("failing"); // the dialog that fails, or "clear" for the list
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("step");
    // Each location ends with a space because the report text goes on with "at line N".
    QTest::newRow("Add PDF File(s): the file dialog")
        << "PushButton1"
        << "openFiles"
        << "in Brisklet2021/08/31.Form1.PushButton1_Click " << 108;
    QTest::newRow("Clear List: clearing")
        << "PushButton3"
        << "clear"
        << "in Brisklet2021/08/31.Form1.PushButton3_Click " << 100;
    QTest::newRow("Add All PDF File(s) In Folder: the extension")
        << "PushButton4"
        << "input"
        << "in Brisklet2021/08/31.Form1.PushButton4_Click " << 100;
    QTest::newRow("Add All PDF File(s) In Folder: the folder")
        << "PushButton4"
        << "chooseFolder"
        << "in Brisklet2021/08/31.Form1.PushButton4_Click " << 106;
    QTest::newRow("Load Sample/Example Files: opening the folder")
        << "PushButton5"
        << "openFolder"
        << "in Brisklet2021/08/31.Form1.PushButton5_Click " << 100;
}

// Each button's report names its own handler and the failing step.
void Form1Test::buttonFailuresAreReportedWithTheirLocationAndStep()
{
    QFETCH(QString, button);
    QFETCH(QString, failing);
    QFETCH(QString, location);
    QFETCH(int, step);
    auto window = makeWindow(m_programFolder.path());
    // Calls made while the window was built are dropped, so only reports caused by the click are
    // searched.
    m_dialogs.calls.clear();
    const QString description = QStringLiteral("The dialog cannot be shown");
    // An extension answer is queued in every row, so the folder-choosing row gets past the input
    // step and fails at the next one.
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.messageAnswers.clear();
    if (failing == QLatin1String("openFolder"))
        m_dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
    QMetaObject::Connection breaking;
    if (failing == QLatin1String("clear")) {
        // One entry is added first, so there is something to clear when the button is clicked.
        window->fileList().AddEntry(QStringLiteral("/in/a.pdf"));
        // The connection turns the cleared signal into a thrown PlatformError, which acts as the
        // failing clearing step.
        breaking = connect(&window->fileList(), &FileListModel::entriesCleared,
                           [&] { throw PlatformError(description); });
    } else {
        // Any other row registers the dialog name with the description it fails with.
        m_dialogs.failures.insert(failing, description);
    }
    // The guard empties the failures and both answer queues and removes the connection however the
    // slot ends.
    const auto restore = qScopeGuard([&] {
        m_dialogs.failures.clear();
        m_dialogs.inputAnswers.clear();
        m_dialogs.messageAnswers.clear();
        disconnect(breaking);
    });
    window->findChild<QPushButton*>(button)->click();
    const QList<ScriptedDialogs::Call> reports = m_dialogs.callsOf(QStringLiteral("message"));
    // Other messages, such as a question answered with Yes, are passed over; only the first
    // "Application Error" report is checked.
    const auto report =
        std::find_if(reports.cbegin(), reports.cend(), [](const ScriptedDialogs::Call& call) {
            return call.title == QLatin1String("Application Error");
        });
    // On failure every recorded message text is printed, joined by " | ".
    QVERIFY2(report != reports.cend(), qPrintable(m_dialogs.messageTexts().join(" | ")));
    // The full text must equal what ErrorReportText builds from the description, the location and
    // the step.
    QCOMPARE(report->text, ErrorReportText(description, location, step));
    QVERIFY(report->text.contains(location + QStringLiteral("at line %1\r\r").arg(step)));
    QCOMPARE(report->flags, 48);
    // Exactly one error report per click: the failure must not be reported twice.
    QCOMPARE(std::count_if(reports.cbegin(), reports.cend(),
                           [](const ScriptedDialogs::Call& call) {
                               return call.title == QLatin1String("Application Error");
                           }),
             1);
}

// Creates the application object and runs every private slot in declaration order, calling init
// before each one.
QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
