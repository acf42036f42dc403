#include "write_options.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace cpdf
{

void configureWriter(QPDFWriter& writer, QPDF& pdf)
{
    // As in the original: its object streams, its encryption and permissions.
    writer.setObjectStreamMode(qpdf_o_preserve);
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
