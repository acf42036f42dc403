#pragma once

#include <expat.h>

#include <climits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cpdf
{

// A namespace-aware expat parser: names reach the handlers as
// "namespace<Separator>local-name". Throws std::runtime_error on XML that is
// not well-formed.
class ExpatParser
{
public:
    static constexpr char Separator = '\x01';

    ExpatParser() : m_parser(XML_ParserCreateNS(nullptr, Separator))
    {
        if (m_parser == nullptr)
            throw std::bad_alloc();
        // A document type declaration may define entities that expand to
        // gigabytes or hide what is to be cut: such XML is not read at all.
        XML_SetStartDoctypeDeclHandler(m_parser, onDoctype);
    }
    ~ExpatParser() { XML_ParserFree(m_parser); }
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;

    XML_Parser get() const { return m_parser; }
    void parse(std::string_view text)
    {
        if (text.size() > std::size_t(INT_MAX))
            throw std::runtime_error("XML too large");
        running() = m_parser;
        const XML_Status status = XML_Parse(m_parser, text.data(), int(text.size()), XML_TRUE);
        running() = nullptr;
        if (XML_GetErrorCode(m_parser) == XML_ERROR_ABORTED)
            throw std::runtime_error("XML with a document type declaration");
        if (status != XML_STATUS_OK)
            throw std::runtime_error(std::string("not well-formed XML: ") +
                                     XML_ErrorString(XML_GetErrorCode(m_parser)));
    }

private:
    // Handlers get the user data, which belongs to the caller: the parser
    // being run is known from here.
    static XML_Parser& running()
    {
        static thread_local XML_Parser parser = nullptr;
        return parser;
    }
    static void XMLCALL onDoctype(void*, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        XML_StopParser(running(), XML_FALSE);
    }

    XML_Parser m_parser;
};

// Whether an expat name lies in the namespace (exactly, or any namespace
// that starts so when prefix is true).
inline bool inNamespace(std::string_view name, std::string_view space, bool prefix = false)
{
    const std::size_t separator = name.find(ExpatParser::Separator);
    if (separator == std::string_view::npos)
        return false;
    const std::string_view uri = name.substr(0, separator);
    return prefix ? uri.substr(0, space.size()) == space : uri == space;
}

inline std::string_view localName(std::string_view name)
{
    const std::size_t separator = name.find(ExpatParser::Separator);
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

} // namespace cpdf
