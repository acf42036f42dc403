/*
 * Checks that the program speaks the language the test environment selects. initTestCase installs
 * the translations once and picks the matching table of expected strings, and each test compares
 * the program's output against that table: captions, layout fit, messages, batch reports, Qt's
 * standard buttons and command-line output. Window tests build Form1 on ScriptedDialogs, so
 * dialogs are recorded instead of shown, and init empties the recorded calls and the settings
 * before each test. The last test starts the built program as its own process, so it meets the
 * language only through the environment it inherits.
 */
#include "app/DetailedMessageBox.h"
#include "app/Form1.h"
#include "app/QtDialogs.h"
#include "batch/BatchReport.h"
#include "core/Dialogs.h"
#include "core/ErrorReport.h"
#include "core/Translations.h"
#include "filelist/FileListModel.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

// The window in the user's language. CTest runs this suite once per language
// with the variables a desktop session sets (LANGUAGE, LC_ALL, LANG);
// TARNWELL_TEST_LANGUAGE names the language expected, "C" for English.
class LanguageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void languageChosenFromTheUsersLanguages_data();
    void languageChosenFromTheUsersLanguages();
    void captionsOfTheWindow();
    void captionsFitTheFixedLayout();
    void messagesOfTheWindow();
    void closingReportCountsInTheLanguage();
    void standardButtonsOfAMessageBox();
    void helpOfTheCommandLine();

private:
    // Every text checked here, as the language in force has it.
    struct Texts {
        // The fields are filled by position from the braced lists in expectedTexts, so a new field
        // must go at the same place in all four lists or the strings shift into the wrong fields.
        QString addFiles, addFolder, clearList, samples, start, saveOption, toFolder,
            besideOriginal;
        QString column, progressRest, noFiles, sampleQuestion, extensionPrompt, applicationError;
        QString done, oneOfOne, twoOfFour, yes, no, helpOption, chooseFolder;
        QString fileHeader, reasonHeader, copy, optionsExclude;
    };
    // Returns the German, French or Spanish table for "de", "fr" or "es", and the English table
    // for an empty name and for any other name.
    static Texts expectedTexts(const QString& language);

    // The name InstallTranslations returned; empty means English, and several tests branch on
    // that.
    QString m_language;
    Texts m_texts;
    // Cleared before each test so one test's choices cannot carry into the next.
    TestSettings m_settings;
    // Records every dialog the window asks for, with its text, title and extra value, instead of
    // showing it.
    ScriptedDialogs m_dialogs;
    // Handed to each Form1 as its program folder.
    QTemporaryDir m_programFolder;
};

LanguageTest::Texts LanguageTest::expectedTexts(const QString& language)
{
    if (language == QLatin1String("de"))
        return {"PDF-Datei(en) hinzufügen",
                "Alle PDFs im Ordner hinzufügen",
                "Liste leeren",
                "Beispieldateien laden",
                "Bilder entfernen",
                "Speicherort",
                "In diesem Ordner speichern:",
                "Im Ordner des Originals speichern",
                "PDF-Datei(en)",
                "Fortschrittsanzeige",
                "Keine Dateien hinzugefügt.",
                "Möchten Sie den Ordner öffnen, in dem diese Beispieldateien liegen (um sie "
                "anzusehen, bevor Sie mit ihnen arbeiten)?",
                "Dateiendung der zu ladenden Dateien eingeben:",
                "Anwendungsfehler",
                "Fertig.",
                "Bei 1 von 1 Datei ist die Verarbeitung fehlgeschlagen:",
                "Bei 2 von 4 Dateien ist die Verarbeitung fehlgeschlagen:",
                "&Ja",
                "&Nein",
                "Diese Hilfe anzeigen und beenden.",
                "Ausgabeordner wählen",
                "Datei",
                "Grund",
                "Kopieren",
                "--output-folder und --beside-originals schließen einander aus."};
    // The French strings put a no-break space (U+00A0) before colons and question marks, so a
    // plain space there fails the comparison.
    if (language == QLatin1String("fr"))
        return {"Ajouter des fichiers PDF",
                "Ajouter les PDF d’un dossier",
                "Vider la liste",
                "Charger les exemples",
                "Supprimer les images",
                "Enregistrement",
                "Enregistrer dans ce dossier\u00a0:",
                "Enregistrer à côté de l’original",
                "Fichier(s) PDF",
                "Barre de progression",
                "Aucun fichier ajouté.",
                "Voulez-vous ouvrir le dossier où se trouvent ces fichiers d’exemple (pour les "
                "consulter avant de travailler avec eux)\u00a0?",
                "Saisissez l’extension des fichiers à charger\u00a0:",
                "Erreur de l’application",
                "Terminé.",
                "Traitement impossible pour 1 fichier sur 1\u00a0:",
                "Traitement impossible pour 2 des 4 fichiers\u00a0:",
                "&Oui",
                "&Non",
                "Afficher cette aide et quitter.",
                "Choisir le dossier de sortie",
                "Fichier",
                "Raison",
                "Copier",
                "--output-folder et --beside-originals s’excluent mutuellement."};
    if (language == QLatin1String("es"))
        return {"Añadir archivos PDF",
                "Añadir PDF de una carpeta",
                "Vaciar la lista",
                "Cargar archivos de ejemplo",
                "Quitar las imágenes",
                "Dónde guardar",
                "Guardar en esta carpeta:",
                "Guardar junto al archivo original",
                "Archivo(s) PDF",
                "Barra de progreso",
                "No se ha añadido ningún archivo.",
                "¿Desea abrir la carpeta donde se guardan estos archivos de ejemplo (para verlos "
                "antes de trabajar con ellos)?",
                "Escriba la extensión de los archivos que desea cargar:",
                "Error de la aplicación",
                "Terminado.",
                "Error al procesar 1 de 1 archivo:",
                "Error al procesar 2 de 4 archivos:",
                "&Sí",
                "&No",
                "Mostrar esta ayuda y salir.",
                "Elegir la carpeta de salida",
                "Archivo",
                "Motivo",
                "Copiar",
                "--output-folder y --beside-originals se excluyen mutuamente."};
    // English, exactly as the program has always said it.
    return {"Add PDF File(s)",
            "Add All PDF File(s) In Folder",
            "Clear List",
            "Load Sample/Example Files",
            "Start Removing",
            "Save Option",
            "Save results to this folder:",
            "Save results in folder of original file",
            "PDF File(s)",
            "Progress Bar",
            "No files added.",
            "Would you like this software to open the folder where these sample files are stored "
            "(so that you can view them before working with them)?",
            "Enter file extension to load:",
            "Application Error",
            "Done.",
            "1 of 1 file could not be processed:",
            "2 of 4 files could not be processed:",
            "&Yes",
            "&No",
            "Show this help and exit.",
            "Choose output folder",
            "File",
            "Reason",
            "Copy",
            "--output-folder and --beside-originals exclude each other."};
}

// Runs once before every test, and all later checks read m_texts, so a wrong language stops the
// suite here.
void LanguageTest::initTestCase()
{
    // Unset, the variable defaults to "C", so a plain run expects English.
    const QString expected = qEnvironmentVariable("TARNWELL_TEST_LANGUAGE", QStringLiteral("C"));
    m_language = InstallTranslations(*qApp);
    // An empty name is mapped to "C" so that it matches the variable's English value.
    QCOMPARE(m_language.isEmpty() ? QStringLiteral("C") : m_language, expected);
    m_texts = expectedTexts(m_language);
}

// Runs before each test; without it counts such as the two messages in messagesOfTheWindow would
// include calls from earlier tests.
void LanguageTest::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
}

void LanguageTest::languageChosenFromTheUsersLanguages_data()
{
    QTest::addColumn<QStringList>("userLanguages");
    QTest::addColumn<QString>("chosen");
    // An empty list of user languages, which must give English.
    const QStringList none;
    QTest::newRow("German") << QStringList{"de", "de-Latn-DE", "de-DE"} << "de";
    QTest::newRow("Austrian German, country dropped") << QStringList{"de-AT", "de-Latn-AT"} << "de";
    QTest::newRow("French of Canada") << QStringList{"fr-CA", "fr-Latn-CA", "fr"} << "fr";
    // "C" and "POSIX" are not languages, so they choose no translation and leave English.
    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("POSIX locale") << QStringList{"POSIX"} << "";
    QTest::newRow("nothing known") << none << "";
    // German is listed but comes after English, and the empty result shows English wins.
    QTest::newRow("English before German stays English")
        << QStringList{"en-GB", "en-Latn-GB", "de", "de-DE"} << "";
    QTest::newRow("untranslated language, then Spanish")
        << QStringList{"it-IT", "it-Latn-IT", "it", "es-ES", "es"} << "es";
    QTest::newRow("untranslated language alone") << QStringList{"it-IT", "it"} << "";
    // Only pt_BR is offered, and neither pt-PT nor bare pt may take it.
    QTest::newRow("another country's translation is not taken") << QStringList{"pt-PT", "pt"} << "";
    // The user's "pt-BR" is matched to the translation named "pt_BR", with an underscore.
    QTest::newRow("a country's own translation first")
        << QStringList{"pt-BR", "pt", "de"} << "pt_BR";
}

// Which translation a user gets: the first language of theirs the program
// has, but never another language when English comes first.
void LanguageTest::languageChosenFromTheUsersLanguages()
{
    QFETCH(QStringList, userLanguages);
    QFETCH(QString, chosen);
    // The offered languages are passed in, so the rule is tested apart from which translation
    // files exist; the lines after check that de, fr and es are actually shipped.
    QCOMPARE(ChosenLanguage(userLanguages, {"de", "es", "fr", "pt_BR"}), chosen);
    QVERIFY(AvailableLanguages().contains(QStringLiteral("de")));
    QVERIFY(AvailableLanguages().contains(QStringLiteral("fr")));
    QVERIFY(AvailableLanguages().contains(QStringLiteral("es")));
}

void LanguageTest::captionsOfTheWindow()
{
    // The window is never shown here; captions are read straight from the widgets and the model.
    Form1 window(m_dialogs, m_programFolder.path());
    Ui::Form1& ui = window.controls();
    QCOMPARE(ui.PushButton1->text(), m_texts.addFiles);
    QCOMPARE(ui.PushButton4->text(), m_texts.addFolder);
    QCOMPARE(ui.PushButton3->text(), m_texts.clearList);
    QCOMPARE(ui.PushButton5->text(), m_texts.samples);
    QCOMPARE(ui.PushButton2->text(), m_texts.start);
    // The ellipsis is the same in every language; only the accessible name is translated.
    QCOMPARE(ui.PushButton7->text(), QStringLiteral("..."));
    // What a screen reader says of it.
    QCOMPARE(ui.PushButton7->accessibleName(), m_texts.chooseFolder);
    QCOMPARE(ui.Frame1->title(), m_texts.saveOption);
    QCOMPARE(ui.Option3->text(), m_texts.toFolder);
    QCOMPARE(ui.Option4->text(), m_texts.besideOriginal);
    // The column caption comes from the file list model's header, not from the view.
    QCOMPARE(window.fileList().headerData(0, Qt::Horizontal).toString(), m_texts.column);
    QCOMPARE(ui.ProgressBar1->text(), m_texts.progressRest);
    const QString englishTip =
        QStringLiteral("Drag and drop files here. Double-click item to remove it. Move | line to "
                       "right and out of window to reveal full names.");
    // English must match exactly; a translation must differ from it yet keep " | ", since the tip
    // names that column divider by its character.
    if (m_language.isEmpty())
        QCOMPARE(ui.ListView1->toolTip(), englishTip);
    else
        QVERIFY2(ui.ListView1->toolTip() != englishTip &&
                     ui.ListView1->toolTip().contains(QStringLiteral(" | ")),
                 qPrintable(ui.ListView1->toolTip()));
    // The product's name is no word of any language.
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarnwell"));
    QCOMPARE(window.applicationTitle(), QStringLiteral("Tarnwell"));
    // Building the window must open no dialog in any language.
    QVERIFY(m_dialogs.calls.isEmpty());
}

// The layout is fixed: every caption must fit the place the design gives it.
void LanguageTest::captionsFitTheFixedLayout()
{
    Form1 window(m_dialogs, m_programFolder.path());
    // Shown and exposed so the widgets have their real style, font and geometry before they are
    // measured.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Ui::Form1& ui = window.controls();
    for (QPushButton* button :
         {ui.PushButton1, ui.PushButton2, ui.PushButton3, ui.PushButton4, ui.PushButton5}) {
        // A button whose size hint is wider than its fixed width would clip its caption; the
        // message names the caption and both widths.
        QVERIFY2(button->sizeHint().width() <= button->width(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                .arg(button->text())
                                .arg(button->sizeHint().width())
                                .arg(button->width())));
    }
    for (QRadioButton* option : {ui.Option3, ui.Option4})
        QVERIFY2(option->sizeHint().width() <= option->width(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                .arg(option->text())
                                .arg(option->sizeHint().width())
                                .arg(option->width())));
    // A group box has no size hint for its title, so the title's place is asked of the style, with
    // the option filled as the box itself would fill it.
    QStyleOptionGroupBox frame;
    frame.initFrom(ui.Frame1);
    frame.text = ui.Frame1->title();
    frame.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        ui.Frame1->style()->subControlRect(QStyle::CC_GroupBox, &frame, QStyle::SC_GroupBoxLabel);
    // The title measured in the box's font must fit the label rectangle the style gives it.
    QVERIFY(ui.Frame1->fontMetrics().horizontalAdvance(ui.Frame1->title()) <= label.width());
    // The label must also end inside the frame, not beyond its right edge.
    QVERIFY(label.right() < ui.Frame1->width());
}

void LanguageTest::messagesOfTheWindow()
{
    Form1 window(m_dialogs, m_programFolder.path());
    Ui::Form1& ui = window.controls();
    // Start with an empty list gives the "no files" message, the samples button asks the sample
    // question, and the folder button asks for an extension; the indices below follow this click
    // order.
    QTest::mouseClick(ui.PushButton2, Qt::LeftButton);
    QTest::mouseClick(ui.PushButton5, Qt::LeftButton);
    QTest::mouseClick(ui.PushButton4, Qt::LeftButton);
    const QList<ScriptedDialogs::Call> messages = m_dialogs.callsOf(QStringLiteral("message"));
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].text, m_texts.noFiles);
    QCOMPARE(messages[1].text, m_texts.sampleQuestion);
    QCOMPARE(messages[1].title, QStringLiteral("Tarnwell"));
    const QList<ScriptedDialogs::Call> inputs = m_dialogs.callsOf(QStringLiteral("input"));
    QCOMPARE(inputs.size(), 1);
    // The prompt is followed by two carriage returns and a parenthesised list beginning "(* ",
    // which is not compared.
    QVERIFY2(inputs[0].text.startsWith(m_texts.extensionPrompt + QStringLiteral("\r\r(* ")),
             qPrintable(inputs[0].text));
    // Settings keep their own words whatever the language.
    QCOMPARE(inputs[0].extra, QStringLiteral("pdf"));

    // Cleared so the error report is the only recorded call.
    m_dialogs.calls.clear();
    ReportHandlerError(m_dialogs, QStringLiteral("in Brisklet2021/08/31.Form1.Form_Load "), 104,
                       QStringLiteral("Disk full"));
    QCOMPARE(m_dialogs.calls.size(), 1);
    QCOMPARE(m_dialogs.calls[0].title, m_texts.applicationError);
    // The place in the program and the address stay as they are.
    const QString report = m_dialogs.calls[0].text;
    // Only the description, the place and the number 104 are matched literally; the words around
    // them are \S+ and \D+ so any translation fits.
    QVERIFY2(QRegularExpression(QStringLiteral("^Disk full\r\n\\S+ Brisklet2021/08/31\\.Form1\\."
                                               "Form_Load \\D+ 104\r\r\\D+ "))
                 .match(report)
                 .hasMatch(),
             qPrintable(report));
    // The report ends with the support address.
    QVERIFY(report.endsWith(SupportAddress()));
}

// The closing message as a front end that shows no list gives it.
static QString shownMessage(const BatchReport& report)
{
    // Each failure becomes a file and reason pair for the shared detail formatter.
    QList<Dialogs::Detail> details;
    for (const BatchReport::Failure& line : report.closingDetails())
        details.append({line.input, line.reason});
    // The closing text and the detail lines are joined by CRLF, and the callers split on that to
    // count lines.
    return report.closingText() + QStringLiteral("\r\n") + Dialogs::DetailLines(details);
}

void LanguageTest::closingReportCountsInTheLanguage()
{
    BatchReport one;
    one.addFailure(QStringLiteral("/a/plan.pdf"), QStringLiteral("Damaged file."));
    const QStringList lines = shownMessage(one).split(QStringLiteral("\r\n"));
    // QStringList::value gives an empty string past the end, so a short message fails the
    // comparison instead of crashing.
    QCOMPARE(lines.value(0), m_texts.done);
    QCOMPARE(lines.value(2), m_texts.oneOfOne);
    // The tool's own reason is shown as it comes.
    QVERIFY2(lines.value(3).startsWith(QStringLiteral("/a/plan.pdf")) &&
                 lines.value(3).endsWith(QStringLiteral("Damaged file.")),
             qPrintable(lines.value(3)));

    BatchReport mixed;
    // Two done and two failed make the 4 in "2 of 4".
    mixed.addDone();
    mixed.addFailure(QStringLiteral("/a/b.pdf"), QStringLiteral("x"));
    mixed.addDone();
    mixed.addFailure(QStringLiteral("/a/%2.pdf"), QStringLiteral("y"));
    // "Done.", a blank line, what the copies written saved, then the count.
    const QStringList mixedLines = shownMessage(mixed).split(QStringLiteral("\r\n"));
    QCOMPARE(mixedLines.value(3), m_texts.twoOfFour);
    // A name that looks like a placeholder is a name.
    QVERIFY2(mixedLines.value(5).startsWith(QStringLiteral("/a/%2.pdf")),
             qPrintable(mixedLines.value(5)));

    // The closing box of a run with failures: its list's columns and its button.
    DetailedMessageBox box(QStringLiteral("Tarnwell"), one.closingText(),
                           {{QStringLiteral("/a/plan.pdf"), QStringLiteral("Damaged file.")}},
                           true);
    // The detail list's headers in the language in force.
    QCOMPARE(box.detailList()->headerItem()->text(0), m_texts.fileHeader);
    QCOMPARE(box.detailList()->headerItem()->text(1), m_texts.reasonHeader);
    QStringList buttons;
    // The Copy button is found by its translated caption among all the box's push buttons.
    for (const QPushButton* button : box.findChildren<QPushButton*>())
        buttons << button->text();
    QVERIFY2(buttons.contains(m_texts.copy), qPrintable(buttons.join(QLatin1Char(','))));
}

// Qt's own translation gives the standard buttons the user's words.
void LanguageTest::standardButtonsOfAMessageBox()
{
    // English needs no Qt translation file, but another language without qtbase_<language>.qm in
    // Qt's translations folder would keep English buttons, so the test is skipped.
    if (!m_language.isEmpty() &&
        !QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_") + m_language + QStringLiteral(".qm")))
        QSKIP("Qt's own translations are not installed (Debian: qt6-translations-l10n)");
    QWidget owner;
    QtDialogs dialogs;
    dialogs.setOwner(&owner);
    QStringList buttons;
    QString shownText;
    // A zero-delay timer fires once the modal box's event loop runs; it reads the box's text and
    // button captions and clicks No so message() returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownText = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(dialogs.message(m_texts.sampleQuestion, Dialogs::YesNo, QStringLiteral("Tarnwell")),
             Dialogs::ResultNo);
    // Zero-width spaces (U+200B) are removed before comparing, so any added for line breaking do
    // not fail the test.
    QCOMPARE(shownText.remove(QChar(0x200B)), m_texts.sampleQuestion);
    // Button order depends on the platform style, so both lists are sorted before comparing.
    buttons.sort();
    QStringList expected{m_texts.yes, m_texts.no};
    expected.sort();
    QCOMPARE(buttons, expected);
}

// The program itself, started as a user starts it in this language.
void LanguageTest::helpOfTheCommandLine()
{
    QProcess program;
    // TARNWELL_PROGRAM is the built program's path given at build time; the child inherits the
    // language variables CTest set.
    program.start(QStringLiteral(TARNWELL_PROGRAM), {QStringLiteral("--help")});
    // Allows 30 seconds before the run counts as hung.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    // The option names are Qt's and stay untranslated; only the description must be in the
    // language.
    QVERIFY2(help.contains(QStringLiteral("-h, --help")), qPrintable(help));
    QVERIFY2(help.contains(m_texts.helpOption), qPrintable(help));

    // A run without a window refuses a wrong call in the same language.
    program.start(QStringLiteral(TARNWELL_PROGRAM),
                  {QStringLiteral("--run"), QStringLiteral("--output-folder"), QDir::tempPath(),
                   QStringLiteral("--beside-originals"), QStringLiteral("a.pdf")});
    QVERIFY(program.waitForFinished(30000));
    // Exit code 2 marks a refused command line, unlike the 0 of --help.
    QCOMPARE(program.exitCode(), 2);
    const QString refusal = QString::fromUtf8(program.readAllStandardError());
    // What is wrong, then where help is: two lines.
    const QStringList lines = refusal.split(QLatin1Char('\n'));
    QVERIFY2(lines.size() == 3 && lines.at(0) == m_texts.optionsExclude &&
                 lines.at(1).contains(QLatin1String("'tarnwell --help'")) && lines.at(2).isEmpty(),
             qPrintable(refusal));
}

// Creates the QApplication and runs the private slots in the order they are declared.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
