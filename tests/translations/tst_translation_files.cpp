#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

// The translation files as the translators leave them: every text translated,
// none left over from texts the program no longer has, and every placeholder
// of the English text in each translation (a dropped %1 loses a file name).
class TranslationFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeholdersAreRead_data();
    void placeholdersAreRead();
    void everyFileFinishedAndWhole_data();
    void everyFileFinishedAndWhole();
};

namespace
{

// The placeholders of a text, sorted: %1 to %99 and %n, with or without the
// L of a number in the user's notation.
QStringList placeholdersOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

struct Message {
    QString context;
    QString source;
    QString type;      // the translation's type: "unfinished", "obsolete", "vanished", ...
    QStringList forms; // the translation, or each plural form of it
    bool numerus = false;
};

QList<Message> readMessages(const QString& path, QString& language, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("TS")) {
            language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message =
                Message{context,
                        {},
                        {},
                        {},
                        xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!message.numerus)
                message.forms = {xml.readElementText()};
            else
                while (xml.readNextStartElement())
                    message.forms.append(xml.readElementText());
            messages.append(message);
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return messages;
}

} // namespace

void TranslationFilesTest::placeholdersAreRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("placeholders");
    QTest::newRow("none") << "Done." << QStringList{};
    QTest::newRow("two, in any order") << "%2 von %1" << QStringList{"%1", "%2"};
    QTest::newRow("count and number") << "%1 of %n files" << QStringList{"%1", "%n"};
    QTest::newRow("in the user's notation") << "%L1 pages" << QStringList{"%L1"};
    QTest::newRow("twice") << "%1 and %1" << QStringList{"%1", "%1"};
    QTest::newRow("two digits") << "%10" << QStringList{"%10"};
}

// The check below is only as good as this reading of placeholders.
void TranslationFilesTest::placeholdersAreRead()
{
    QFETCH(QString, text);
    QFETCH(QStringList, placeholders);
    QCOMPARE(::placeholdersOf(text), placeholders);
}

void TranslationFilesTest::everyFileFinishedAndWhole_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(TARNWELL_TRANSLATIONS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("tarnwell_*.ts")}, QDir::Files);
    QVERIFY2(files.size() >= 3, qPrintable(folder.path()));
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

void TranslationFilesTest::everyFileFinishedAndWhole()
{
    QFETCH(QString, path);
    QString language;
    QString error;
    const QList<Message> messages = readMessages(path, language, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    // The file's name says its language, and so must the file (plural rules).
    const QString named =
        QFileInfo(path).completeBaseName().mid(QStringLiteral("tarnwell_").size());
    QVERIFY2(language == named || language.startsWith(named + QLatin1Char('_')),
             qPrintable(language));

    QStringList faults;
    for (const Message& message : messages) {
        const QString where =
            message.context + QStringLiteral(": \"") + message.source + QStringLiteral("\": ");
        if (!message.type.isEmpty()) {
            faults << where + message.type;
            continue;
        }
        const QStringList wanted = placeholdersOf(message.source);
        for (const QString& form : message.forms) {
            if (form.trimmed().isEmpty())
                faults << where + QStringLiteral("empty translation");
            else if (placeholdersOf(form) != wanted)
                faults << where + QStringLiteral("placeholders %1 in \"%2\"")
                                      .arg(placeholdersOf(form).join(QLatin1Char(' ')), form);
        }
        if (message.numerus && message.forms.size() < 2)
            faults << where + QStringLiteral("a plural form is missing");
        // French typography: a non-breaking space before a colon, question
        // or exclamation mark, never a plain one that may break the line.
        if (language.startsWith(QLatin1String("fr")))
            for (const QString& form : message.forms)
                if (form.contains(QRegularExpression(QStringLiteral(" [:?!]"))))
                    faults << where +
                                  QStringLiteral("plain space before : ? or ! in \"%1\"").arg(form);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TranslationFilesTest)
#include "tst_translation_files.moc"
