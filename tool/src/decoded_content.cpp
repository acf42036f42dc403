#include "decoded_content.h"

#include "content_collector.h"
#include "flate_data.h"
#include "limits.h"
#include "refusal.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <string>

namespace cpdf
{

namespace
{

struct Kept {
    std::string data;
    StreamRead how;
};

// Enough for the content of nearly any document; past it, content is decoded
// again when read again.
constexpr std::size_t keptBound = std::size_t(32) << 20;

bool sharing = false;
std::size_t keptBytes = 0;
std::map<QPDFObjGen, Kept> kept;

[[noreturn]] void refuseLargeContent()
{
    throw Refusal("A page or form holds more than " + std::to_string(limits::contentBytes >> 20) +
                  " MB of drawing instructions, more than the tool accepts.");
}

// Content under Flate alone, nearly all content, inflated here: several
// times faster than through the library's pipelines. False when it is not,
// or when its data needs the library's reading (damaged data, which the
// library reads as far as it can).
bool inflateDirectly(QPDFObjectHandle stream, std::string& data)
{
    if (!isFlateOnly(stream.getDict()))
        return false;
    std::shared_ptr<Buffer> raw;
    try {
        raw = stream.getRawStreamData();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
    // Content is read on the main thread only.
    static Inflater inflater;
    const std::size_t room = limits::contentBytes - std::min(data.size(), limits::contentBytes);
    std::string_view inflated;
    switch (inflater.inflate(
        std::string_view(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()), inflated,
        room + 1)) {
    case Inflater::Result::Done:
        if (inflated.size() > room)
            refuseLargeContent();
        data.append(inflated);
        return true;
    case Inflater::Result::TooLarge:
        refuseLargeContent();
    case Inflater::Result::Failed:
        break;
    }
    return false;
}

} // namespace

StreamRead appendDecoded(QPDFObjectHandle stream, std::string& data)
{
    const bool shared = sharing && stream.isIndirect();
    if (shared) {
        const auto known = kept.find(stream.getObjGen());
        if (known != kept.end()) {
            if (data.size() + known->second.data.size() > limits::contentBytes)
                refuseLargeContent();
            data += known->second.data;
            return known->second.how;
        }
    }
    const std::size_t start = data.size();
    StreamRead how;
    if (inflateDirectly(stream, data)) {
        how.read = true;
        how.filtered = true;
    } else {
        ContentCollector collector(data);
        how.read =
            stream.pipeStreamData(&collector, &how.filtered, 0, qpdf_dl_specialized, true, false);
        if (collector.overflowed())
            refuseLargeContent();
        if (collector.outOfMemory())
            throw std::bad_alloc();
    }
    const std::size_t length = data.size() - start;
    if (shared && keptBytes + length <= keptBound) {
        kept.emplace(stream.getObjGen(), Kept{data.substr(start), how});
        keptBytes += length;
    }
    return how;
}

void startSharingDecoded()
{
    sharing = true;
}

void stopSharingDecoded()
{
    sharing = false;
    kept.clear();
    keptBytes = 0;
}

void forgetDecoded(QPDFObjGen stream)
{
    const auto known = kept.find(stream);
    if (known == kept.end())
        return;
    keptBytes -= known->second.data.size();
    kept.erase(known);
}

} // namespace cpdf
