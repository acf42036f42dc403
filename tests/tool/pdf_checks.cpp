/*
 * Inspects PDFs with command-line tools (pdfimages, pdftotext, pdfinfo, pdftoppm, qpdf and a
 * Python script) and parses their output. Each check returns std::nullopt when its tool fails or
 * the output cannot be read, so a test can tell a failed tool from a real result. runCommand is
 * the shared path. allObjects and streamData read qpdf's JSON object list, which census, the
 * stream counts and the attachment and metadata readers build on.
 */
#include "pdf_checks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>

namespace pdf_checks
{

CommandResult runCommand(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    CommandResult result;
    // A program that does not start returns at once, with no output read.
    result.started = process.waitForStarted(10000);
    if (!result.started)
        return result;
    process.waitForFinished(120000);
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // A crash becomes -1, so it never passes as exit 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

std::optional<int> imageCount(const QString& pdf)
{
    const CommandResult result = runCommand(QStringLiteral("pdfimages"), {"-list", pdf});
    if (result.exitCode != 0)
        return std::nullopt;
    // Two header lines, then one line per image.
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    // trimmed() drops the final newline so no empty line is counted: 5 lines give 3 images. qMax
    // keeps shorter output at 0.
    return int(qMax<qsizetype>(0, lines.size() - 2));
}

std::optional<QByteArray> text(const QString& pdf)
{
    // "-" sends the text to standard output.
    const CommandResult result =
        runCommand(QStringLiteral("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    if (result.exitCode != 0)
        return std::nullopt;
    return result.out;
}

std::optional<int> pageCount(const QString& pdf)
{
    const CommandResult result = runCommand(QStringLiteral("pdfinfo"), {pdf});
    if (result.exitCode != 0)
        return std::nullopt;
    // Multiline lets ^ and $ match at each line: "Pages:   6" gives 6.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(result.out));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

std::optional<QByteArray> renderComplaints(const QString& pdf)
{
    QTemporaryDir pages;
    const CommandResult result =
        runCommand(QStringLiteral("pdftoppm"),
                   {"-r", "12", "-gray", pdf, pages.filePath(QStringLiteral("page"))});
    if (!pages.isValid() || result.exitCode != 0)
        return std::nullopt;
    return result.err;
}

bool qpdfCheckPasses(const QString& pdf)
{
    // qpdf exits 0 when clean, 3 on warnings, 2 on errors.
    return runCommand(QStringLiteral("qpdf"), {"--check", pdf}).exitCode == 0;
}

namespace
{

// Every object of the file: {"obj:1 0 R": {"value": ...} or {"stream": {"dict": ...}}}.
std::optional<QJsonObject> allObjects(const QString& pdf)
{
    const CommandResult result =
        runCommand(QStringLiteral("qpdf"), {"--json", "--json-key=qpdf", pdf});
    const QJsonDocument json = QJsonDocument::fromJson(result.out);
    // {"qpdf": [{header}, {objects}]}
    const QJsonValue objects = json.object().value(QStringLiteral("qpdf")).toArray().at(1);
    // Exit 3: read with warnings, as a repaired file is.
    if ((result.exitCode != 0 && result.exitCode != 3) || !objects.isObject())
        return std::nullopt;
    return objects.toObject();
}

} // namespace

std::optional<int> unfilteredStreamCount(const QString& pdf)
{
    const std::optional<QJsonObject> objects = allObjects(pdf);
    if (!objects)
        return std::nullopt;
    int count = 0;
    for (const QJsonValue& object : *objects) {
        const QJsonValue stream = object.toObject().value(QStringLiteral("stream"));
        const QJsonObject dict = stream.toObject().value(QStringLiteral("dict")).toObject();
        // XMP metadata stays readable as text, as the standard advises.
        if (stream.isObject() && !dict.contains(QStringLiteral("/Filter")) &&
            dict.value(QStringLiteral("/Type")) != QLatin1String("/Metadata"))
            ++count;
    }
    return count;
}

std::optional<Census> census(const QString& pdf)
{
    const std::optional<QJsonObject> objects = allObjects(pdf);
    if (!objects)
        return std::nullopt;
    Census census;
    for (const QJsonValue& object : *objects) {
        // An object is either a stream or a plain value; the missing part reads as an empty object
        // that matches nothing.
        const QJsonObject stream = object.toObject().value(QStringLiteral("stream")).toObject();
        const QJsonObject streamDict = stream.value(QStringLiteral("dict")).toObject();
        if (streamDict.value(QStringLiteral("/Subtype")) == QLatin1String("/Image"))
            ++census.imageObjects;
        if (streamDict.value(QStringLiteral("/Type")) == QLatin1String("/EmbeddedFile"))
            ++census.attachments;
        if (streamDict.value(QStringLiteral("/Type")) == QLatin1String("/Metadata"))
            ++census.metadata;
        const QJsonObject value = object.toObject().value(QStringLiteral("value")).toObject();
        if (value.value(QStringLiteral("/Subtype")) == QLatin1String("/Link"))
            ++census.links;
        // An entry with both /Title and /Parent counts as a bookmark.
        if (value.contains(QStringLiteral("/Title")) && value.contains(QStringLiteral("/Parent")))
            ++census.bookmarks;
        if (value.contains(QStringLiteral("/FT")))
            ++census.formFields;
    }
    return census;
}

std::optional<QStringList> pictures(const QString& pdf)
{
    // The script's path comes from TARNWELL_PICTURE_CHECK. Exits 0 and 1 are the only accepted
    // ones.
    const CommandResult result = runCommand(QStringLiteral("/usr/bin/python3"),
                                            {QStringLiteral(TARNWELL_PICTURE_CHECK), pdf});
    if (result.exitCode != 0 && result.exitCode != 1)
        return std::nullopt;
    QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exit 1 always comes with what was found.
    if ((result.exitCode == 1) != !lines.isEmpty())
        return std::nullopt;
    return lines;
}

namespace
{

// The decoded data of every stream whose dictionary the predicate accepts.
std::optional<QList<QByteArray>> streamData(const QString& pdf,
                                            bool (*wanted)(const QJsonObject& dict))
{
    // Inline mode puts each stream's data as base64 in the JSON, and the decode level makes qpdf
    // give it decoded.
    const CommandResult result = runCommand(
        QStringLiteral("qpdf"), {"--json=2", "--json-key=qpdf", "--json-stream-data=inline",
                                 "--decode-level=specialized", pdf});
    const QJsonValue objects =
        QJsonDocument::fromJson(result.out).object().value(QStringLiteral("qpdf")).toArray().at(1);
    if ((result.exitCode != 0 && result.exitCode != 3) || !objects.isObject())
        return std::nullopt;
    QList<QByteArray> found;
    for (const QJsonValue& object : objects.toObject()) {
        const QJsonObject stream = object.toObject().value(QStringLiteral("stream")).toObject();
        if (!stream.isEmpty() && wanted(stream.value(QStringLiteral("dict")).toObject()))
            found.append(QByteArray::fromBase64(
                stream.value(QStringLiteral("data")).toString().toLatin1()));
    }
    // Sorting makes the result independent of object numbering.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::optional<QList<QByteArray>> attachmentData(const QString& pdf)
{
    return streamData(pdf, [](const QJsonObject& dict) {
        return dict.value(QStringLiteral("/Type")) == QLatin1String("/EmbeddedFile");
    });
}

std::optional<QList<QByteArray>> metadataPackets(const QString& pdf)
{
    return streamData(pdf, [](const QJsonObject& dict) {
        return dict.value(QStringLiteral("/Type")) == QLatin1String("/Metadata");
    });
}

std::optional<QMap<QString, QString>> xmpFacts(const QByteArray& packet)
{
    static const QString imageNamespace = QStringLiteral("http://ns.adobe.com/xap/1.0/g/img/");
    QXmlStreamReader reader(packet);
    QMap<QString, QString> facts;
    QStringList names;
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The stack holds "namespace local-name" for each open element; the end tag pops it.
            names.append(reader.namespaceUri().toString() + QLatin1Char(' ') + reader.name().toString());
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            // Text gathers since the last start or end tag, so only a leaf element's own text
            // becomes a value.
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString name = names.takeLast();
            const QString value = text.trimmed();
            text.clear();
            // Empty values and elements in the image namespace are left out.
            if (value.isEmpty() || name.startsWith(imageNamespace))
                break;
            // Items of lists count under the property that holds them.
            QString key = name;
            // Walks outward past RDF container elements, so a value in a list item counts under
            // the enclosing property, as in property, Seq, li.
            for (qsizetype i = names.size() - 1; i >= 0 && key.contains(QLatin1String("rdf-syntax")); --i)
                key = names[i];
            QString& known = facts[key];
            // Repeated values under one key are joined: "A" then "B" gives "A|B".
            known += (known.isEmpty() ? QString() : QStringLiteral("|")) + value;
            break;
        }
        default:
            break;
        }
    }
    // Malformed XML gives std::nullopt instead of partial facts.
    if (reader.hasError())
        return std::nullopt;
    return facts;
}

std::optional<QByteArray> encryption(const QString& pdf)
{
    const CommandResult result = runCommand(QStringLiteral("qpdf"), {"--show-encryption", pdf});
    if (result.exitCode != 0 && result.exitCode != 3)
        return std::nullopt;
    return result.out;
}

bool hasObjectStreams(const QString& pdf)
{
    const CommandResult result = runCommand(QStringLiteral("qpdf"), {"--show-xref", pdf});
    // The check matches qpdf's wording for an object stored inside an object stream.
    return result.exitCode == 0 && result.out.contains("compressed; stream");
}

} // namespace pdf_checks
