#include "copy_check.h"
#include "library_reason.h"

#include "limits.h"
#include "refusal.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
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

// Whether a part of the copy holds the same stored bytes, under the same
// filters, as the input's part in its place: then it decodes exactly as that
// part does. Data the tool replaced through a provider has no stored length
// yet, and is always decoded.
bool storedAlike(QPDFObjectHandle copyPart, QPDFObjectHandle inputPart)
{
    try {
        QPDFObjectHandle copyDictionary = copyPart.getDict();
        QPDFObjectHandle inputDictionary = inputPart.getDict();
        if (!inputDictionary.getKey("/Length").isInteger())
            return false;
        for (const char* key : {"/Filter", "/DecodeParms"}) {
            if (copyDictionary.getKey(key).unparseResolved() !=
                inputDictionary.getKey(key).unparseResolved())
                return false;
        }
        const std::shared_ptr<Buffer> copyData = copyPart.getRawStreamData();
        const std::shared_ptr<Buffer> inputData = inputPart.getRawStreamData();
        return copyData->getSize() == inputData->getSize() &&
               (copyData->getSize() == 0 ||
                std::memcmp(copyData->getBuffer(), inputData->getBuffer(), copyData->getSize()) ==
                    0);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads page content to see it decode, each stream once however many pages
// list it.
class ContentReader
{
public:
    explicit ContentReader(bool strict) : m_strict(strict) {}

    // The parts that do not decode. When strict, a filter the library cannot
    // decode counts too.
    std::size_t undecodableParts(const std::vector<QPDFObjectHandle>& parts)
    {
        std::size_t failed = 0;
        for (QPDFObjectHandle part : parts) {
            if (part.isStream() && !decodes(part))
                ++failed;
        }
        return failed;
    }

    // The same for the parts of a copy's page that are not stored as the
    // input page's parts in their places are: only what the writing made or
    // changed is decoded, the rest decodes as it did in the input.
    std::size_t undecodableChangedParts(const std::vector<QPDFObjectHandle>& parts,
                                        std::vector<QPDFObjectHandle> inputParts)
    {
        const bool paired = parts.size() == inputParts.size();
        std::size_t failed = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            QPDFObjectHandle part = parts[i];
            if (!part.isStream() ||
                (paired && inputParts[i].isStream() && storedAlike(part, inputParts[i])))
                continue;
            if (!decodes(part))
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

// The copy's pages as a reader finds them. To read one object kept in an
// object stream the library parses the whole stream, and the writer spreads
// the pages over all of them: here the page tree's own objects are parsed
// alone, so that finding the pages does not parse the whole copy again.
class CopyPages
{
public:
    explicit CopyPages(QPDF& copy) : m_copy(copy), m_xref(copy.getXRefTable()) {}

    // The pages in order, as the library's page list gives them: the
    // dictionaries without /Kids under the root's /Pages. Throws where the
    // library would have to mend the tree to read it (a node missing or of
    // the wrong type, a page listed twice or written in place, a loop).
    std::vector<QPDFObjectHandle> pages()
    {
        QPDFObjectHandle root = resolve(m_copy.getTrailer().getKey("/Root"));
        if (!root.isDictionary())
            throw std::runtime_error("its catalog is missing");
        QPDFObjectHandle top = resolve(root.getKey("/Pages"));
        if (!top.isDictionary() || !resolve(top.getKey("/Parent")).isNull())
            throw std::runtime_error("its page list is missing");
        std::vector<QPDFObjectHandle> found;
        walk(top, 1, found);
        return found;
    }

    // The streams of a page's content.
    std::vector<QPDFObjectHandle> contentParts(QPDFObjectHandle page)
    {
        std::vector<QPDFObjectHandle> parts;
        QPDFObjectHandle contents = resolve(page.getKey("/Contents"));
        if (contents.isStream()) {
            parts.push_back(contents);
        } else if (contents.isArray()) {
            const int count = contents.getArrayNItems();
            for (int i = 0; i < count; ++i) {
                QPDFObjectHandle part = resolve(contents.getArrayItem(i));
                if (part.isStream())
                    parts.push_back(part);
            }
        }
        return parts;
    }

private:
    // An object stream's data and where each of its objects stands in it.
    struct ObjectStream {
        std::string data;
        std::map<int, std::pair<std::size_t, std::size_t>> objects;
    };

    void walk(QPDFObjectHandle node, int depth, std::vector<QPDFObjectHandle>& found)
    {
        if (depth > limits::treeDepth)
            throw std::runtime_error("its page list is nested too deeply");
        if (!resolve(node.getKey("/Type")).isNameAndEquals("/Pages"))
            throw std::runtime_error("its page list is damaged");
        QPDFObjectHandle kids = resolve(node.getKey("/Kids"));
        if (!kids.isArray())
            return;
        const int count = kids.getArrayNItems();
        for (int i = 0; i < count; ++i) {
            QPDFObjectHandle item = kids.getArrayItem(i);
            if (!item.isIndirect() || !m_seen.insert(item.getObjGen()).second)
                throw std::runtime_error("its page list is damaged");
            QPDFObjectHandle kid = resolve(item);
            if (!kid.isDictionary())
                throw std::runtime_error("a page is missing");
            if (!resolve(kid.getKey("/Kids")).isNull())
                walk(kid, depth + 1, found);
            else if (resolve(kid.getKey("/Type")).isNameAndEquals("/Page"))
                found.push_back(kid);
            else
                throw std::runtime_error("its page list is damaged");
        }
    }

    // The object a reference names; others as they are. Only objects kept in
    // object streams are parsed here, each alone.
    QPDFObjectHandle resolve(QPDFObjectHandle handle)
    {
        if (!handle.isIndirect())
            return handle;
        const QPDFObjGen id = handle.getObjGen();
        const auto known = m_parsed.find(id);
        if (known != m_parsed.end())
            return known->second;
        const auto entry = m_xref.find(id);
        QPDFObjectHandle object;
        if (entry == m_xref.end()) {
            object = QPDFObjectHandle::newNull();
        } else if (entry->second.getType() == 2) {
            const ObjectStream& stream = objectStream(entry->second.getObjStreamNumber());
            const auto at = stream.objects.find(id.getObj());
            if (at == stream.objects.end())
                throw std::runtime_error("object " + id.unparse(' ') +
                                         " is missing from its object stream");
            object = QPDFObjectHandle::parse(
                &m_copy, stream.data.substr(at->second.first, at->second.second - at->second.first),
                "object " + id.unparse(' '));
        } else {
            object = m_copy.getObjectByObjGen(id);
        }
        m_parsed.emplace(id, object);
        return object;
    }

    const ObjectStream& objectStream(int number)
    {
        const auto [entry, added] = m_streams.try_emplace(number);
        ObjectStream& stream = entry->second;
        if (!added)
            return stream;
        const std::string name = "object stream " + std::to_string(number);
        QPDFObjectHandle object = m_copy.getObjectByID(number, 0);
        if (!object.isStream())
            throw std::runtime_error(name + " is missing");
        QPDFObjectHandle dictionary = object.getDict();
        QPDFObjectHandle count = dictionary.getKey("/N");
        QPDFObjectHandle first = dictionary.getKey("/First");
        if (!dictionary.getKey("/Type").isNameAndEquals("/ObjStm") || !count.isInteger() ||
            !first.isInteger() || count.getIntValue() < 0 || first.getIntValue() < 0)
            throw std::runtime_error(name + " is damaged");
        const std::shared_ptr<Buffer> data = object.getStreamData(qpdf_dl_generalized);
        stream.data.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        const auto start = std::size_t(first.getIntValue());
        if (start > stream.data.size())
            throw std::runtime_error(name + " is damaged");
        // The header: pairs of object number and offset from /First.
        std::vector<std::pair<std::size_t, int>> offsets;
        const std::string header = stream.data.substr(0, start);
        const char* at = header.c_str();
        for (long long i = 0; i < count.getIntValue(); ++i) {
            char* end = nullptr;
            const long long id = std::strtoll(at, &end, 10);
            if (end == at)
                throw std::runtime_error(name + " is damaged");
            at = end;
            const long long offset = std::strtoll(at, &end, 10);
            if (end == at || id <= 0 || id > INT_MAX || offset < 0 ||
                std::size_t(offset) > stream.data.size() - start)
                throw std::runtime_error(name + " is damaged");
            at = end;
            offsets.emplace_back(start + std::size_t(offset), int(id));
        }
        std::sort(offsets.begin(), offsets.end());
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            const std::size_t to =
                i + 1 < offsets.size() ? offsets[i + 1].first : stream.data.size();
            stream.objects.emplace(offsets[i].second, std::make_pair(offsets[i].first, to));
        }
        return stream;
    }

    QPDF& m_copy;
    std::map<QPDFObjGen, QPDFXRefEntry> m_xref;
    std::map<int, ObjectStream> m_streams;
    std::map<QPDFObjGen, QPDFObjectHandle> m_parsed;
    std::set<QPDFObjGen> m_seen;
};

// Reads the file into data and closes it; false (the file left open) when it
// is too large to hold in memory.
bool readWhole(int fd, std::string& data)
{
    constexpr off_t Largest = off_t(64) << 20;
    struct stat status;
    if (::fstat(fd, &status) != 0 || status.st_size > Largest)
        return false;
    data.resize(std::size_t(status.st_size));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t got = ::pread(fd, data.data() + done, data.size() - done, off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += std::size_t(got);
    }
    ::close(fd);
    // A copy shorter than written fails the check as a damaged file would.
    data.resize(done);
    return true;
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
    // Read whole into memory, the library finds each object without a
    // system call; a very large copy is read from the file as it goes.
    std::string contents;
    FILE* file = nullptr;
    if (!readWhole(fd, contents)) {
        file = ::fdopen(fd, "rb");
        if (file == nullptr) {
            ::close(fd);
            throw Refusal("The written copy could not be read back to check it.");
        }
    }
    try {
        auto owned = std::make_unique<QPDF>();
        QPDF& copy = *owned;
        copy.setSuppressWarnings(true);
        if (file != nullptr)
            copy.processFile("copy", file, true, password.c_str());
        else
            copy.processMemoryFile("copy", contents.data(), contents.size(), password.c_str());
        CopyPages copyPages(copy);
        const std::vector<QPDFObjectHandle> pages = copyPages.pages();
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
            const std::vector<QPDFObjectHandle> parts = copyPages.contentParts(pages[i]);
            // A misread encryption would garble every part alike: for
            // encrypted files each part is decoded.
            std::size_t failed =
                encrypted
                    ? copyContent.undecodableParts(parts)
                    : copyContent.undecodableChangedParts(parts, inputPages[i].getPageContents());
            if (failed == 0)
                continue;
            // Content the input could not decode either is copied as it was:
            // the page is weighed whole against the input's.
            failed = copyContent.undecodableParts(parts);
            if (encrypted ||
                failed > inputContent.undecodableParts(inputPages[i].getPageContents()))
                refuse("the content of page " + std::to_string(i + 1) + " does not decode");
        }
        if (encrypted) {
            const std::string change = protectionChange(original, protectionOf(copy));
            if (!change.empty())
                throw Refusal("The copy cannot keep the input PDF's protection: " + change + ".");
        }
        // Left to the process's end, like the input: freeing it object by
        // object would only cost time.
        static std::vector<QPDF*> leftToExit;
        leftToExit.push_back(owned.release());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        refuse(reasonOf(e));
    }
}

} // namespace cpdf
