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
    }
    ~ExpatParser() { XML_ParserFree(m_parser); }
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;

    XML_Parser get() const { return m_parser; }
    void parse(std::string_view text)
    {
        if (text.size() > std::size_t(INT_MAX))
            throw std::runtime_error("XML too large");
        if (XML_Parse(m_parser, text.data(), int(text.size()), XML_TRUE) != XML_STATUS_OK)
            throw std::runtime_error(std::string("not well-formed XML: ") +
                                     XML_ErrorString(XML_GetErrorCode(m_parser)));
    }

private:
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
