// cpdf -draft [--password-fd N] [--allow-restricted] [--show-scanned-text] IN -o OUT:
// writes a copy of IN without its raster images to OUT. On failure: one line
// on stderr naming the reason, an exit code for its kind (exit_codes.h), and
// no OUT.
#include "compact_fonts.h"
#include "copy_check.h"
#include "draft.h"
#include "image_only_pages.h"
#include "invocation.h"
#include "library_reason.h"
#include "limits.h"
#include "output_file.h"
#include "password_input.h"
#include "protection.h"
#include "refusal.h"
#include "scanned_text.h"
#include "undrawn_pictures.h"
#include "write_options.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using cpdf::oneLine;
using cpdf::reasonOf;

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// A PDF header may stand anywhere in the first 1024 bytes.
constexpr std::size_t HeaderWindow = 1024;

// Allocates nothing and is safe in a signal handler: also for the last words
// when memory ran out or the time limit struck.
void writeError(const char* data, std::size_t left)
{
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0)
            return;
        data += written;
        left -= std::size_t(written);
    }
}

void say(std::string_view line)
{
    std::string text(line);
    text += '\n';
    writeError(text.data(), text.size());
}

[[noreturn]] void refuseInput(int error)
{
    switch (error) {
    case ENOENT:
        throw cpdf::Refusal("The input file does not exist.");
    case ENOTDIR:
        throw cpdf::Refusal("The input file does not exist (a part of its path is not a folder).");
    case EACCES:
    case EPERM:
        throw cpdf::Refusal("The input file cannot be accessed: permission denied.");
    case ELOOP:
        throw cpdf::Refusal("The input file has a path with too many symbolic links.");
    case ENAMETOOLONG:
        throw cpdf::Refusal("The input file has a name that is too long.");
    case EIO:
        throw cpdf::Refusal("The input file could not be read: input/output error.");
    default:
        throw cpdf::Refusal(std::string("The input file could not be read: ") +
                            std::strerror(error) + ".");
    }
}

// Whether most of a large file is holes, space never written: a file made
// with truncate or seek, not a document. The library would read gigabytes of
// zeros looking for objects. Files written whole have no holes, whatever
// their size.
bool mostlyHoles(int fd, off_t size)
{
    constexpr off_t Large = off_t(64) << 20;
    if (size < Large)
        return false;
    off_t data = 0;
    off_t at = 0;
    // A bound on the extents looked at, so that the look stays short. A
    // written file is one piece or a few; one in countless pieces is judged
    // by the part looked at.
    constexpr int MaxExtents = 100000;
    int extents = 0;
    for (; at < size && extents < MaxExtents; ++extents) {
        const off_t dataStart = ::lseek(fd, at, SEEK_DATA);
        if (dataStart < 0)
            break; // no data after at (ENXIO), or holes not told apart
        const off_t holeStart = ::lseek(fd, dataStart, SEEK_HOLE);
        if (holeStart < 0)
            return false;
        data += holeStart - dataStart;
        at = holeStart;
    }
    if (extents == MaxExtents)
        return data < at / 2;
    if (at < size && ::lseek(fd, at, SEEK_DATA) >= 0)
        return false;
    return data < size / 2;
}

// Opens IN for reading. A pipe or device is never read: it could block or
// never end. headerOffset: where "%PDF-" starts.
FILE* openInput(const std::string& path, struct stat& status, off_t& headerOffset)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        refuseInput(errno);
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        refuseInput(error);
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(fd);
        throw cpdf::Refusal("The input is a folder, not a PDF file.");
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        throw cpdf::Refusal("The input is not a regular file.");
    }
    if (status.st_size == 0) {
        ::close(fd);
        throw cpdf::Refusal("The input file is empty (0 bytes).");
    }
    char head[HeaderWindow];
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    if (got < 0) {
        const int error = errno;
        ::close(fd);
        refuseInput(error);
    }
    const std::size_t header = std::string_view(head, std::size_t(got)).find("%PDF-");
    if (header == std::string_view::npos) {
        ::close(fd);
        throw cpdf::Refusal("The input file is not a PDF file.");
    }
    headerOffset = off_t(header);
    if (mostlyHoles(fd, status.st_size)) {
        ::close(fd);
        throw cpdf::Refusal("The input file is mostly empty space that was never written (a "
                            "sparse file), not a PDF document.");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        refuseInput(error);
    }
    return file;
}

// The /Size entry of the dictionary that starts the text (a trailer's or a
// cross-reference stream's), at the top level of that dictionary only; 0
// when there is none.
std::size_t sizeEntry(std::string_view text)
{
    Buffer buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())), text.size());
    auto input = std::make_shared<BufferInputSource>("trailer", &buffer, false);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    static const std::string context;
    int depth = 0;
    bool sizeNext = false;
    for (int tokens = 0; tokens < 4096; ++tokens) {
        const QPDFTokenizer::Token token = tokenizer.readToken(input, context, true);
        switch (token.getType()) {
        case QPDFTokenizer::tt_eof:
        case QPDFTokenizer::tt_bad:
            return 0;
        case QPDFTokenizer::tt_dict_open:
        case QPDFTokenizer::tt_array_open:
            ++depth;
            break;
        case QPDFTokenizer::tt_dict_close:
        case QPDFTokenizer::tt_array_close:
            if (--depth <= 0)
                return 0;
            break;
        case QPDFTokenizer::tt_integer:
            if (sizeNext)
                return std::size_t(std::max<long long>(0, std::atoll(token.getValue().c_str())));
            break;
        case QPDFTokenizer::tt_word:
            // Words may stand before the dictionary ("trailer", "obj"),
            // not inside it.
            if (depth > 0)
                return 0;
            break;
        default:
            break;
        }
        sizeNext = depth == 1 && token.getType() == QPDFTokenizer::tt_name &&
                   token.getValue() == "/Size";
    }
    return 0;
}

std::string readAt(int fd, off_t offset, std::size_t length)
{
    std::string text(length, '\0');
    const ssize_t got = ::pread(fd, text.data(), length, offset);
    text.resize(got > 0 ? std::size_t(got) : 0);
    return text;
}

// The object count the file declares: /Size of the trailer or
// cross-reference stream that startxref points to, read from the
// cross-reference data alone before the library builds its table, which for
// millions of entries takes long. 0 when not found.
std::size_t declaredObjectCount(FILE* file, off_t fileSize, off_t headerOffset)
{
    const int fd = ::fileno(file);
    constexpr std::size_t Window = 4096;
    const off_t tailStart = fileSize > off_t(Window) ? fileSize - off_t(Window) : 0;
    const std::string tail = readAt(fd, tailStart, Window);
    const std::size_t startxref = tail.rfind("startxref");
    if (startxref == std::string::npos)
        return 0;
    const long long offset = std::atoll(tail.c_str() + startxref + 9);
    // Offsets count from the header, which may follow other bytes.
    for (const off_t at : {off_t(offset) + headerOffset, off_t(offset)}) {
        if (offset <= 0 || at >= fileSize)
            continue;
        std::string section = readAt(fd, at, Window);
        const std::size_t start = section.find_first_not_of(" \t\r\n\f");
        if (start == std::string::npos)
            continue;
        if (section.compare(start, 4, "xref") == 0) {
            // A table: its trailer stands just before startxref.
            const std::size_t trailer = tail.rfind("trailer", startxref);
            return trailer == std::string::npos
                       ? 0
                       : sizeEntry(std::string_view(tail).substr(trailer, startxref - trailer));
        }
        if (section[start] >= '0' && section[start] <= '9')
            return sizeEntry(std::string_view(section).substr(start));
    }
    return 0;
}

[[noreturn]] void refuseObjectCount()
{
    throw cpdf::Refusal("The PDF has more than " + std::to_string(cpdf::limits::objects) +
                        " objects, more than the tool accepts.");
}

// IN read whole when it is small enough: the library then finds each object
// without a system call. Kept as long as the process runs.
std::string inputContents;
bool inputInMemory = false;

void readInput(FILE* file, off_t size)
{
    constexpr off_t Largest = off_t(64) << 20;
    if (size <= 0 || size > Largest)
        return;
    inputContents.resize(std::size_t(size));
    std::size_t done = 0;
    while (done < inputContents.size()) {
        const ssize_t got = ::pread(::fileno(file), inputContents.data() + done,
                                    inputContents.size() - done, off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            refuseInput(errno);
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    inputContents.resize(done);
    inputInMemory = true;
}

// Opens IN with the password; false when the password does not open it.
bool tryOpen(QPDF& pdf, const std::string& path, FILE* file, const std::string& password)
{
    FILE* own = nullptr;
    if (!inputInMemory) {
        // Each try reads through a descriptor of its own; the library closes it.
        const int fd = ::dup(::fileno(file));
        own = fd < 0 ? nullptr : ::fdopen(fd, "rb");
        if (own == nullptr) {
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            refuseInput(error);
        }
    }
    pdf.setSuppressWarnings(true);
    try {
        if (own != nullptr)
            pdf.processFile(path.c_str(), own, true, password.c_str());
        else
            pdf.processMemoryFile(path.c_str(), inputContents.data(), inputContents.size(),
                                  password.c_str());
    } catch (const QPDFExc& e) {
        switch (e.getErrorCode()) {
        case qpdf_e_password:
            return false;
        case qpdf_e_unsupported:
            throw cpdf::Refusal("The input PDF uses a feature the tool cannot read (" +
                                oneLine(e.getMessageDetail()) + ").");
        case qpdf_e_system:
            throw cpdf::Refusal("The input file could not be read (" +
                                oneLine(e.getMessageDetail()) + ").");
        default:
            throw cpdf::Refusal("The input PDF is damaged and could not be repaired (" +
                                oneLine(e.getMessageDetail()) + ").");
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // Some encryption faults arrive as plain errors.
        const std::string what = e.what();
        if (what.find("password") != std::string::npos)
            return false;
        if (what.find("encrypt") != std::string::npos)
            throw cpdf::Refusal("The input PDF is encrypted in a way the tool cannot open (" +
                                oneLine(what) + ").");
        throw cpdf::Refusal("The input PDF is damaged and could not be repaired (" + oneLine(what) +
                            ").");
    }
    return true;
}

// Opens IN with each password to try in turn. usedPassword: the one that
// opened it. Takes the file.
std::unique_ptr<QPDF> openPdf(const std::string& path, FILE* file, off_t headerOffset,
                              const cpdf::Access& access, std::string& usedPassword)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> input(file, std::fclose);
    struct stat status;
    const bool known = ::fstat(::fileno(file), &status) == 0;
    if (known &&
        declaredObjectCount(file, status.st_size, headerOffset) > cpdf::limits::objects + 1)
        refuseObjectCount();
    if (known)
        readInput(file, status.st_size);
    for (const std::string& password : cpdf::passwordsToTry(access)) {
        auto pdf = std::make_unique<QPDF>();
        if (!tryOpen(*pdf, path, file, password))
            continue;
        // A file may declare few objects and hold many.
        if (pdf->getXRefTable().size() > cpdf::limits::objects)
            refuseObjectCount();
        cpdf::checkRestrictions(*pdf, access, password);
        usedPassword = password;
        return pdf;
    }
    cpdf::refusePassword(access);
}

void checkPages(QPDF& pdf)
{
    std::size_t pages = 0;
    try {
        cpdf::checkPages(pdf);
        pages = QPDFPageDocumentHelper(pdf).getAllPages().size();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw cpdf::Refusal("The input PDF's page list is damaged (" + reasonOf(e) + ").");
    }
    if (pages == 0)
        throw cpdf::Refusal("The input PDF has no readable pages.");
}

void writeOnce(QPDF& pdf, cpdf::OutputFile& output)
{
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&output.pipeline());
    cpdf::configureWriter(writer, pdf);
    try {
        writer.write();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw cpdf::Refusal("The PDF could not be processed: " + reasonOf(e) + ".");
    }
}

void writePdf(QPDF& pdf, cpdf::OutputFile& output, const std::string& password,
              cpdf::FontCompaction& fonts)
{
    const cpdf::Protection protection = cpdf::protectionOf(pdf);
    output.open();
    writeOnce(pdf, output);
    if (fonts.retryNeeded()) {
        // A font the rewrite gave up on after the writing named it compact:
        // written again with that font as it was.
        fonts.restoreFailed();
        output.restart();
        writeOnce(pdf, output);
    }
    fonts.countDecoding();
    cpdf::checkCopy(output.finish(), pdf, password, protection);
    output.commit();
}

// The pages that showed only pictures, on stdout once OUT is written.
void tellImageOnlyPages(const cpdf::ImageOnlyPages& found)
{
    const std::string line = cpdf::imageOnlyLine(found);
    if (line.empty())
        return;
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

int run(const std::string& inputPath, const std::string& outputPath, const cpdf::Access& access,
        bool showScannedText)
{
    struct stat input;
    off_t headerOffset = 0;
    FILE* file = openInput(inputPath, input, headerOffset);
    cpdf::OutputFile output(outputPath, input);
    std::string password;
    std::unique_ptr<QPDF> opened = openPdf(inputPath, file, headerOffset, access, password);
    QPDF& pdf = *opened;
    checkPages(pdf);
    // Font programs rewritten on a thread of their own meanwhile.
    cpdf::FontCompaction fonts(pdf);
    cpdf::ImageOnlyPages imageOnly;
    try {
        // Read before the pictures go.
        imageOnly = cpdf::findImageOnlyPages(pdf, showScannedText);
        // Undrawn pictures first: the drafting then adds the streams it
        // rewrites and the originals it reads them from, which need no look.
        cpdf::removeUndrawnPictures(pdf);
        cpdf::prepareDraft(pdf);
        if (showScannedText)
            cpdf::showScannedText(pdf, imageOnly);
        fonts.install();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw cpdf::Refusal("The PDF could not be processed: " + reasonOf(e) + ".");
    }
    writePdf(pdf, output, password, fonts);
    cpdf::forgetPassword(password);
    tellImageOnlyPages(imageOnly);
    // The process ends now and the system takes its memory back whole:
    // freeing the document object by object would only cost time.
    static QPDF* const leftToExit = opened.release();
    (void)leftToExit;
    return 0;
}

// The same words the program uses when it sees a tool run out of memory.
const char memoryReason[] = "The file is too large for the memory available.\n";

// Reached when an error arises where no exception can pass, mostly memory
// running out.
[[noreturn]] void onTerminate()
{
    static const char internal[] = "The PDF could not be processed: the tool met an internal "
                                   "error.\n";
    cpdf::removeTemporaryFile();
    bool memory = false;
    try {
        if (std::current_exception())
            std::rethrow_exception(std::current_exception());
    } catch (const std::bad_alloc&) {
        memory = true;
    } catch (...) {
    }
    if (memory)
        writeError(memoryReason, sizeof memoryReason - 1);
    else
        writeError(internal, sizeof internal - 1);
    ::_exit(ExitFailure);
}

[[noreturn]] void onCpuLimit(int)
{
    static const char reason[] = "The PDF takes more processing time than the tool allows; "
                                 "it may be damaged or crafted to never finish.\n";
    cpdf::removeTemporaryFile();
    writeError(reason, sizeof reason - 1);
    ::_exit(ExitFailure);
}

// Asked to stop (the program that started it ended, a logout, Ctrl+C): the
// unfinished file goes, and the tool ends as the signal would have ended it.
void onStopSignal(int signal)
{
    cpdf::removeTemporaryFile();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Backstops for whatever the specific limits miss; a lower limit already in
// force stays.
void limitSelf()
{
    const auto lower = [](int resource, rlim_t value) {
        struct rlimit current;
        if (::getrlimit(resource, &current) != 0)
            return;
        if (current.rlim_cur == RLIM_INFINITY || current.rlim_cur > value) {
            current.rlim_cur = value;
            ::setrlimit(resource, &current);
        }
    };
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The sanitizers reserve terabytes of address space of their own.
    lower(RLIMIT_AS, cpdf::limits::addressSpace);
#endif
    lower(RLIMIT_CPU, cpdf::limits::cpuSeconds);
    // At the hard limit the kernel kills without a word: the soft one, whose
    // signal the handler below answers, comes a second before it.
    struct rlimit cpu;
    if (::getrlimit(RLIMIT_CPU, &cpu) == 0 && cpu.rlim_max != RLIM_INFINITY &&
        cpu.rlim_max >= 2 && (cpu.rlim_cur == RLIM_INFINITY || cpu.rlim_cur > cpu.rlim_max - 1)) {
        cpu.rlim_cur = cpu.rlim_max - 1;
        ::setrlimit(RLIMIT_CPU, &cpu);
    }
    std::signal(SIGXCPU, onCpuLimit);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        std::signal(signal, onStopSignal);
    std::set_terminate(onTerminate);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::optional<cpdf::Invocation> invocation = cpdf::parseInvocation(argc, argv);
    if (!invocation) {
        say(cpdf::usageLine);
        return ExitUsage;
    }
    limitSelf();
    try {
        cpdf::Access access;
        access.allowRestricted = invocation->allowRestricted;
        if (invocation->passwordFd >= 0)
            access.password = cpdf::readPassword(invocation->passwordFd);
        return run(invocation->input, invocation->output, access, invocation->showScannedText);
    } catch (const cpdf::Refusal& refusal) {
        say(refusal.what());
        return refusal.exitCode();
    } catch (const std::bad_alloc&) {
        say(std::string_view(memoryReason, sizeof memoryReason - 2));
    } catch (const std::exception& e) {
        say("The PDF could not be processed: " + reasonOf(e) + ".");
    } catch (...) {
        say("The PDF could not be processed.");
    }
    return ExitFailure;
}
