#include "copy_check.h"

#include "refusal.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cstdio>
#include <exception>
#include <map>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace cpdf
{

namespace
{

// Discards what it is given; stream data is read only to see it decode.
class Discard : public Pipeline
{
public:
    Discard() : Pipeline("discard", nullptr) {}
    void write(unsigned char const*, std::size_t) override {}
    void finish() override {}
};

// Reads page content to see it decode, each stream once however many pages
// list it.
class ContentReader
{
public:
    explicit ContentReader(bool strict) : m_strict(strict) {}

    // The parts of a page's content that do not decode. When strict, a
    // filter the library cannot decode counts too.
    std::size_t undecodableParts(QPDFPageObjectHelper& page)
    {
        std::size_t failed = 0;
        for (QPDFObjectHandle part : page.getPageContents()) {
            if (part.isStream() && !decodes(part))
                ++failed;
        }
        return failed;
    }

private:
    bool decodes(QPDFObjectHandle part)
    {
        if (part.isIndirect()) {
            const auto known = m_known.find(part.getObjGen());
            if (known != m_known.end())
                return known->second;
        }
        Discard discard;
        const bool hasFilter = !part.getDict().getKey("/Filter").isNull();
        bool filtered = false;
        const bool read =
            part.pipeStreamData(&discard, &filtered, 0, qpdf_dl_specialized, true, false);
        const bool decoded = read && !(m_strict && hasFilter && !filtered);
        if (part.isIndirect())
            m_known.emplace(part.getObjGen(), decoded);
        return decoded;
    }

    bool m_strict;
    std::map<QPDFObjGen, bool> m_known;
};

std::string oneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    }
    if (text.size() > 300)
        text = text.substr(0, 300) + "...";
    while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

// What the library says, without the file name and offset before it.
std::string reasonOf(const std::exception& e)
{
    if (const auto* qpdfError = dynamic_cast<const QPDFExc*>(&e))
        return oneLine(qpdfError->getMessageDetail());
    return oneLine(e.what());
}

} // namespace

void checkCopy(int fd, QPDF& input, const std::string& password, const Protection& original)
{
    // An encryption dictionary the library misreads (a wrong key length)
    // gives a copy as unreadable as the original, whose pages then do not
    // decode either: for encrypted files every part must decode.
    const bool encrypted = input.isEncrypted();
    const auto refuse = [encrypted](const std::string& why) {
        if (encrypted)
            throw Refusal("The input PDF's encryption is damaged: its copy cannot be read (" + why +
                          ").");
        throw Refusal("The input PDF is damaged in a way the tool cannot repair: its copy "
                      "would not be a sound PDF (" +
                      why + ").");
    };
    FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        throw Refusal("The written copy could not be read back to check it.");
    }
    try {
        QPDF copy;
        copy.setSuppressWarnings(true);
        copy.processFile("copy", file, true, password.c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(copy).getAllPages();
        // A copy the library had to repair to read is not sound.
        if (copy.anyWarnings())
            refuse(oneLine(copy.getWarnings().front().getMessageDetail()));
        std::vector<QPDFPageObjectHelper> inputPages = QPDFPageDocumentHelper(input).getAllPages();
        if (pages.size() != inputPages.size())
            refuse(std::to_string(pages.size()) + " pages instead of " +
                   std::to_string(inputPages.size()));
        ContentReader copyContent(encrypted);
        ContentReader inputContent(false);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const std::size_t failed = copyContent.undecodableParts(pages[i]);
            // Content the input could not decode either is copied as it was.
            if (failed > 0 && (encrypted || failed > inputContent.undecodableParts(inputPages[i])))
                refuse("the content of page " + std::to_string(i + 1) + " does not decode");
        }
        if (encrypted) {
            const std::string change = protectionChange(original, protectionOf(copy));
            if (!change.empty())
                throw Refusal("The copy cannot keep the input PDF's protection: " + change + ".");
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        refuse(reasonOf(e));
    }
}

} // namespace cpdf
