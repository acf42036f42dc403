#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cpdf
{

// Whether an XMP packet may hold pictures: it names the image namespace.
bool xmpMayHoldPictures(std::string_view packet);

// The packet without the properties that carry pictures (page thumbnails,
// page previews: any top-level property holding xmpGImg data), every other
// byte as it was, the <?xpacket?> wrapper included. nullopt when nothing is
// to be cut; throws std::runtime_error when the packet is not well-formed
// XML, or would not be once cut.
std::optional<std::string> xmpWithoutPictures(std::string_view packet);

} // namespace cpdf
