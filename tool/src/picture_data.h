#pragma once

#include <string>
#include <string_view>

namespace cpdf
{

// Picture data by its signature: JPEG, PNG, JPEG 2000, GIF, TIFF or BMP,
// raw, in base64 (as XML and scripts carry it), or as a data:image URI.

// Whether the bytes hold picture data anywhere.
bool holdsPicture(std::string_view data);

// The bytes with every picture cut out: raw data from its signature to the
// end of the picture (a JPEG's end marker) or of the bytes, base64 data with
// the whole run of base64 text it starts (line breaks and XML character
// references for them included), a data:image URI whole. Markup around it
// stays as it was.
std::string withoutPictures(std::string_view data);

} // namespace cpdf
