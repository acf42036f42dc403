#pragma once

#include <qpdf/QPDFObjGen.hh>

#include <string>

class QPDFObjectHandle;

namespace cpdf
{

// How far a content stream could be read.
struct StreamRead {
    bool read = false;     // read whole
    bool filtered = false; // its filters could be decoded
};

// Appends the decoded data of a content stream (page, form, glyph or pattern
// content) to data, as far as it can be read; refuses content past the
// content limit. While sharing is on, a stream decoded before is taken from
// memory: the image-only search and the drafting read the same content.
StreamRead appendDecoded(QPDFObjectHandle stream, std::string& data);

// Decoded content is kept for later readers from now on, up to a bound.
void startSharingDecoded();
// Frees what was kept, and keeps nothing more.
void stopSharingDecoded();
// The stream's data changed: what was kept of it is no longer its content.
void forgetDecoded(QPDFObjGen stream);

} // namespace cpdf
