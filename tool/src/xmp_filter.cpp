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
        const XML_Index at = XML_GetCurrentByteIndex(parser);
        stack.push_back({kind, at, at + XML_GetCurrentByteCount(parser)});

        bool image = inImageNamespace(element);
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
        if (!element.cut)
            return;
        const int count = XML_GetCurrentByteCount(parser);
        // An empty element ends where its start tag does.
        const XML_Index end =
            count > 0 ? XML_GetCurrentByteIndex(parser) + count : element.startEnd;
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

} // namespace

bool xmpMayHoldPictures(std::string_view packet)
{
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
    std::sort(cutter.ranges.begin(), cutter.ranges.end());
    std::string result;
    result.reserve(packet.size());
    std::size_t next = 0;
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
    check.parse(result);
    return result;
}

} // namespace cpdf
