#include "compact_fonts.h"

#include "cff_font.h"
#include "decode_budget.h"
#include "flate_data.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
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
// Font program bytes, as stored, below which the writing rewrites the fonts
// itself: about a quarter of a millisecond of work.
constexpr std::size_t ThreadedBytes = std::size_t(24) << 10;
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
    QPDFObjGen compact; // its stream in the copy
};

// Flate (zlib) compressing and decompressing of whole buffers: libdeflate
// does both in a fraction of zlib's time, and the fonts' rewrite is mostly
// spent on them. One of each per thread.
class Deflate
{
public:
    Deflate() : m_compressor(libdeflate_alloc_compressor(CompressionLevel)) {}
    ~Deflate() { libdeflate_free_compressor(m_compressor); }
    Deflate(const Deflate&) = delete;
    Deflate& operator=(const Deflate&) = delete;

    // False when memory ran out for it.
    bool ready() const { return m_compressor != nullptr; }

    // Decoded data of at most limit bytes, valid until the next call; false
    // when damaged or larger.
    bool inflate(const std::string& in, std::string_view& out, std::size_t limit)
    {
        return m_inflater.inflate(in, out, limit) == Inflater::Result::Done;
    }

    bool deflate(const std::string& in, std::string& out)
    {
        out.resize(libdeflate_zlib_compress_bound(m_compressor, in.size()));
        const std::size_t size =
            libdeflate_zlib_compress(m_compressor, in.data(), in.size(), out.data(), out.size());
        out.resize(size);
        return size != 0;
    }

private:
    // Compact font data compresses little: the fastest level gives copies
    // within 0.2 % of the default one.
    static constexpr int CompressionLevel = 1;
    libdeflate_compressor* m_compressor;
    Inflater m_inflater;
};

// What one thread needs to rewrite fonts: its coder, its share of the
// limits.
struct Rewriter {
    Deflate zlib;
    long budget = OperatorBudget;
    std::size_t decodedInAll = 0;
    bool working = zlib.ready();
};

} // namespace

struct FontCompaction::State {
    std::vector<Job> jobs;
    // The next job a thread looks at.
    std::atomic<std::size_t> next{0};
    // Which jobs a thread has taken: the writing takes a job it reaches
    // before any thread did.
    std::unique_ptr<std::atomic<bool>[]> taken;
    // Which jobs have ended; guarded by the mutex.
    std::vector<bool> ended;
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> lateFailure{false};
    std::vector<std::jthread> threads;
    // The writing thread's own, made when it first takes a job.
    std::unique_ptr<Rewriter> writing;

    void end(std::size_t job)
    {
        {
            const std::lock_guard lock(mutex);
            ended[job] = true;
        }
        changed.notify_all();
    }
    void waitFor(std::size_t job)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return bool(ended[job]); });
    }
    void join()
    {
        for (std::jthread& thread : threads) {
            if (thread.joinable())
                thread.join();
        }
    }
};

namespace
{

// Rewrites one job's font; one given up on stays as it was.
void rewriteJob(Job& job, Rewriter& rewriter, bool stopping)
{
    rewriter.working = rewriter.working && !stopping && rewriter.decodedInAll <= MaxPrograms;
    try {
        std::string_view program;
        if (rewriter.working && job.deflated &&
            rewriter.zlib.inflate(job.data, program, MaxProgram)) {
            job.decoded = program.size();
            rewriter.decodedInAll += program.size();
        } else if (rewriter.working && !job.deflated) {
            program = job.data;
        }
        if (!program.empty()) {
            const std::optional<std::string> cff = compactType1Font(program, rewriter.budget);
            job.done = cff && rewriter.zlib.deflate(*cff, job.result);
        }
    } catch (const std::bad_alloc&) {
        rewriter.working = false; // the fonts left stay as they are
    } catch (...) {
        job.done = false; // this font stays as it is
    }
    std::string().swap(job.data);
}

// Takes jobs until none is left.
void rewrite(std::stop_token stop, FontCompaction::State& state)
{
    Rewriter rewriter;
    for (std::size_t index = state.next++; index < state.jobs.size(); index = state.next++) {
        if (state.taken[index].exchange(true))
            continue;
        rewriteJob(state.jobs[index], rewriter, stop.stop_requested());
        state.end(index);
    }
}

// The compact program's data, when the writing reaches it.
class CompactProgram : public QPDFObjectHandle::StreamDataProvider
{
public:
    CompactProgram(std::shared_ptr<FontCompaction::State> state, std::size_t job)
        : m_state(std::move(state)), m_job(job)
    {
    }
    void provideStreamData(QPDFObjGen const&, Pipeline* out) override
    {
        // A font no thread has taken yet is rewritten here: the writing
        // would only wait for it.
        if (!m_state->taken[m_job].exchange(true)) {
            if (!m_state->writing)
                m_state->writing = std::make_unique<Rewriter>();
            rewriteJob(m_state->jobs[m_job], *m_state->writing, false);
            m_state->end(m_job);
        }
        m_state->waitFor(m_job);
        const Job& job = m_state->jobs[m_job];
        if (job.done)
            out->write(reinterpret_cast<const unsigned char*>(job.result.data()),
                       job.result.size());
        else
            m_state->lateFailure = true;
        out->finish();
    }

private:
    std::shared_ptr<FontCompaction::State> m_state;
    std::size_t m_job;
};

// The descriptors of the fonts the pages and the forms they draw name,
// found without reading the rest of the file, so that the threads start at
// once. Fonts named only elsewhere (appearance streams, say) stay as they are.
std::vector<QPDFObjectHandle> descriptorsOfPages(QPDF& pdf)
{
    std::vector<QPDFObjectHandle> found;
    std::set<QPDFObjGen> seen;
    std::vector<QPDFObjectHandle> scopes;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
        scopes.push_back(page.getAttribute("/Resources", false));
    while (!scopes.empty()) {
        QPDFObjectHandle resources = scopes.back();
        scopes.pop_back();
        if (!resources.isDictionary() ||
            (resources.isIndirect() && !seen.insert(resources.getObjGen()).second))
            continue;
        QPDFObjectHandle fonts = resources.getKey("/Font");
        if (fonts.isDictionary()) {
            for (auto& [name, font] : fonts.ditems()) {
                if (!font.isDictionary() ||
                    (font.isIndirect() && !seen.insert(font.getObjGen()).second))
                    continue;
                QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
                if (descriptor.isDictionary())
                    found.push_back(descriptor);
            }
        }
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (xobjects.isDictionary()) {
            for (auto& [name, xobject] : xobjects.ditems()) {
                if (!xobject.isStream() || !seen.insert(xobject.getObjGen()).second)
                    continue;
                QPDFObjectHandle dict = xobject.getDict();
                if (dict.getKey("/Subtype").isNameAndEquals("/Form"))
                    scopes.push_back(dict.getKey("/Resources"));
            }
        }
    }
    return found;
}

} // namespace

FontCompaction::FontCompaction(QPDF& pdf) : m_pdf(pdf), m_state(std::make_shared<State>())
{
    std::map<QPDFObjGen, std::size_t> byProgram;
    for (QPDFObjectHandle descriptor : descriptorsOfPages(pdf)) {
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
    m_state->ended.assign(m_state->jobs.size(), false);
    m_state->taken = std::make_unique<std::atomic<bool>[]>(m_state->jobs.size());
    // Two threads where the machine has two cores (on one they would only
    // take turns with the writing): the rewrite is most of the work for
    // typeset documents, and the writing waits for it. None more than there
    // are fonts, and none for a few small fonts: from its
    // first thread on, a process pays for locking and atomic reference
    // counts in all it does (the library's object handles, malloc), more
    // than the writing takes to rewrite those itself when it reaches them.
    std::size_t stored = 0;
    for (const Job& job : m_state->jobs)
        stored += job.data.size();
    const std::size_t threads =
        stored < ThreadedBytes
            ? 0
            : std::min<std::size_t>(m_state->jobs.size(),
                                    std::thread::hardware_concurrency() > 1 ? 2 : 0);
    for (std::size_t i = 0; i < threads; ++i)
        m_state->threads.emplace_back(
            [&state = *m_state](std::stop_token stop) { rewrite(stop, state); });
}

FontCompaction::~FontCompaction()
{
    // The threads end before what they work on goes.
    for (std::jthread& thread : m_state->threads)
        thread.request_stop();
    m_state->join();
}

void FontCompaction::install()
{
    for (std::size_t index = 0; index < m_state->jobs.size(); ++index) {
        Job& job = m_state->jobs[index];
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&m_pdf);
        stream.replaceStreamData(std::make_shared<CompactProgram>(m_state, index),
                                 QPDFObjectHandle::newName("/FlateDecode"),
                                 QPDFObjectHandle::newNull());
        stream.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1C"));
        job.compact = stream.getObjGen();
        for (QPDFObjectHandle& descriptor : job.descriptors) {
            // Only where the program is still the one read.
            if (descriptor.getKey("/FontFile").getObjGen() != job.program)
                continue;
            descriptor.removeKey("/FontFile");
            descriptor.replaceKey("/FontFile3", stream);
        }
    }
}

bool FontCompaction::retryNeeded() const
{
    return m_state->lateFailure;
}

void FontCompaction::restoreFailed()
{
    m_state->join();
    for (Job& job : m_state->jobs) {
        if (job.done)
            continue;
        for (QPDFObjectHandle& descriptor : job.descriptors) {
            if (descriptor.getKey("/FontFile3").getObjGen() != job.compact)
                continue;
            descriptor.removeKey("/FontFile3");
            descriptor.replaceKey("/FontFile", m_pdf.getObject(job.program));
        }
    }
    m_state->lateFailure = false;
}

void FontCompaction::countDecoding()
{
    m_state->join();
    for (const Job& job : m_state->jobs)
        countDecoded(job.decoded);
}

} // namespace cpdf
