#pragma once

#include <QByteArray>
#include <QList>

namespace tarnwell::pdf_fixtures
{

// Assembles a PDF from hand-written object bodies, with a correct
// cross-reference table. For fixtures that QPdfWriter cannot produce.
class RawPdf
{
public:
    // Reserves the next object number; define it later with define().
    int allocate();
    void define(int id, const QByteArray& body);
    int add(const QByteArray& body);
    // A stream object; /Length is added here.
    int addStream(const QByteArray& dictionaryEntries, const QByteArray& data);
    void defineStream(int id, const QByteArray& dictionaryEntries, const QByteArray& data);

    // The whole file. When xrefShift is not 0 every offset in the table is
    // off by that many bytes, as in a file edited without rewriting it.
    QByteArray document(int catalogId, int xrefShift = 0) const;
    // Further entries of the trailer dictionary.
    void setTrailerEntries(const QByteArray& entries) { m_trailerEntries = entries; }

private:
    QList<QByteArray> m_bodies; // index = object number - 1
    QByteArray m_trailerEntries;
};

// Data in zlib format, as /FlateDecode expects.
QByteArray flateEncode(const QByteArray& data, int level = 9);

// A literal PDF string: parentheses and backslashes escaped.
QByteArray pdfString(const QByteArray& text);

} // namespace tarnwell::pdf_fixtures
