#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cpdf
{

// The byte ranges of an XFA form's XML (its packets joined) that hold
// pictures: the content of the template's image elements and of data
// elements whose contentType is an image type (base64). Emptied, the form
// stays valid: its images are simply empty. Empty when there is none; throws
// std::runtime_error when the XML is not well-formed.
std::vector<std::pair<std::size_t, std::size_t>> xfaPictureRanges(std::string_view xml);

} // namespace cpdf
