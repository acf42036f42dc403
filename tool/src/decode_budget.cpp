/*
 * Decodes streams into strings while keeping one running count of decoded bytes for the whole
 * file. Each chunk that reaches BoundedCollector is first checked against the per-call bound, then
 * added to the shared total by countDecoded, and only then appended. decodeCounted reports whether
 * the data was complete and fully decoded.
 */
#include "decode_budget.h"

#include "limits.h"
#include "refusal.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <stdexcept>
#include <string>

namespace cpdf
{

namespace
{

// Shared by every call in the process; nothing in this file resets it.
std::size_t decodedSoFar = 0;

// Collects decoded data up to a bound, counting it as it comes: a stream
// inflating to gigabytes stops at the bound, not after.
class BoundedCollector : public Pipeline
{
public:
    BoundedCollector(std::string& data, std::size_t limit)
        : Pipeline("bounded collector", nullptr), m_data(data), m_limit(limit)
    {
    }
    void write(unsigned char const* bytes, std::size_t length) override
    {
        // Checked before counting, so a chunk that breaks the bound is neither counted nor kept;
        // the throw makes pipeStreamData report a failed read.
        if (m_data.size() + length > m_limit) {
            m_overflow = true;
            throw std::length_error("data too large");
        }
        // May throw Refusal, in which case the chunk is counted but not appended.
        countDecoded(length);
        m_data.append(reinterpret_cast<const char*>(bytes), length);
    }
    void finish() override {}
    bool overflowed() const { return m_overflow; }

private:
    std::string& m_data;
    std::size_t m_limit;
    bool m_overflow = false;
};

} // namespace

void countDecoded(std::size_t bytes)
{
    decodedSoFar += bytes;
    if (decodedSoFar > limits::totalContentBytes)
        throw Refusal("The PDF holds more than " + std::to_string(limits::totalContentBytes >> 20) +
                      " MB of drawing instructions in all (with its metadata and forms), more "
                      "than the tool accepts.");
}

DecodedData decodeCounted(QPDFObjectHandle stream, std::size_t limit)
{
    DecodedData result;
    BoundedCollector collector(result.data, limit);
    bool filtered = false;
    const bool hasFilter = !stream.getDict().getKey("/Filter").isNull();
    const bool read = stream.pipeStreamData(&collector, &filtered, 0, qpdf_dl_all, true, false);
    result.tooLarge = collector.overflowed();
    // A stream with no /Filter is readable even though filtered stays false. A /Filter the library
    // cannot decode leaves filtered false, so that stream is unreadable.
    result.readable = !result.tooLarge && read && (filtered || !hasFilter);
    return result;
}

} // namespace cpdf
