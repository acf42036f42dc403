/*
 * Rewrites an XMP packet without its image data, keeping every other byte. Cutter, driven by Expat
 * callbacks, keeps a stack of open elements classed by their place under rdf:RDF and
 * rdf:Description. An image-namespace element or attribute marks its nearest enclosing top-level
 * property, or itself outside one, and the marked element's close records its byte span.
 * xmpWithoutPictures splices the spans out and re-parses the result, while xmlAsUtf8 separately
 * turns UTF-16 or UTF-32 text into UTF-8.
 */
#include "xmp_filter.h"

#include "expat_parser.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cpdf
{

namespace
{

// xmpGImg (older files: xapGImg): the image type of XMP, base64 JPEG data.
constexpr std::string_view ImageNamespace = "http://ns.adobe.com/xap/1.0/g/img/";
constexpr std::string_view RdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

bool inImageNamespace(std::string_view name)
{
    return inNamespace(name, ImageNamespace);
}

bool isRdf(std::string_view name, std::string_view local)
{
    return inNamespace(name, RdfNamespace) && localName(name) == local;
}

struct Element {
    // Description counts only directly inside rdf:RDF and TopProperty only directly inside such a
    // Description, so deeper properties stay Other and the search in start lands on the outermost
    // property.
    enum class Kind { Rdf, Description, TopProperty, Other } kind;
    XML_Index start;    // the '<' of its start tag
    XML_Index startEnd; // just after its start tag
    bool cut = false;
};

// Finds the byte ranges of the top-level properties that hold image data.
struct Cutter {
    XML_Parser parser;
    std::vector<Element> stack;
    std::vector<std::pair<XML_Index, XML_Index>> ranges;

    void start(const XML_Char* name, const XML_Char** attributes)
    {
        const std::string_view element(name);
        Element::Kind kind = Element::Kind::Other;
        const Element::Kind parent = stack.empty() ? Element::Kind::Other : stack.back().kind;
        if (isRdf(element, "RDF"))
            kind = Element::Kind::Rdf;
        else if (parent == Element::Kind::Rdf && isRdf(element, "Description"))
            kind = Element::Kind::Description;
        else if (parent == Element::Kind::Description)
            kind = Element::Kind::TopProperty;
        // In a start handler the byte index is the start tag's '<' and the count is the tag's
        // length.
        const XML_Index at = XML_GetCurrentByteIndex(parser);
        stack.push_back({kind, at, at + XML_GetCurrentByteCount(parser)});

        bool image = inImageNamespace(element);
        // Attributes come as name and value pairs ended by a null name; only the names are tested.
        for (const XML_Char** attribute = attributes; !image && *attribute != nullptr;
             attribute += 2)
            image = inImageNamespace(*attribute);
        if (!image)
            return;
        // The whole property goes: a thumbnail's size and format are no use
        // without it. Outside any property, the element itself.
        auto property = std::find_if(stack.rbegin(), stack.rend(), [](const Element& e) {
            return e.kind == Element::Kind::TopProperty;
        });
        (property != stack.rend() ? *property : stack.back()).cut = true;
    }

    void end()
    {
        const Element element = stack.back();
        stack.pop_back();
        // An element marked by several image children still gives exactly one range.
        if (!element.cut)
            return;
        const int count = XML_GetCurrentByteCount(parser);
        // An empty element ends where its start tag does.
        const XML_Index end =
            count > 0 ? XML_GetCurrentByteIndex(parser) + count : element.startEnd;
        // Half-open: <a>x</a> at byte 10 gives [10, 18), the end tag being 4 bytes from 14.
        ranges.emplace_back(element.start, end);
    }
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<Cutter*>(data)->start(name, attributes);
}

void XMLCALL onEnd(void* data, const XML_Char*)
{
    static_cast<Cutter*>(data)->end();
}

// For example, U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 = A9. Callers pass at most 0x10FFFF and no
// surrogates.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The declaration's encoding made "UTF-8", or the declaration dropped when
// it names no other.
void declareUtf8(std::string& text)
{
    // The last "<?xml" at or before byte 16 is found, and only one starting in the first nine
    // bytes counts. For example, encoding="UTF-16" becomes encoding="UTF-8". Without an encoding
    // inside the declaration, or with an unclosed quote, the text stays as it is.
    std::size_t start = text.rfind("<?xml", 16);
    if (start == std::string::npos || start > 8)
        return;
    const std::size_t end = text.find("?>", start);
    const std::size_t encoding = text.find("encoding", start);
    if (end == std::string::npos || encoding == std::string::npos || encoding > end)
        return;
    const std::size_t quote = text.find_first_of("\"'", encoding);
    if (quote == std::string::npos || quote > end)
        return;
    const std::size_t close = text.find(text[quote], quote + 1);
    if (close == std::string::npos || close > end)
        return;
    text.replace(quote + 1, close - quote - 1, "UTF-8");
}

} // namespace

std::optional<std::string> xmlAsUtf8(std::string_view bytes)
{
    // Past the end a byte reads as 0x100, which matches no pattern below, so short input falls
    // through as single-byte text.
    const auto at = [&bytes](std::size_t i) {
        return i < bytes.size() ? unsigned(static_cast<unsigned char>(bytes[i])) : 0x100u;
    };
    int width = 1;
    bool bigEndian = false;
    std::size_t skip = 0;
    // The four-byte marks are tested first, since FF FE 00 00 also begins with the UTF-16LE mark.
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) {
        width = 4, bigEndian = true, skip = 4;
    } else if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) {
        width = 4, skip = 4;
    } else if (at(0) == 0xFE && at(1) == 0xFF) {
        width = 2, bigEndian = true, skip = 2;
    } else if (at(0) == 0xFF && at(1) == 0xFE) {
        width = 2, skip = 2;
    } else if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == '<') {
        width = 4, bigEndian = true;
    } else if (at(0) == '<' && at(1) == 0 && at(2) == 0 && at(3) == 0) {
        width = 4;
    } else if (at(0) == 0 && at(1) == '<') {
        width = 2, bigEndian = true;
    } else if (at(0) == '<' && at(1) == 0) {
        width = 2;
    }
    if (width == 1)
        return std::string(bytes);
    // A trailing partial unit is dropped: 7 bytes after a two-byte mark give 2 units.
    const std::size_t units = (bytes.size() - skip) / std::size_t(width);
    const auto unit = [&](std::size_t i) {
        char32_t value = 0;
        for (int b = 0; b < width; ++b) {
            const std::size_t byte =
                skip + i * std::size_t(width) + std::size_t(bigEndian ? b : width - 1 - b);
            // Bytes go most significant first: little-endian "<" is 3C 00, so byte 1 and then byte
            // 0 give 0x003C.
            value = (value << 8) | char32_t(static_cast<unsigned char>(bytes[byte]));
        }
        return value;
    };
    std::string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        char32_t c = unit(i);
        if (width == 2 && c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= units)
                return std::nullopt;
            const char32_t low = unit(++i);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone
            // surrogate, or a value above 0x10FFFF, fails the whole text.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return std::nullopt;
        }
        appendUtf8(text, c);
    }
    declareUtf8(text);
    return text;
}

bool xmpMayHoldPictures(std::string_view packet)
{
    // This is a text search only; a match may still leave nothing to cut.
    return packet.find(ImageNamespace) != std::string_view::npos;
}

std::optional<std::string> xmpWithoutPictures(std::string_view packet)
{
    Cutter cutter;
    {
        ExpatParser parser;
        cutter.parser = parser.get();
        XML_SetUserData(parser.get(), &cutter);
        XML_SetElementHandler(parser.get(), onStart, onEnd);
        parser.parse(packet);
    }
    if (cutter.ranges.empty())
        return std::nullopt;
    // Inner elements close first, so ranges are sorted into byte order before the splice.
    std::sort(cutter.ranges.begin(), cutter.ranges.end());
    std::string result;
    result.reserve(packet.size());
    std::size_t next = 0;
    // next is the first byte not yet copied or cut. With [10,50) and [20,30), bytes 0 to 9 are
    // copied, next becomes 50, and the second range adds nothing.
    for (const auto& [from, to] : cutter.ranges) {
        const auto begin = std::size_t(from);
        if (begin > next)
            result.append(packet.substr(next, begin - next));
        next = std::max(next, std::size_t(to));
    }
    if (next < packet.size())
        result.append(packet.substr(next));
    // What is written must still read as XML.
    ExpatParser check;
    // This parse only checks the result; failing it throws rather than returning a broken packet.
    check.parse(result);
    return result;
}

} // namespace cpdf
