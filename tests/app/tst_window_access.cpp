// The window read and driven by everyone: text contrast under light, dark and
// high-contrast colour themes, the keyboard, the names screen readers read,
// and long paths in the list.
#include "app/DetailedMessageBox.h"
#include "app/Form1.h"
#include "filelist/FileListModel.h"
#include "filelist/widgets/PathElision.h"
#include "support/ScriptedDialogs.h"
#include "support/ShownToolTip.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>
#include <cmath>

// Tests the main window's accessibility by showing it under four palettes, rendering it with
// grab() and measuring WCAG contrast from the pixels: 4.5:1 for text, 3:1 for outlines. It also
// sends Enter keys straight to buttons and reads roles, names, descriptions and values through
// QAccessible interfaces. It checks how long paths in the list are shortened on screen and shown
// in tooltips. Each test builds its own window through shownWindow() into m_window, and cleanup()
// destroys it and restores the palette saved in initTestCase(). A test that needs a palette sets
// it before showing the window, except the one that switches theme while the window is open.
Q_DECLARE_METATYPE(QPalette)

namespace
{

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb colour)
{
    // Turns one 0–255 sRGB channel into linear light: dark values scale straight down, brighter
    // ones follow the 2.4 power curve.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Weights the linear channels by how bright each looks, so pure white gives 1 and pure black
    // gives 0.
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// Ratio of the lighter luminance to the darker, each offset by 0.05, so it runs from 1 (same
// colour) to 21; for example white on black is (1 + 0.05) / (0 + 0.05) = 21. Argument order does
// not matter.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Defaults describe an area with no contrast: if every pixel has the same colour, ratio stays 1
// and text stays 0, so any threshold above 1 fails.
struct Rendered {
    QRgb background = 0; // the colour most of the area shows
    QRgb text = 0;       // the pixel that stands out most from it
    double ratio = 1;
};

// Text drawn into an area: its background is the most common colour there,
// its colour the pixel of strongest contrast (the core of a glyph stem).
Rendered readText(const QImage& image, const QRect& area)
{
    // Counts each colour in the area, inclusive of its right and bottom edges. Alpha is forced to
    // opaque so the same colour at different alpha counts once.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    Rendered seen;
    int most = 0;
    // Only a strictly larger count replaces the leader, so on a tie the colour met first in the
    // hash's unspecified order wins.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            seen.background = it.key();
        }
    }
    // A second pass, because the background must be known before any pixel can be measured against
    // it. For black glyphs on a white field this picks white as background, black as text, ratio
    // 21.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(it.key(), seen.background);
        if (ratio > seen.ratio) {
            seen.ratio = ratio;
            seen.text = it.key();
        }
    }
    return seen;
}

// Colours in the order of QPalette::ColorRole, as colour scheme files list them.
QPalette paletteFrom(const QStringList& active, const QStringList& disabled)
{
    // Starts from a default palette, so any role past the end of the list keeps its default
    // colour. disabled must have at least as many entries as active.
    QPalette palette;
    for (int role = 0; role < active.size(); ++role) {
        // List position is taken directly as the role value, so the order of the strings decides
        // which role each colour fills.
        const auto r = QPalette::ColorRole(role);
        palette.setColor(QPalette::Active, r, QColor(active[role]));
        // Inactive reuses the active colours, so a window that loses focus during a test paints
        // the same.
        palette.setColor(QPalette::Inactive, r, QColor(active[role]));
        palette.setColor(QPalette::Disabled, r, QColor(disabled[role]));
    }
    return palette;
}

// qt6ct's "darker" scheme.
QPalette darkerPalette()
{
    const QStringList active = {"#ffffff", "#424245", "#979797",  "#5e5c5b", "#302f2e", "#4a4947",
                                "#ffffff", "#ffffff", "#ffffff",  "#3d3d3d", "#222020", "#e7e4e0",
                                "#12608a", "#f9f9f9", "#0986d3",  "#a70b06", "#5c5b5a", "#ffffff",
                                "#3f3f36", "#ffffff", "#80ffffff"};
    // Only the four text roles differ when disabled; every other disabled colour equals the active
    // one.
    QStringList disabled = active;
    for (int role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        disabled[role] = "#808080";
    return paletteFrom(active, disabled);
}

// High contrast, white on black with a cyan selection.
QPalette highContrastDarkPalette()
{
    const QStringList active = {"#ffffff", "#000000", "#ffffff", "#c0c0c0", "#808080", "#808080",
                                "#ffffff", "#ffffff", "#ffffff", "#000000", "#000000", "#000000",
                                "#1aebff", "#000000", "#ffff00", "#ffff00", "#1a1a1a", "#ffffff",
                                "#000000", "#ffffff", "#c0c0c0"};
    // Same pattern as the dark scheme, but HighlightedText keeps its active colour when disabled.
    QStringList disabled = active;
    for (int role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        disabled[role] = "#3ff23f";
    return paletteFrom(active, disabled);
}

// High contrast, black on white with a dark blue selection.
QPalette highContrastLightPalette()
{
    const QStringList active = {"#000000", "#ffffff", "#ffffff", "#c0c0c0", "#000000", "#808080",
                                "#000000", "#000000", "#000000", "#ffffff", "#ffffff", "#000000",
                                "#000080", "#ffffff", "#0000ee", "#551a8b", "#f0f0f0", "#000000",
                                "#ffffe1", "#000000", "#404040"};
    QStringList disabled = active;
    for (int role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        disabled[role] = "#6d6d6d";
    return paletteFrom(active, disabled);
}

// Pixels in a rendering of the whole window.
QRect inWindow(QWidget* window, QWidget* control, const QRect& area)
{
    // Keeps the size and moves only the top-left corner into window coordinates. mapTo needs
    // window to be an ancestor of control.
    return QRect(control->mapTo(window, area.topLeft()), area.size());
}

} // namespace

// The slots run in Qt Test's fixed order: initTestCase once, then init, each test (once per data
// row) and cleanup around every test.
class WindowAccessTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyTextReadableUnderEachPalette_data();
    void everyTextReadableUnderEachPalette();
    void boxesAndOptionCirclesStandOut_data();
    void boxesAndOptionCirclesStandOut();
    void designWhiteUnderTheLightPalette();
    void backdropFollowsAThemeChangedWhileOpen();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();
    void progressTextIsTheBarsAccessibleValue();
    void windowsAndPartsReadAsWhatTheyAre_data();
    void windowsAndPartsReadAsWhatTheyAre();
    void longPathsKeepTheirFileNameInView();
    void pathTooltipShowsTheNameAsWritten_data();
    void pathTooltipShowsTheNameAsWritten();

private:
    // Returns nullptr if the window never becomes exposed, so every caller checks the result with
    // QVERIFY before using it.
    std::unique_ptr<Form1> shownWindow();
    // Valid only while m_window is set, which is between a test's shownWindow() call and
    // cleanup().
    QTreeView* list() const { return m_window->controls().ListView1; }

    // Cleared in init() so no test sees settings left over by another.
    TestSettings m_settings;
    // Passed to each window; its record of calls is emptied in init().
    ScriptedDialogs m_dialogs;
    // Handed to the window as its program folder. It lives as long as the test object, so every
    // window shares one folder.
    QTemporaryDir m_programFolder;
    // Captured before any test changes the palette. Each _data function runs after the previous
    // cleanup() has restored it, so their "default light" rows read this same palette.
    QPalette m_defaultPalette;
    std::unique_ptr<Form1> m_window;
};

void WindowAccessTest::initTestCase()
{
    // Must run before any test row calls QApplication::setPalette, or the restored palette would
    // be a test palette.
    m_defaultPalette = QApplication::palette();
}

void WindowAccessTest::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
}

void WindowAccessTest::cleanup()
{
    // The window is destroyed before the palette is restored, so the next test starts with a fresh
    // window under the default palette.
    m_window.reset();
    QApplication::setPalette(m_defaultPalette);
}

std::unique_ptr<Form1> WindowAccessTest::shownWindow()
{
    // The window is shown before it is returned. Waiting for exposure means a grab() right after
    // gets real painted pixels.
    auto window = std::make_unique<Form1>(m_dialogs, m_programFolder.path());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// The same four palettes as the outline test, so text and outlines are checked under the same
// themes.
void WindowAccessTest::everyTextReadableUnderEachPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    // The palette the program gets with no colour theme set: the default light one.
    QTest::newRow("default light") << QApplication::palette();
    QTest::newRow("dark (qt6ct darker)") << darkerPalette();
    QTest::newRow("high contrast, white on black") << highContrastDarkPalette();
    QTest::newRow("high contrast, black on white") << highContrastLightPalette();
}

void WindowAccessTest::everyTextReadableUnderEachPalette()
{
    QFETCH(QPalette, palette);
    // Set before the window is created, so every control starts out with this palette.
    QApplication::setPalette(palette);
    m_window = shownWindow();
    QVERIFY(m_window);
    Ui::Form1& ui = m_window->controls();
    // One entry gives the list a row whose text can be measured; its rect is computed after the
    // add.
    m_window->fileList().AddEntry(QStringLiteral("/home/ann/Documents/plan.pdf"));
    // No focus frame or current-entry mark may pass for text.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // Without a current index the view draws no current-item mark over the entry, which could pass
    // for text.
    list()->selectionModel()->clearCurrentIndex();
    // Lets the focus change and repaint settle before anything is measured or grabbed.
    QCoreApplication::processEvents();

    QWidget* window = m_window.get();
    QList<QPair<QString, QRect>> texts;
    // The group box caption is measured as the title's advance plus 8 px and one line high from
    // the frame's top-left. It has to cover the drawn title.
    const QFontMetrics captionMetrics(ui.Frame1->font());
    texts.append({"Frame1 caption",
                  inWindow(window, ui.Frame1,
                           QRect(0, 0, captionMetrics.horizontalAdvance(ui.Frame1->title()) + 8,
                                 captionMetrics.height()))});
    // Option labels are read from the start of their text: the indicator width plus its label
    // spacing is cut off, so the circle is not mistaken for text.
    const int indicator = ui.Option3->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          ui.Option3->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    for (QRadioButton* option : {ui.Option3, ui.Option4})
        texts.append({option->objectName(),
                      inWindow(window, option, option->rect().adjusted(indicator, 0, 0, 0))});
    // visualRect is in viewport coordinates, so it is mapped from the viewport, not from the view.
    const QRect entry =
        inWindow(window, list()->viewport(), list()->visualRect(m_window->fileList().index(0)));
    texts.append({"list entry", entry});
    QHeaderView* header = list()->header();
    // Only the first header section, inset by 2 px, so the section borders are not read as text.
    texts.append(
        {"list header",
         inWindow(window, header->viewport(),
                  QRect(0, 0, header->sectionSize(0), header->height()).adjusted(2, 2, -2, -2))});
    // Inputs, buttons and the bar are inset 4 px on each side, so their frames fall outside the
    // measured area.
    texts.append({"Text1", inWindow(window, ui.Text1, ui.Text1->rect().adjusted(4, 4, -4, -4))});
    for (QPushButton* button : {ui.PushButton1, ui.PushButton2, ui.PushButton3, ui.PushButton4,
                                ui.PushButton5, ui.PushButton7})
        texts.append({button->objectName(),
                      inWindow(window, button, button->rect().adjusted(4, 4, -4, -4))});
    const QRect barText = ui.ProgressBar1->rect().adjusted(4, 4, -4, -4);
    texts.append({"progress text at rest", inWindow(window, ui.ProgressBar1, barText)});

    // One grab serves every at-rest area; all the areas are window-relative because of inWindow.
    const QImage atRest = window->grab().toImage();
    for (const auto& [name, area] : texts) {
        // An empty area would give the default ratio 1; this check reports it as an empty area
        // instead of a contrast failure.
        QVERIFY2(!area.isEmpty(), qPrintable(name));
        const Rendered seen = readText(atRest, area);
        // 4.5:1 is the WCAG AA level for normal-size text. The message gives both colours and the
        // ratio, e.g. "Text1: #000000 on #ffffff is 21.00:1".
        QVERIFY2(seen.ratio >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                .arg(name, QColor(seen.text).name(), QColor(seen.background).name())
                                .arg(seen.ratio, 0, 'f', 2)));
    }

    // A selected entry.
    list()->selectionModel()->select(m_window->fileList().index(0),
                                     QItemSelectionModel::ClearAndSelect);
    // Re-grabs after selecting, reusing the entry's rect, so the highlight colour becomes the
    // background measured.
    const Rendered selected = readText(window->grab().toImage(), entry);
    QVERIFY2(selected.ratio >= 4.5,
             qPrintable(QStringLiteral("selected entry: %1:1").arg(selected.ratio, 0, 'f', 2)));

    // The text over the bar's filled part.
    m_window->progress().setText(QStringLiteral("Processing: plan.pdf"));
    // At 100 the filled part lies under the whole bar, so the text is read against the fill
    // colour, not the empty groove.
    m_window->progress().setValue(100);
    const Rendered full =
        readText(window->grab().toImage(), inWindow(window, ui.ProgressBar1, barText));
    QVERIFY2(
        full.ratio >= 4.5,
        qPrintable(QStringLiteral("progress text over the bar: %1:1").arg(full.ratio, 0, 'f', 2)));
}

// Where a theme fills boxes with the window's own colour, their outline is
// all that shows them: it must stand out at 3:1.
void WindowAccessTest::boxesAndOptionCirclesStandOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("default light") << QApplication::palette();
    QTest::newRow("dark (qt6ct darker)") << darkerPalette();
    QTest::newRow("high contrast, white on black") << highContrastDarkPalette();
    QTest::newRow("high contrast, black on white") << highContrastLightPalette();
}

// Runs once per palette row: the palette is set before the window is built, and focus is cleared
// so no focus frame is read as an outline.
void WindowAccessTest::boxesAndOptionCirclesStandOut()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    m_window = shownWindow();
    QVERIFY(m_window);
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QCoreApplication::processEvents();
    Ui::Form1& ui = m_window->controls();
    QWidget* window = m_window.get();
    // The indicator width bounds the circle's area, taken from the left edge of the unchecked
    // option over its full height.
    const int circle = ui.Option4->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    // An outline is read against what lies just outside it.
    struct Edge {
        QString name;
        QRect area;    // where the outline runs
        QPoint beside; // a point of the background next to it
    };
    // A 2-px strip at the control's left edge over the given rows. The background sample lies 2 px
    // left of the control, halfway down the strip.
    const auto leftEdge = [&](const QString& name, QWidget* control, int top, int height) {
        return Edge{name, inWindow(window, control, QRect(0, top, 2, height)),
                    control->mapTo(window, QPoint(-2, top + height / 2))};
    };
    // Each option's circle is read while it is the unchecked one: a checked
    // circle's dot would pass for an outline.
    for (QRadioButton* checked : {ui.Option3, ui.Option4}) {
        // Checking one option unchecks the other, since they are exclusive. The loop runs twice,
        // so each circle is read once while unchecked and every other edge is checked twice.
        checked->setChecked(true);
        QRadioButton* unchecked = checked == ui.Option3 ? ui.Option4 : ui.Option3;
        QCoreApplication::processEvents();
        const QImage image = window->grab().toImage();
        const QRect circleArea =
            inWindow(window, unchecked, QRect(0, 0, circle, unchecked->height()));
        // The circle's background sample is the top-left corner of its square, outside the round
        // indicator.
        QList<Edge> edges = {
            {unchecked->objectName() + " circle, unchecked", circleArea, circleArea.topLeft()},
            leftEdge("Text1", ui.Text1, 4, ui.Text1->height() - 8),
            leftEdge("list", ui.ListView1, 40, 80),
            leftEdge("progress bar", ui.ProgressBar1, 4, ui.ProgressBar1->height() - 8),
            leftEdge("Frame1", ui.Frame1, 40, 40),
            leftEdge("Frame2", ui.Frame2, 24, 20),
        };
        for (QPushButton* button : {ui.PushButton1, ui.PushButton2, ui.PushButton7})
            edges.append(leftEdge(button->objectName(), button, 6, button->height() - 12));
        for (const Edge& edge : edges) {
            // Alpha is forced opaque for the background. The strip's pixels are passed as read,
            // which does not change their luminance.
            const QRgb background = image.pixel(edge.beside) | 0xff000000u;
            // Starting at 1 with the background as the line: a strip painted entirely in the
            // background colour reports ratio 1 and fails.
            double ratio = 1;
            QRgb line = background;
            for (int y = edge.area.top(); y <= edge.area.bottom(); ++y)
                for (int x = edge.area.left(); x <= edge.area.right(); ++x)
                    if (contrast(image.pixel(x, y), background) > ratio) {
                        ratio = contrast(image.pixel(x, y), background);
                        line = image.pixel(x, y);
                    }
            // 3:1 is the WCAG level for the edges of controls and other non-text parts.
            QVERIFY2(ratio >= 3,
                     qPrintable(QStringLiteral("%1 outline: %2 on %3 is %4:1")
                                    .arg(edge.name, QColor(line).name(), QColor(background).name())
                                    .arg(ratio, 0, 'f', 2)));
        }
    }
}

void WindowAccessTest::designWhiteUnderTheLightPalette()
{
    // No palette is set, so the window runs under the default palette from initTestCase.
    m_window = shownWindow();
    QVERIFY(m_window);
    Ui::Form1& ui = m_window->controls();
    QWidget* window = m_window.get();
    const QImage image = window->grab().toImage();
    // Each spot is compared for exact equality with opaque white, so any tint in the backdrop
    // fails the check.
    const QRgb white = qRgb(255, 255, 255);
    // Spots where nothing but the backdrop is drawn: the bare window, inside
    // each frame, and the empty right part of each option button.
    const QList<QPair<QString, QPoint>> spots = {
        {"window", QPoint(2, 180)},
        {"Frame1", ui.Frame1->mapTo(window, QPoint(500, 100))},
        {"Frame2", ui.Frame2->mapTo(window, QPoint(8, 46))},
        {"Frame2 middle", ui.Frame2->mapTo(window, QPoint(200, 10))},
        {"Option3", ui.Option3->mapTo(window, QPoint(ui.Option3->width() - 2, 8))},
        {"Option4", ui.Option4->mapTo(window, QPoint(ui.Option4->width() - 2, 8))},
    };
    // The failure message names the spot and the colour found there.
    for (const auto& [name, spot] : spots)
        QVERIFY2(image.pixel(spot) == white,
                 qPrintable(name + QStringLiteral(" shows ") + QColor(image.pixel(spot)).name()));
}

void WindowAccessTest::backdropFollowsAThemeChangedWhileOpen()
{
    m_window = shownWindow();
    QVERIFY(m_window);
    QRadioButton* option = m_window->controls().Option4;
    // The label area starts 20 px in, past the option's circle, so its most common colour is the
    // backdrop behind the text.
    const QRect label = inWindow(m_window.get(), option, option->rect().adjusted(20, 0, 0, 0));
    QCOMPARE(readText(m_window->grab().toImage(), label).background, qRgb(255, 255, 255));

    // The palette changes after the window is shown, so the repaint must come from the window
    // reacting to a live change.
    QApplication::setPalette(darkerPalette());
    QCoreApplication::processEvents();
    const Rendered dark = readText(m_window->grab().toImage(), label);
    // Compared as QColor, since the grab gives a QRgb and the palette gives a QColor.
    QCOMPARE(QColor(dark.background), darkerPalette().color(QPalette::Window));
    QVERIFY2(dark.ratio >= 4.5, qPrintable(QString::number(dark.ratio)));

    // Switching back must bring the white backdrop back, not leave the dark one in place.
    QApplication::setPalette(m_defaultPalette);
    QCoreApplication::processEvents();
    QCOMPARE(readText(m_window->grab().toImage(), label).background, qRgb(255, 255, 255));
}

void WindowAccessTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    // Each button gets a Return row and a keypad Enter row. Keypad Enter carries KeypadModifier,
    // as real keypad events do.
    for (const char* button : {"PushButton1", "PushButton2", "PushButton3", "PushButton4",
                               "PushButton5", "PushButton7"}) {
        QTest::addRow("%s Enter", button)
            << button << int(Qt::Key_Return) << int(Qt::NoModifier) << false << true << 1;
        QTest::addRow("%s keypad Enter", button)
            << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true << 1;
    }
    // The negative rows all expect no click: an auto-repeated press, Return with Ctrl, and a
    // button disabled through its frame.
    QTest::newRow("held Enter repeats nothing")
        << "PushButton3" << int(Qt::Key_Return) << int(Qt::NoModifier) << true << true << 0;
    QTest::newRow("Ctrl+Enter is no press")
        << "PushButton3" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << true << 0;
    QTest::newRow("disabled button")
        << "PushButton7" << int(Qt::Key_Return) << int(Qt::NoModifier) << false << false << 0;
}

void WindowAccessTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    m_window = shownWindow();
    QVERIFY(m_window);
    auto* target = m_window->findChild<QPushButton*>(button);
    QVERIFY(target);
    // Disables Frame2, not the button itself; Qt disables every child of a disabled widget, so a
    // button inside the frame goes disabled with it.
    if (!enabled)
        m_window->controls().Frame2->setEnabled(false);
    // Set up before any key is sent, so every click counts, including one on press.
    QSignalSpy clicked(target, &QPushButton::clicked);
    target->setFocus();
    // Press and release go straight to the button with sendEvent, so no other widget can take them
    // and focus only has to be set, not settled.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QString(),
                      autoRepeat);
    QApplication::sendEvent(target, &release);
    // Exactly one click for a real Enter, none for the other rows.
    QCOMPARE(clicked.size(), clicks);
}

void WindowAccessTest::everyControlHasAnAccessibleName_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // Controls marked described must also report a non-empty description; the rest are checked
    // only for role and name.
    QTest::addColumn<bool>("described");
    QTest::newRow("list") << "ListView1" << int(QAccessible::Tree) << "PDF File(s)" << true;
    QTest::newRow("progress bar") << "ProgressBar1" << int(QAccessible::ProgressBar) << "Progress"
                                  << true;
    QTest::newRow("folder box") << "Text1" << int(QAccessible::EditableText) << "Output folder path"
                                << true;
    QTest::newRow("folder button")
        << "PushButton7" << int(QAccessible::Button) << "Choose output folder" << false;
    QTest::newRow("Option3") << "Option3" << int(QAccessible::RadioButton)
                             << "Save results to this folder:" << true;
    QTest::newRow("Option4") << "Option4" << int(QAccessible::RadioButton)
                             << "Save results in folder of original file" << true;
    QTest::newRow("Frame1") << "Frame1" << int(QAccessible::Grouping) << "Save Option" << true;
    QTest::newRow("Frame2") << "Frame2" << int(QAccessible::Grouping) << "Output folder" << false;
    QTest::newRow("PushButton1") << "PushButton1" << int(QAccessible::Button) << "Add PDF File(s)"
                                 << false;
    QTest::newRow("PushButton2") << "PushButton2" << int(QAccessible::Button) << "Start Removing"
                                 << false;
}

void WindowAccessTest::everyControlHasAnAccessibleName()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, described);
    m_window = shownWindow();
    QVERIFY(m_window);
    // The control is looked up by object name from the row, so a renamed widget fails the lookup.
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(m_window->findChild<QWidget*>(control));
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (described)
        QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
}

void WindowAccessTest::progressTextIsTheBarsAccessibleValue()
{
    m_window = shownWindow();
    QVERIFY(m_window);
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(m_window->controls().ProgressBar1);
    QVERIFY(bar);
    // Before any progress, value and description both read the same fixed text.
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("Progress Bar"));
    QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("Progress Bar"));

    // %p is the progress-bar percentage placeholder. The expected value is the text exactly as
    // set, so it must come through with the placeholder not replaced.
    m_window->progress().setText(QStringLiteral("Processing: 50%p plan.pdf"));
    m_window->progress().setValue(50);
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("Processing: 50%p plan.pdf"));
    QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("Processing: 50%p plan.pdf"));
    // The name stays fixed while value and description follow the progress text.
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Progress"));
    // Read-only: nothing a screen reader could offer to set. Bridges turn a
    // value interface into "Increase" and "Decrease" actions.
    QVERIFY(bar->state().readOnly);
    QVERIFY(!bar->valueInterface());
    // Having no action interface at all counts as offering no actions.
    const QStringList actions =
        bar->actionInterface() ? bar->actionInterface()->actionNames() : QStringList();
    // The failure message lists the actions found, joined by commas.
    QVERIFY2(!actions.contains(QAccessibleActionInterface::increaseAction()) &&
                 !actions.contains(QAccessibleActionInterface::decreaseAction()) &&
                 !actions.contains(QAccessibleActionInterface::setFocusAction()),
             qPrintable(actions.join(QLatin1Char(','))));
}

void WindowAccessTest::windowsAndPartsReadAsWhatTheyAre_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // A frame, not a filler.
    QTest::newRow("main window") << "window" << int(QAccessible::Window) << "Tarnwell";
    QTest::newRow("progress bar") << "bar" << int(QAccessible::ProgressBar) << "Progress";
    // An alert, announced as one, with its parts named.
    QTest::newRow("closing report") << "report" << int(QAccessible::AlertMessage) << "Tarnwell";
    QTest::newRow("report icon") << "icon" << int(QAccessible::Graphic) << "Warning";
    // Role -1 means the role is not checked; only the name is compared.
    QTest::newRow("report buttons") << "buttons" << -1 << "Actions";
}

void WindowAccessTest::windowsAndPartsReadAsWhatTheyAre()
{
    QFETCH(QString, part);
    QFETCH(int, role);
    QFETCH(QString, name);
    m_window = shownWindow();
    QVERIFY(m_window);
    // The report is parented to the main window and shown, so its parts are live widgets when they
    // are queried.
    DetailedMessageBox report(QStringLiteral("Tarnwell"),
                              QStringLiteral("Done.\r\n\r\n1 of 2 files could not be processed:"),
                              {{QStringLiteral("/home/ann/plan.pdf"),
                                QStringLiteral("The input file is not a PDF file.")}},
                              true, m_window.get());
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    QObject* object = nullptr;
    if (part == QLatin1String("window")) {
        object = m_window.get();
    } else if (part == QLatin1String("bar")) {
        object = m_window->controls().ProgressBar1;
    } else if (part == QLatin1String("report")) {
        object = &report;
    } else if (part == QLatin1String("icon")) {
        // The icon is a label holding a pixmap. If more than one label has a pixmap, the last one
        // found is used.
        for (QLabel* label : report.findChildren<QLabel*>())
            if (!label->pixmap().isNull())
                object = label;
    } else {
        object = report.findChild<QDialogButtonBox*>();
    }
    QVERIFY(object);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    QVERIFY(accessible);
    // Rows with a negative role skip the role check.
    if (role >= 0)
        QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void WindowAccessTest::longPathsKeepTheirFileNameInView()
{
    // Both long paths share one long folder and differ only in file name. If the text were cut at
    // the column's right edge, both rows would look the same.
    const QString folder = QStringLiteral(
        "/home/ann/Projects/2024/Client-Archive-Northwind/Scanned-Contracts-Final-Version/"
        "Signed-Originals-From-The-Head-Office");
    const QString alpha = folder + QStringLiteral("/contract-alpha.pdf");
    const QString beta = folder + QStringLiteral("/contract-beta.pdf");
    const QString shortPath = QStringLiteral("/tmp/plan.pdf");
    m_window = shownWindow();
    QVERIFY(m_window);
    FileListModel& model = m_window->fileList();
    for (const QString& path : {alpha, beta, shortPath})
        model.AddEntry(path);
    QCoreApplication::processEvents();
    QTreeView* view = list();
    // A path cut at the column's edge would show both rows alike.
    const QImage rows = view->viewport()->grab().toImage();
    const QRect first = view->visualRect(model.index(0));
    const QRect second = view->visualRect(model.index(1));
    // Equal sizes mean the two copies can differ only in their pixels.
    QCOMPARE(first.size(), second.size());
    QVERIFY(rows.copy(first) != rows.copy(second));

    auto* delegate = qobject_cast<ElidedPathDelegate*>(view->itemDelegate());
    QVERIFY(delegate);
    // Built by hand from the view's font and the first row's rect, so shownText shortens the path
    // as it would for that row.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.fontMetrics = QFontMetrics(view->font());
    option.rect = first;
    const QString shown = delegate->shownText(option, model.index(0));
    QVERIFY2(shown.endsWith(QStringLiteral("/contract-alpha.pdf")), qPrintable(shown));
    QVERIFY2(shown.startsWith(QStringLiteral("/home/")), qPrintable(shown));
    // The ellipsis character must appear where the middle of the path was left out.
    QVERIFY(shown.contains(QChar(0x2026)));
    // Display only: the entry is still the whole path, for the run and for
    // screen readers.
    QCOMPARE(model.EntryText(1), alpha);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 0);
    QVERIFY(cell);
    // Screen readers get the full path through the table cell's name, not the shortened text.
    QCOMPARE(cell->text(QAccessible::Name), alpha);

    // The tooltip over a shortened entry is its path; over one shown whole,
    // the list's own tooltip.
    const auto tooltipOver = [&](const QRect& row) {
        // Hiding first means a tooltip left from an earlier call can't be read as the new one.
        QToolTip::hideText();
        // The event carries the row centre in viewport coordinates and its global position, as a
        // real hover would.
        QHelpEvent help(QEvent::ToolTip, row.center(), view->viewport()->mapToGlobal(row.center()));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::text();
    };
    QCOMPARE(tooltipOver(first), alpha);
    QCOMPARE(tooltipOver(second), beta);
    // The short path fits whole, so its row falls back to the list's own tooltip.
    QCOMPARE(tooltipOver(view->visualRect(model.index(2))), view->toolTip());
    QToolTip::hideText();
}

void WindowAccessTest::pathTooltipShowsTheNameAsWritten_data()
{
    // Each name is text that rich-text rendering could change: a tag, an entity, an image tag.
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "contract-alpha.pdf";
    QTest::newRow("like a tag") << "<b>contract-alpha.pdf";
    QTest::newRow("like an entity") << "alpha &lt; beta.pdf";
    QTest::newRow("like a picture") << "<img src=alpha.png>.pdf";
}

// A file name is any text: the tooltip of a shortened entry must show the
// path the entry holds, not markup drawn from it.
void WindowAccessTest::pathTooltipShowsTheNameAsWritten()
{
    QFETCH(QString, name);
    // The long folder forces shortening, so the entry gets the path tooltip rather than the list's
    // own.
    const QString path =
        QStringLiteral("/home/ann/Projects/2024/Client-Archive-Northwind/"
                       "Scanned-Contracts-Final-Version/Signed-Originals-From-The-Head-Office/") +
        name;
    m_window = shownWindow();
    QVERIFY(m_window);
    m_window->fileList().AddEntry(path);
    QCoreApplication::processEvents();
    QTreeView* view = list();
    const QRect row = view->visualRect(m_window->fileList().index(0));
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, row.center(), view->viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(view->viewport(), &help);
    // The text is read before the tooltip is hidden.
    const QString tip = QToolTip::text();
    QToolTip::hideText();
    // shownToolTip turns the raw tooltip string into the value compared here, which must equal the
    // path exactly as added.
    QCOMPARE(shownToolTip(tip), path);
}

QTEST_MAIN(WindowAccessTest)
#include "tst_window_access.moc"
