#include "decoded_content.h"

#include "content_collector.h"
#include "limits.h"
#include "refusal.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <map>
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
    ContentCollector collector(data);
    StreamRead how;
    how.read =
        stream.pipeStreamData(&collector, &how.filtered, 0, qpdf_dl_specialized, true, false);
    if (collector.overflowed())
        refuseLargeContent();
    if (collector.outOfMemory())
        throw std::bad_alloc();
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
