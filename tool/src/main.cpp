// cpdf -draft IN -o OUT: writes a copy of IN without its raster images to OUT.
// On failure: one line on stderr naming the reason, exit 1, and no OUT.
#include "draft.h"
#include "limits.h"
#include "output_file.h"
#include "refusal.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// A PDF header may stand anywhere in the first 1024 bytes.
constexpr std::size_t HeaderWindow = 1024;

void say(std::string_view line)
{
    std::string text(line);
    text += '\n';
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0)
            return;
        data += written;
        left -= std::size_t(written);
    }
}

// The library's messages may span lines and name offsets: one line, plainly.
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

// The library's own words without the file name, object number and offset
// it puts before them.
std::string reasonOf(const std::exception& e)
{
    if (const auto* qpdfError = dynamic_cast<const QPDFExc*>(&e))
        return oneLine(qpdfError->getMessageDetail());
    return oneLine(e.what());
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

// Opens IN for reading. A pipe or device is never read: it could block or
// never end.
FILE* openInput(const std::string& path, struct stat& status)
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
    if (std::string_view(head, std::size_t(got)).find("%PDF-") == std::string_view::npos) {
        ::close(fd);
        throw cpdf::Refusal("The input file is not a PDF file.");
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

std::size_t largestSizeEntry(std::string_view text)
{
    std::size_t largest = 0;
    for (std::size_t at = text.find("/Size"); at != std::string_view::npos;
         at = text.find("/Size", at + 1)) {
        std::size_t i = at + 5;
        while (i < text.size() && std::strchr(" \t\r\n\f", text[i]) != nullptr && text[i] != 0)
            ++i;
        std::size_t value = 0;
        int digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 18; ++i, ++digits)
            value = value * 10 + std::size_t(text[i] - '0');
        largest = std::max(largest, value);
    }
    return largest;
}

// The object count the file declares: /Size in its last trailer or
// cross-reference stream. Read before the library builds its table, which
// for millions of entries takes long. 0 when not found.
std::size_t declaredObjectCount(FILE* file, off_t fileSize)
{
    const int fd = ::fileno(file);
    char buffer[4096];
    const off_t tailStart = fileSize > off_t(sizeof buffer) ? fileSize - off_t(sizeof buffer) : 0;
    const ssize_t tailLength = ::pread(fd, buffer, sizeof buffer, tailStart);
    if (tailLength <= 0)
        return 0;
    const std::string tail(buffer, std::size_t(tailLength));
    std::size_t declared = largestSizeEntry(tail);
    const std::size_t startxref = tail.rfind("startxref");
    if (startxref != std::string::npos) {
        const long long offset = std::atoll(tail.c_str() + startxref + 9);
        if (offset > 0 && offset < fileSize) {
            const ssize_t length = ::pread(fd, buffer, sizeof buffer, off_t(offset));
            if (length > 0)
                declared = std::max(
                    declared, largestSizeEntry(std::string_view(buffer, std::size_t(length))));
        }
    }
    return declared;
}

[[noreturn]] void refuseObjectCount()
{
    throw cpdf::Refusal("The PDF has more than " + std::to_string(cpdf::limits::objects) +
                        " objects, more than the tool accepts.");
}

void openPdf(QPDF& pdf, const std::string& path, FILE* file)
{
    struct stat status;
    if (::fstat(::fileno(file), &status) == 0 &&
        declaredObjectCount(file, status.st_size) > cpdf::limits::objects + 1) {
        std::fclose(file);
        refuseObjectCount();
    }
    pdf.setSuppressWarnings(true);
    try {
        pdf.processFile(path.c_str(), file, true, "");
    } catch (const QPDFExc& e) {
        switch (e.getErrorCode()) {
        case qpdf_e_password:
            throw cpdf::Refusal("The input PDF is protected by a password.");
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
            throw cpdf::Refusal("The input PDF is protected by a password.");
        if (what.find("encrypt") != std::string::npos)
            throw cpdf::Refusal("The input PDF is encrypted in a way the tool cannot open (" +
                                oneLine(what) + ").");
        throw cpdf::Refusal("The input PDF is damaged and could not be repaired (" + oneLine(what) +
                            ").");
    }
    // A file may declare few objects and hold many.
    if (pdf.getXRefTable().size() > cpdf::limits::objects)
        refuseObjectCount();
    if (pdf.isEncrypted() && !pdf.allowModifyOther())
        throw cpdf::Refusal("The input PDF is encrypted and its permissions do not allow changes.");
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

void writePdf(QPDF& pdf, cpdf::OutputFile& output)
{
    output.open();
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&output.pipeline());
    // As in the original: its object streams, its encryption and permissions.
    writer.setObjectStreamMode(qpdf_o_preserve);
    writer.setPreserveEncryption(true);
    // Streams are copied as they are, never decoded; new ones are compressed.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(true);
    try {
        writer.write();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw cpdf::Refusal("The PDF could not be processed: " + reasonOf(e) + ".");
    }
    output.commit();
}

int run(const std::string& inputPath, const std::string& outputPath)
{
    struct stat input;
    FILE* file = openInput(inputPath, input);
    cpdf::OutputFile output(outputPath, input);
    QPDF pdf;
    openPdf(pdf, inputPath, file);
    checkPages(pdf);
    try {
        cpdf::prepareDraft(pdf);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw cpdf::Refusal("The PDF could not be processed: " + reasonOf(e) + ".");
    }
    writePdf(pdf, output);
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
    ::unlink(cpdf::temporaryFileForCleanup());
    bool memory = false;
    try {
        if (std::current_exception())
            std::rethrow_exception(std::current_exception());
    } catch (const std::bad_alloc&) {
        memory = true;
    } catch (...) {
    }
    if (memory)
        ::write(STDERR_FILENO, memoryReason, sizeof memoryReason - 1);
    else
        ::write(STDERR_FILENO, internal, sizeof internal - 1);
    ::_exit(ExitFailure);
}

[[noreturn]] void onCpuLimit(int)
{
    static const char reason[] = "The PDF takes more processing time than the tool allows; "
                                 "it may be damaged or crafted to never finish.\n";
    ::unlink(cpdf::temporaryFileForCleanup());
    ::write(STDERR_FILENO, reason, sizeof reason - 1);
    ::_exit(ExitFailure);
}

// Asked to stop (the program that started it ended, a logout, Ctrl+C): the
// unfinished file goes, and the tool ends as the signal would have ended it.
void onStopSignal(int signal)
{
    ::unlink(cpdf::temporaryFileForCleanup());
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
    lower(RLIMIT_AS, cpdf::limits::addressSpace);
    lower(RLIMIT_CPU, cpdf::limits::cpuSeconds);
    std::signal(SIGXCPU, onCpuLimit);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        std::signal(signal, onStopSignal);
    std::set_terminate(onTerminate);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5 || std::string_view(argv[1]) != "-draft" || std::string_view(argv[3]) != "-o" ||
        argv[2][0] == '\0' || argv[4][0] == '\0') {
        say("usage: cpdf -draft IN -o OUT");
        return ExitUsage;
    }
    limitSelf();
    try {
        return run(argv[2], argv[4]);
    } catch (const cpdf::Refusal& refusal) {
        say(refusal.what());
    } catch (const std::bad_alloc&) {
        say(std::string_view(memoryReason, sizeof memoryReason - 2));
    } catch (const std::exception& e) {
        say("The PDF could not be processed: " + reasonOf(e) + ".");
    } catch (...) {
        say("The PDF could not be processed.");
    }
    return ExitFailure;
}
