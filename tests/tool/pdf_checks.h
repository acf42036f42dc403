#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// Independent views of a PDF, from poppler-utils and qpdf.
namespace pdf_checks
{

struct CommandResult {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

CommandResult runCommand(const QString& program, const QStringList& arguments);

// The image rows of `pdfimages -list` (inline images included); nullopt when
// pdfimages fails.
std::optional<int> imageCount(const QString& pdf);
// `pdftotext` of the whole file; nullopt when it fails.
std::optional<QByteArray> text(const QString& pdf);
// Page count from `pdfinfo`; nullopt when it fails.
std::optional<int> pageCount(const QString& pdf);
// What poppler complains of while drawing every page (at a low resolution),
// such as an XObject drawn that the resources do not hold; nullopt when it
// cannot draw the file.
std::optional<QByteArray> renderComplaints(const QString& pdf);
// `qpdf --check` finds no fault.
bool qpdfCheckPasses(const QString& pdf);
// Streams stored without any filter, XMP metadata aside; nullopt when qpdf
// cannot read the file.
std::optional<int> unfilteredStreamCount(const QString& pdf);
// The file has objects stored in object streams.
bool hasObjectStreams(const QString& pdf);

// What qpdf finds among all objects of the file, drawn or not.
struct Census {
    int imageObjects = 0; // streams of /Subtype /Image
    int links = 0;        // link annotations
    int bookmarks = 0;    // outline items
    int attachments = 0;  // embedded files
    int metadata = 0;     // metadata streams
    int formFields = 0;   // fields of interactive forms
};
std::optional<Census> census(const QString& pdf);
// What the picture checker (picture_check.py, on qpdf) finds: one line per
// picture outside attachments, font programs and Type3 glyphs; nullopt when
// it cannot read the file.
std::optional<QStringList> pictures(const QString& pdf);
// The decoded data of every attachment (embedded file), sorted.
std::optional<QList<QByteArray>> attachmentData(const QString& pdf);
// The XMP metadata packets of the file (decoded), sorted.
std::optional<QList<QByteArray>> metadataPackets(const QString& pdf);
// What an XMP packet says: "namespace local-name" of every element with text
// → the text (several joined by "|"), picture data (xmpGImg) aside; nullopt
// when the packet is not well-formed XML.
std::optional<QMap<QString, QString>> xmpFacts(const QByteArray& packet);

// The file's encryption as `qpdf --show-encryption` describes it.
std::optional<QByteArray> encryption(const QString& pdf);

} // namespace pdf_checks
