#include "output_file.h"

#include "refusal.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace cpdf
{

namespace
{

// Fixed storage: read from a signal handler, which may not allocate.
char cleanupPath[4096];

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace

void refuseWrite(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        throw Refusal("There is no room for the output file on the disk.");
    case EROFS:
        throw Refusal("The output folder is on a read-only disk.");
    case EACCES:
    case EPERM:
        throw Refusal("The output folder cannot be written to: permission denied.");
    case EIO:
        throw Refusal("The output file could not be written: input/output error.");
    default:
        throw Refusal(std::string("The output file could not be written: ") +
                      std::strerror(error) + ".");
    }
}

// Buffers the writer's many small pieces and keeps the first failed write's
// error. It never throws: the writer calls it from destructors too.
class OutputFile::FilePipeline : public Pipeline
{
public:
    explicit FilePipeline(int fd) : Pipeline("output file", nullptr), m_fd(fd)
    {
        m_buffer.reserve(Capacity);
    }
    void write(unsigned char const* data, std::size_t length) override
    {
        if (m_error != 0)
            return;
        if (m_buffer.size() + length > Capacity)
            flush();
        if (length >= Capacity)
            writeAll(data, length);
        else
            m_buffer.insert(m_buffer.end(), data, data + length);
    }
    void finish() override { flush(); }
    int error() const { return m_error; }

private:
    static constexpr std::size_t Capacity = std::size_t(1) << 20;

    void flush()
    {
        writeAll(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
    void writeAll(unsigned char const* data, std::size_t length)
    {
        while (length > 0 && m_error == 0) {
            const ssize_t written = ::write(m_fd, data, length);
            if (written < 0) {
                if (errno != EINTR)
                    m_error = errno;
                continue;
            }
            data += written;
            length -= std::size_t(written);
        }
    }

    int m_fd;
    int m_error = 0;
    std::vector<unsigned char> m_buffer;
};

OutputFile::OutputFile(std::string path, const struct stat& input)
    : m_path(std::move(path)), m_folder(folderOf(m_path)), m_mode(input.st_mode & 0777)
{
    struct stat existing;
    if (::stat(m_path.c_str(), &existing) == 0) {
        if (existing.st_dev == input.st_dev && existing.st_ino == input.st_ino)
            throw Refusal("The output file is the input file; refusing to overwrite the input.");
        if (S_ISDIR(existing.st_mode))
            throw Refusal("The output path is a folder, not a file name.");
        if (!S_ISREG(existing.st_mode))
            throw Refusal("The output path names a device, pipe or socket, not a file; "
                          "it is left as it is.");
    }
    struct stat folder;
    if (::stat(m_folder.c_str(), &folder) != 0) {
        if (errno == EACCES)
            throw Refusal("The output folder cannot be accessed: permission denied.");
        throw Refusal("The output folder does not exist.");
    }
    if (!S_ISDIR(folder.st_mode))
        throw Refusal("The output folder does not exist.");
}

OutputFile::~OutputFile()
{
    delete m_pipeline;
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty() && !m_committed)
        ::unlink(m_temporary.c_str());
    cleanupPath[0] = '\0';
}

void OutputFile::open()
{
    std::string name = m_folder + "/.cpdf-" + std::to_string(::getpid()) + "-XXXXXX.tmp";
    // A stop signal between making the file and recording its name would
    // leave the file behind: signals wait until both are done.
    sigset_t stops;
    sigset_t previous;
    sigemptyset(&stops);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGXCPU})
        sigaddset(&stops, signal);
    ::sigprocmask(SIG_BLOCK, &stops, &previous);
    m_fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    const int error = errno;
    if (m_fd >= 0 && name.size() < sizeof cleanupPath)
        std::memcpy(cleanupPath, name.c_str(), name.size() + 1);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (m_fd < 0)
        refuseWrite(error);
    m_temporary = name;
    m_pipeline = new FilePipeline(m_fd);
}

Pipeline& OutputFile::pipeline()
{
    return *m_pipeline;
}

void OutputFile::commit()
{
    m_pipeline->finish();
    if (m_pipeline->error() != 0)
        refuseWrite(m_pipeline->error());
    // Never wider than the input, whatever the umask.
    if (::fchmod(m_fd, m_mode) != 0 || ::fsync(m_fd) != 0)
        refuseWrite(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        refuseWrite(errno);
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        const int error = errno;
        struct stat existing;
        if ((error == EACCES || error == EPERM) && ::lstat(m_path.c_str(), &existing) == 0)
            throw Refusal("The existing output file cannot be replaced: permission denied.");
        if (error == EISDIR)
            throw Refusal("The output path is a folder, not a file name.");
        refuseWrite(error);
    }
    m_committed = true;
}

const char* temporaryFileForCleanup()
{
    return cleanupPath;
}

} // namespace cpdf
