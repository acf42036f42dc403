#include "compact_fonts.h"

#include "cff_font.h"
#include "decode_budget.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <zlib.h>

#include <map>
#include <new>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace cpdf
{

namespace
{

// Font programs past this size are left alone: real ones are far smaller.
constexpr std::size_t MaxProgram = std::size_t(16) << 20;
// Decoded font program bytes of one file, summed: past it the rest stay.
constexpr std::size_t MaxPrograms = std::size_t(256) << 20;
// Glyph program operators all fonts of a file may run while rewritten.
constexpr long OperatorBudget = 50'000'000;

struct Job {
    QPDFObjGen program;                        // the FontFile stream
    std::vector<QPDFObjectHandle> descriptors; // that name it
    std::string data;                          // as stored, or decoded
    bool deflated = false;                     // data still Flate-compressed
    std::size_t decoded = 0;                   // bytes inflated on the thread
    std::string result;                        // the compact font, deflated
    bool done = false;
};

// Flate-decoded data of at most limit bytes; false when damaged or larger.
bool inflateBounded(const std::string& in, std::string& out, std::size_t limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = uInt(in.size());
    out.resize(std::min(limit, in.size() * 4 + 4096));
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == out.size()) {
            if (out.size() >= limit)
                break;
            out.resize(std::min(limit, out.size() * 2));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = uInt(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

// Compact font data compresses little, and about as well at the fastest
// level as at the default one (within 1 %). A window no larger than the
// data: zlib prepares the whole window for every stream, which for fonts of
// a few kilobytes cost more than the compressing.
bool deflateWhole(const std::string& in, std::string& out)
{
    int windowBits = 9;
    while (windowBits < 15 && (std::size_t(1) << windowBits) < in.size())
        ++windowBits;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, windowBits - 7,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&stream, uLong(in.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = uInt(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END;
}

void rewrite(std::stop_token stop, std::vector<Job>& jobs)
{
    long budget = OperatorBudget;
    std::size_t decodedInAll = 0;
    std::string program;
    for (Job& job : jobs) {
        if (stop.stop_requested() || decodedInAll > MaxPrograms)
            return;
        try {
            if (job.deflated) {
                if (!inflateBounded(job.data, program, MaxProgram))
                    continue;
                job.decoded = program.size();
                decodedInAll += program.size();
            } else {
                program = job.data;
            }
            const std::optional<std::string> cff = compactType1Font(program, budget);
            if (cff && deflateWhole(*cff, job.result))
                job.done = true;
        } catch (const std::bad_alloc&) {
            return; // the fonts stay as they are
        }
        std::string().swap(job.data);
    }
}

bool isFlateOnly(QPDFObjectHandle dict)
{
    QPDFObjectHandle filter = dict.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1)
        filter = filter.getArrayItem(0);
    QPDFObjectHandle parms = dict.getKey("/DecodeParms");
    if (parms.isArray() && parms.getArrayNItems() == 1)
        parms = parms.getArrayItem(0);
    return filter.isNameAndEquals("/FlateDecode") &&
           (parms.isNull() || (parms.isDictionary() && parms.getKeys().empty()));
}

} // namespace

struct FontCompaction::State {
    std::vector<Job> jobs;
    std::jthread thread;
};

FontCompaction::FontCompaction(QPDF& pdf) : m_pdf(pdf), m_state(std::make_unique<State>())
{
    std::map<QPDFObjGen, std::size_t> byProgram;
    for (QPDFObjectHandle descriptor : pdf.getAllObjects()) {
        if (!descriptor.isDictionary())
            continue;
        QPDFObjectHandle file = descriptor.getKey("/FontFile");
        if (!file.isStream() || descriptor.hasKey("/FontFile2") || descriptor.hasKey("/FontFile3"))
            continue;
        const auto known = byProgram.find(file.getObjGen());
        if (known != byProgram.end()) {
            m_state->jobs[known->second].descriptors.push_back(descriptor);
            continue;
        }
        Job job;
        job.program = file.getObjGen();
        job.descriptors.push_back(descriptor);
        QPDFObjectHandle dict = file.getDict();
        if (dict.getKey("/Filter").isNull() || isFlateOnly(dict)) {
            // The bytes as stored (decrypted): the thread decodes them.
            const std::shared_ptr<Buffer> raw = file.getRawStreamData();
            if (raw->getSize() > MaxProgram)
                continue;
            job.data.assign(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
            job.deflated = !dict.getKey("/Filter").isNull();
        } else {
            // Other filters, rare for fonts: decoded here by the library.
            DecodedData program = decodeCounted(file, MaxProgram);
            if (!program.readable || program.tooLarge)
                continue;
            job.data = std::move(program.data);
        }
        byProgram.emplace(job.program, m_state->jobs.size());
        m_state->jobs.push_back(std::move(job));
    }
    if (!m_state->jobs.empty())
        m_state->thread =
            std::jthread([&jobs = m_state->jobs](std::stop_token stop) { rewrite(stop, jobs); });
}

FontCompaction::~FontCompaction() = default; // the jthread asks to stop and joins

void FontCompaction::install()
{
    if (m_state->thread.joinable())
        m_state->thread.join();
    for (Job& job : m_state->jobs) {
        countDecoded(job.decoded);
        if (!job.done)
            continue;
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&m_pdf);
        stream.replaceStreamData(job.result, QPDFObjectHandle::newName("/FlateDecode"),
                                 QPDFObjectHandle::newNull());
        stream.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1C"));
        for (QPDFObjectHandle& descriptor : job.descriptors) {
            // Only where the program is still the one read.
            if (descriptor.getKey("/FontFile").getObjGen() != job.program)
                continue;
            descriptor.removeKey("/FontFile");
            descriptor.replaceKey("/FontFile3", stream);
        }
        std::string().swap(job.result);
    }
}

} // namespace cpdf
