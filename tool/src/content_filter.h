#pragma once

#include <set>
#include <string>
#include <string_view>

class Pipeline;

namespace cpdf
{

// Names of a resource scope whose XObjects are images, as "/Name".
using ImageNames = std::set<std::string>;

// Whether the content may draw an image: an inline image, or a Do while the
// scope has image names. A cheap scan; false means no change is needed.
bool mayDrawImages(std::string_view content, const ImageNames& images);

// The names the content invokes with the Do operator.
ImageNames invokedXObjects(std::string_view content);

// The font names the content selects with the Tf operator.
ImageNames selectedFonts(std::string_view content);

// Writes the content to out without its inline images and without the Do
// operators that draw one of the named images, each with all its operands
// (stray ones included, so that none is left for a later operator). Everything
// else is passed on byte for byte.
void writeWithoutImages(std::string_view content, const ImageNames& images, Pipeline& out);

} // namespace cpdf
