/*
 * Finds, with an Expat parse, the byte ranges of XFA XML whose content is a picture. Finder keeps
 * a stack of open elements. Each start tag records where its content begins and whether it is a
 * picture: a template-namespace image element, or any element whose contentType is an image type.
 * Its end tag then yields a range. Ranges come out in the order elements close.
 */
#include "xfa_filter.h"

#include "expat_parser.h"

#include <cctype>

namespace cpdf
{

namespace
{

constexpr std::string_view TemplateNamespace = "http://www.xfa.org/schema/xfa-template/";

// "image/..." in any case, as some writers capitalise it.
bool isImageType(std::string_view type)
{
    constexpr std::string_view image = "image/";
    if (type.size() < image.size())
        return false;
    for (std::size_t i = 0; i < image.size(); ++i) {
        // Only the first six characters are compared, lowered: "Image/PNG" passes, while "img" is
        // too short and fails.
        if (std::tolower(static_cast<unsigned char>(type[i])) != image[i])
            return false;
    }
    return true;
}

struct Element {
    XML_Index contentStart; // just after its start tag
    bool picture;
};

struct Finder {
    XML_Parser parser;
    std::vector<Element> stack;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;

    void start(const XML_Char* name, const XML_Char** attributes)
    {
        const std::string_view element(name);
        bool picture =
            localName(element) == "image" && inNamespace(element, TemplateNamespace, true);
        for (const XML_Char** attribute = attributes; !picture && *attribute != nullptr;
             attribute += 2)
            picture = localName(attribute[0]) == "contentType" && isImageType(attribute[1]);
        // An element directly inside a marked one is not marked itself, as its bytes already lie
        // in the parent's range.
        stack.push_back({XML_GetCurrentByteIndex(parser) + XML_GetCurrentByteCount(parser),
                         picture && (stack.empty() || !stack.back().picture)});
    }

    // The range runs from just past the start tag to the '<' of the end tag, so both tags stay and
    // only the content is emptied.
    void end()
    {
        const Element element = stack.back();
        stack.pop_back();
        // An empty element (<image/>) holds nothing to cut.
        if (element.picture && XML_GetCurrentByteCount(parser) > 0 &&
            XML_GetCurrentByteIndex(parser) > element.contentStart)
            ranges.emplace_back(std::size_t(element.contentStart),
                                std::size_t(XML_GetCurrentByteIndex(parser)));
    }
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<Finder*>(data)->start(name, attributes);
}

void XMLCALL onEnd(void* data, const XML_Char*)
{
    static_cast<Finder*>(data)->end();
}

} // namespace

std::vector<std::pair<std::size_t, std::size_t>> xfaPictureRanges(std::string_view xml)
{
    Finder finder;
    ExpatParser parser;
    finder.parser = parser.get();
    XML_SetUserData(parser.get(), &finder);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    parser.parse(xml);
    return finder.ranges;
}

} // namespace cpdf
