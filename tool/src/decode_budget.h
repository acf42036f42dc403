#pragma once

#include <cstddef>
#include <optional>
#include <string>

class QPDFObjectHandle;

namespace cpdf
{

// Counts decoded bytes against the limit of the whole file (content,
// metadata and forms alike); throws Refusal past it.
void countDecoded(std::size_t bytes);

// What a stream that is not content holds, decoded (every filter the library
// can decode) and counted, or why not.
struct DecodedData {
    std::string data;
    bool readable = true;  // false: filters that cannot be decoded, or damaged data
    bool tooLarge = false; // more than the limit asked for; data is then partial
};
DecodedData decodeCounted(QPDFObjectHandle stream, std::size_t limit);

} // namespace cpdf
