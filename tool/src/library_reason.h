#pragma once

#include <exception>
#include <string>

namespace cpdf
{

// The library's messages may span lines and name offsets: one line, plainly.
std::string oneLine(std::string text);

// The library's own words without the file name, object number and offset
// it puts before them.
std::string reasonOf(const std::exception& e);

} // namespace cpdf
