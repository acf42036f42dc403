#include "picture_data.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <optional>

namespace cpdf
{

namespace
{

using namespace std::string_view_literals;

// Raw signatures. TIFF's and BMP's are short: only the full header counts.
struct RawSignature {
    std::string_view bytes;
    bool jpeg;
};
const std::array<RawSignature, 7> rawSignatures = {{
    {"\xFF\xD8\xFF"sv, true},
    {"\x89PNG\r\n\x1A\n"sv, false},
    {"\x00\x00\x00\x0CjP  \r\n\x87\n"sv, false},
    {"\xFF\x4F\xFF\x51"sv, false},
    {"GIF87a"sv, false},
    {"GIF89a"sv, false},
    {"II*\x00"sv, false},
}};

// The base64 forms of the signatures' first bytes (at a 3-byte boundary, as
// a file encoded whole begins).
const std::array<std::string_view, 9> base64Signatures = {{
    "/9j/"sv,         // JPEG
    "iVBORw0KGgo"sv,  // PNG
    "AAAADGpQICAN"sv, // JPEG 2000 file
    "/0//UQ"sv,       // JPEG 2000 codestream
    "R0lGODdh"sv,     // GIF87a
    "R0lGODlh"sv,     // GIF89a
    "SUkqAA"sv,       // TIFF, little-endian
    "TU0AKg"sv,       // TIFF, big-endian
    "Qk"sv,           // BMP: checked further below
}};

bool isBase64(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=' || c == '-' || c == '_';
}

// Line breaks inside base64 text: white space, an escaped one in a string or
// script, or an XML character reference.
std::size_t breakLength(std::string_view data, std::size_t at)
{
    const char c = data[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        return 1;
    for (const std::string_view text :
         {"\\n"sv, "\\r"sv, "&#xA;"sv, "&#xa;"sv, "&#10;"sv, "&#xD;"sv, "&#xd;"sv, "&#13;"sv}) {
        if (data.substr(at, text.size()) == text)
            return text.size();
    }
    return 0;
}

// The end of the run of base64 text starting at from.
std::size_t base64RunEnd(std::string_view data, std::size_t from)
{
    std::size_t at = from;
    std::size_t end = from;
    while (at < data.size()) {
        if (isBase64(data[at])) {
            ++at;
            end = at;
        } else if (const std::size_t length = breakLength(data, at)) {
            at += length;
        } else {
            break;
        }
    }
    return end;
}

std::optional<unsigned> base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return unsigned(c - 'A');
    if (c >= 'a' && c <= 'z')
        return unsigned(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return unsigned(c - '0' + 52);
    if (c == '+' || c == '-')
        return 62u;
    if (c == '/' || c == '_')
        return 63u;
    return std::nullopt;
}

// Whether base64 text at at starts a BMP header: "BM", a file size, zero
// reserved bytes and a header size of 12 to 124.
bool base64Bmp(std::string_view data, std::size_t at)
{
    if (data.size() - at < 24)
        return false;
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (std::size_t i = at; i < at + 24; ++i) {
        const std::optional<unsigned> value = base64Value(data[i]);
        if (!value)
            return false;
        buffer = (buffer << 6) | *value;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += char((buffer >> bits) & 0xFF);
        }
    }
    const auto byte = [&bytes](std::size_t i) {
        return unsigned(static_cast<unsigned char>(bytes[i]));
    };
    const unsigned header = byte(14) | (byte(15) << 8) | (byte(16) << 16) | (byte(17) << 24);
    return bytes[0] == 'B' && bytes[1] == 'M' && byte(6) == 0 && byte(7) == 0 && byte(8) == 0 &&
           byte(9) == 0 && header >= 12 && header <= 124;
}

bool rawBmp(std::string_view data, std::size_t at)
{
    if (data.size() - at < 18 || data.substr(at, 2) != "BM")
        return false;
    const auto byte = [&](std::size_t i) {
        return unsigned(static_cast<unsigned char>(data[at + i]));
    };
    const unsigned header = byte(14) | (byte(15) << 8) | (byte(16) << 16) | (byte(17) << 24);
    return byte(6) == 0 && byte(7) == 0 && byte(8) == 0 && byte(9) == 0 && header >= 12 &&
           header <= 124;
}

// A base64 picture starts at at: a signature at the start of a base64 run.
bool base64PictureAt(std::string_view data, std::size_t at)
{
    if (at > 0 && isBase64(data[at - 1]))
        return false;
    for (const std::string_view signature : base64Signatures) {
        if (data[at] == signature[0] && data.substr(at, signature.size()) == signature)
            return signature != "Qk"sv || base64Bmp(data, at);
    }
    return false;
}

// A picture found: where it starts and where it ends.
struct Found {
    std::size_t start;
    std::size_t end;
};

// The bytes a picture or its base64 form can start with.
constexpr std::array<bool, 256> startBytes = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : "dD/iARSTQ\xFF\x89GIMB")
        table[c] = true;
    table[0] = true;
    return table;
}();

std::optional<Found> findPicture(std::string_view data, std::size_t from)
{
    for (std::size_t at = from; at < data.size(); ++at) {
        const char c = data[at];
        if (!startBytes[static_cast<unsigned char>(c)])
            continue;
        // data:image/...;base64,DATA and data:image/...,DATA
        if ((c == 'd' || c == 'D') && data.size() - at > 11 && data[at + 4] == ':') {
            std::string lower(data.substr(at, 11));
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char ch) { return char(std::tolower(ch)); });
            if (lower == "data:image/") {
                const std::size_t comma = data.find(',', at);
                if (comma != std::string_view::npos && comma - at < 200) {
                    std::size_t end = comma + 1;
                    while (end < data.size() && (isBase64(data[end]) || data[end] == '%'))
                        ++end;
                    end = std::max(end, base64RunEnd(data, comma + 1));
                    return Found{at, end};
                }
            }
        }
        if (base64PictureAt(data, at))
            return Found{at, base64RunEnd(data, at)};
        for (const RawSignature& signature : rawSignatures) {
            if (c != signature.bytes[0] ||
                data.substr(at, signature.bytes.size()) != signature.bytes)
                continue;
            if (signature.jpeg) {
                // A marker follows the start of image.
                if (data.size() - at < 4 || static_cast<unsigned char>(data[at + 3]) < 0xC0 ||
                    static_cast<unsigned char>(data[at + 3]) == 0xFF)
                    continue;
                const std::size_t end = data.find("\xFF\xD9"sv, at + 2);
                return Found{at, end == std::string_view::npos ? data.size() : end + 2};
            }
            return Found{at, data.size()};
        }
        if ((c == 'M' && data.substr(at, 4) == "MM\x00*"sv) || (c == 'B' && rawBmp(data, at)))
            return Found{at, data.size()};
    }
    return std::nullopt;
}

} // namespace

bool holdsPicture(std::string_view data)
{
    return findPicture(data, 0).has_value();
}

std::string withoutPictures(std::string_view data)
{
    std::string result;
    std::size_t next = 0;
    while (const std::optional<Found> found = findPicture(data, next)) {
        result.append(data.substr(next, found->start - next));
        next = std::max(found->end, found->start + 1);
        if (found->end <= found->start)
            result += data[found->start];
    }
    result.append(data.substr(std::min(next, data.size())));
    return result;
}

} // namespace cpdf
