#include "content_filter.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <cstring>
#include <memory>

namespace cpdf
{

namespace
{

bool isDelimiterOrSpace(char c)
{
    return std::strchr(" \t\r\n\f\v()<>[]{}/%", c) != nullptr || c == '\0';
}

// The operator as a whole token, not inside a longer word.
bool containsOperator(std::string_view content, std::string_view op)
{
    for (std::size_t at = content.find(op); at != std::string_view::npos;
         at = content.find(op, at + 1)) {
        const bool startOk = at == 0 || isDelimiterOrSpace(content[at - 1]);
        const std::size_t end = at + op.size();
        const bool endOk = end == content.size() || isDelimiterOrSpace(content[end]);
        if (startOk && endOk)
            return true;
    }
    return false;
}

// Passes kept stretches of the content to the pipeline in large pieces.
class Emitter
{
public:
    Emitter(std::string_view content, Pipeline& out) : m_content(content), m_out(out) {}

    // Everything before `from` is passed on; [from, to) is dropped.
    void drop(std::size_t from, std::size_t to)
    {
        if (from > m_next)
            write(m_next, from);
        // A separator, so the tokens on either side cannot run together.
        m_out.write("\n", 1);
        m_next = to;
    }
    void finish()
    {
        if (m_next < m_content.size())
            write(m_next, m_content.size());
    }

private:
    void write(std::size_t from, std::size_t to)
    {
        m_out.write(reinterpret_cast<const unsigned char*>(m_content.data() + from), to - from);
    }

    std::string_view m_content;
    Pipeline& m_out;
    std::size_t m_next = 0;
};

} // namespace

bool mayDrawImages(std::string_view content, const ImageNames& images)
{
    return containsOperator(content, "BI") || (!images.empty() && containsOperator(content, "Do"));
}

namespace
{

// The names given as the last operand of each use of the operator.
ImageNames namesBefore(std::string_view content, std::string_view op)
{
    ImageNames names;
    if (!containsOperator(content, op))
        return names;
    Buffer buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(content.data())),
                  content.size());
    auto input = std::make_shared<BufferInputSource>("content stream", &buffer, false);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    static const std::string context;
    // Tf takes a name and a size: the name is the last operand but one.
    const bool sized = op == "Tf";
    std::string name;
    std::string previous;
    for (;;) {
        const QPDFTokenizer::Token token = tokenizer.readToken(input, context, true);
        if (token.getType() == QPDFTokenizer::tt_eof)
            break;
        if (token.getType() == QPDFTokenizer::tt_name) {
            previous.clear();
            name = token.getValue();
            continue;
        }
        if (sized && !name.empty() && previous.empty() &&
            (token.getType() == QPDFTokenizer::tt_integer ||
             token.getType() == QPDFTokenizer::tt_real)) {
            previous = name;
            name.clear();
            continue;
        }
        if (token.isWord(std::string(op))) {
            if (!sized && !name.empty())
                names.insert(name);
            if (sized && !previous.empty())
                names.insert(previous);
        }
        if (token.isWord("ID")) {
            char separator = 0;
            input->read(&separator, 1);
            tokenizer.expectInlineImage(input);
        }
        name.clear();
        previous.clear();
    }
    return names;
}

} // namespace

ImageNames invokedXObjects(std::string_view content)
{
    return namesBefore(content, "Do");
}

ImageNames selectedFonts(std::string_view content)
{
    return namesBefore(content, "Tf");
}

void writeWithoutImages(std::string_view content, const ImageNames& images, Pipeline& out)
{
    // The tokenizer reads the content in place.
    Buffer buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(content.data())),
                  content.size());
    auto input = std::make_shared<BufferInputSource>("content stream", &buffer, false);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    tokenizer.includeIgnorable();
    static const std::string context;

    Emitter emitter(content, out);
    // Where the operands since the last operator began, and the last one
    // when it is a name that may be Do's.
    std::size_t operandsStart = 0;
    bool haveOperands = false;
    std::string name;
    bool haveName = false;
    // Where the inline image being skipped began (at BI).
    std::size_t inlineStart = 0;
    bool inInlineImage = false;

    for (;;) {
        const QPDFTokenizer::Token token = tokenizer.readToken(input, context, true);
        const auto type = token.getType();
        if (type == QPDFTokenizer::tt_eof)
            break;
        const auto start = std::size_t(input->getLastOffset());
        const auto end = std::size_t(input->tell());
        if (type == QPDFTokenizer::tt_space || type == QPDFTokenizer::tt_comment)
            continue;
        if (inInlineImage) {
            if (token.isWord("ID")) {
                // One white-space byte ends the ID operator; the data follows.
                char separator = 0;
                input->read(&separator, 1);
                tokenizer.expectInlineImage(input);
                const QPDFTokenizer::Token data = tokenizer.readToken(input, context, true);
                if (data.getType() != QPDFTokenizer::tt_inline_image) {
                    // No end in sight: the rest is image data.
                    emitter.drop(inlineStart, content.size());
                    inInlineImage = false;
                    break;
                }
            } else if (token.isWord("EI")) {
                emitter.drop(inlineStart, end);
                inInlineImage = false;
            }
            continue;
        }
        if (type != QPDFTokenizer::tt_word) {
            if (!haveOperands)
                operandsStart = start;
            haveOperands = true;
            haveName = type == QPDFTokenizer::tt_name;
            if (haveName)
                name = token.getValue();
            continue;
        }
        if (token.isWord("Do")) {
            if (haveName && images.count(name) != 0)
                emitter.drop(operandsStart, end);
        } else if (token.isWord("BI")) {
            inlineStart = start;
            inInlineImage = true;
        }
        haveName = false;
        haveOperands = false;
    }
    if (inInlineImage)
        emitter.drop(inlineStart, content.size());
    emitter.finish();
}

} // namespace cpdf
