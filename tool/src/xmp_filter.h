#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cpdf
{

// An XML text in UTF-8: as it is when it is UTF-8 already, else decoded from
// UTF-16 or UTF-32 (either byte order, told by a byte order mark or by how
// "<" is written), its encoding declaration then saying UTF-8. nullopt when
// it is not valid in the encoding it shows.
std::optional<std::string> xmlAsUtf8(std::string_view bytes);

// Whether an XMP packet may hold pictures: it names the image namespace.
bool xmpMayHoldPictures(std::string_view packet);

// The packet without the properties that carry pictures (page thumbnails,
// page previews: any top-level property holding xmpGImg data), every other
// byte as it was, the <?xpacket?> wrapper included. nullopt when nothing is
// to be cut; throws std::runtime_error when the packet is not well-formed
// XML, or would not be once cut.
std::optional<std::string> xmpWithoutPictures(std::string_view packet);

} // namespace cpdf
