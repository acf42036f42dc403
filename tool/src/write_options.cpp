#include "write_options.h"

#include "decode_budget.h"
#include "limits.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cctype>
#include <string>

namespace cpdf
{

namespace
{

// Whether the document's metadata declares PDF/A-1, which forbids object
// streams. The identification is short and near the packet's start; a
// packet that cannot be decoded declares nothing readable.
bool declaresPdfA1(QPDF& pdf)
{
    QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
    if (!metadata.isStream())
        return false;
    const DecodedData packet = decodeCounted(metadata, limits::metadataBytes);
    if (!packet.readable)
        return false;
    if (packet.data.find("http://www.aiim.org/pdfa/ns/id/") == std::string::npos)
        return false;
    // As an element or an attribute, whatever the prefix.
    const std::string& text = packet.data;
    for (std::size_t at = text.find(":part"); at != std::string::npos;
         at = text.find(":part", at + 1)) {
        std::size_t next = text.find_first_not_of(" \t\r\n", at + 5);
        if (next == std::string::npos)
            return false;
        if (text[next] == '=') {
            next = text.find_first_not_of(" \t\r\n", next + 1);
            if (next == std::string::npos || (text[next] != '"' && text[next] != '\''))
                continue;
        } else if (text[next] != '>') {
            continue;
        }
        next = text.find_first_not_of(" \t\r\n", next + 1);
        if (next != std::string::npos && text[next] == '1' && next + 1 < text.size() &&
            (text[next + 1] == '<' || text[next + 1] == '"' || text[next + 1] == '\'' ||
             std::isspace(static_cast<unsigned char>(text[next + 1]))))
            return true;
    }
    return false;
}

} // namespace

void configureWriter(QPDFWriter& writer, QPDF& pdf)
{
    // Objects packed into object streams: a smaller copy. PDF/A-1 forbids
    // them, so a copy of such a file has none.
    writer.setObjectStreamMode(declaresPdfA1(pdf) ? qpdf_o_disable : qpdf_o_generate);
    // As in the original: its encryption and permissions.
    writer.setPreserveEncryption(true);
    // Streams are copied as they are, never decoded; new ones are compressed.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(true);
    // The writer fills in /Size only where the trailer has one: a repaired
    // file whose trailer lacked it would give a copy without it, which
    // readers must repair in turn.
    QPDFObjectHandle trailer = pdf.getTrailer();
    if (!trailer.getKey("/Size").isInteger())
        trailer.replaceKey("/Size", QPDFObjectHandle::newInteger(0));
}

} // namespace cpdf
