/*
 * Builds a PDF byte for byte from object bodies kept in object-number order, and writes a
 * cross-reference table that points at each object's offset. Numbers come from allocate() in call
 * order, so a body can be reserved and filled in later for forward references. document() emits a
 * header, every body as "N 0 obj", the table and a trailer whose /Root is the given catalog.
 */
#include "raw_pdf.h"

#include <QtGlobal>

namespace tarnwell::pdf_fixtures
{

int RawPdf::allocate()
{
    m_bodies.append(QByteArray());
    // The size after appending is the new number, so the first object is 1.
    return int(m_bodies.size());
}

void RawPdf::define(int id, const QByteArray& body)
{
    Q_ASSERT(id >= 1 && id <= m_bodies.size());
    m_bodies[id - 1] = body;
}

int RawPdf::add(const QByteArray& body)
{
    const int id = allocate();
    define(id, body);
    return id;
}

int RawPdf::addStream(const QByteArray& dictionaryEntries, const QByteArray& data)
{
    const int id = allocate();
    defineStream(id, dictionaryEntries, data);
    return id;
}

void RawPdf::defineStream(int id, const QByteArray& dictionaryEntries, const QByteArray& data)
{
    // /Length counts only data: 5 bytes give "/Length 5".
    define(id, "<< " + dictionaryEntries + " /Length " + QByteArray::number(data.size()) +
                   " >>\nstream\n" + data + "\nendstream");
}

QByteArray RawPdf::document(int catalogId, int xrefShift) const
{
    // The second line's high bytes mark the file as binary for transfer tools.
    QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < m_bodies.size(); ++i) {
        // The entry must point at "N 0 obj", so the offset is taken before it is written.
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + m_bodies[i] + "\nendobj\n";
    }
    const qsizetype xrefOffset = out.size();
    // Entry 0 is the free head, so 3 bodies give "0 4".
    out += "xref\n0 " + QByteArray::number(m_bodies.size() + 1) + "\n";
    out += "0000000000 65535 f\r\n";
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset + xrefShift).rightJustified(10, '0') + " 00000 n\r\n";
    out += "trailer\n<< /Size " + QByteArray::number(m_bodies.size() + 1) + " /Root " +
           QByteArray::number(catalogId) + " 0 R " + m_trailerEntries + " >>\nstartxref\n" +
           QByteArray::number(xrefOffset + xrefShift) + "\n%%EOF\n";
    return out;
}

QByteArray flateEncode(const QByteArray& data, int level)
{
    // qCompress puts a 4-byte length before the zlib stream.
    return qCompress(data, level).mid(4);
}

QByteArray pdfString(const QByteArray& text)
{
    QByteArray escaped = text;
    // Backslashes go first; otherwise the ones added before parentheses would be doubled. "a(b"
    // becomes "(a\(b)".
    escaped.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    return "(" + escaped + ")";
}

} // namespace tarnwell::pdf_fixtures
