#include "output_file.h"

#include "refusal.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace cpdf
{

namespace
{

// Fixed storage: read from a signal handler, which may not allocate.
char cleanupName[256];
volatile int cleanupFolder = -1;

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// This machine's name as it may stand in a file name: a folder shared by
// several machines tells their unfinished files apart by it.
std::string hostToken()
{
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    std::string token(host);
    if (token.size() > 64)
        token.resize(64);
    for (char& c : token)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            c = '_';
    return token;
}

// A name not taken yet in the folder, made exclusively there.
int createTemporary(int folder, std::string& name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, 'x');
        for (char& c : suffix)
            c = letters[random() % (sizeof letters - 1)];
        name = ".cpdf-" + hostToken() + "-" + std::to_string(::getpid()) + "-" + suffix + ".tmp";
        const int fd = ::openat(folder, name.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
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
        throw Refusal(std::string("The output file could not be written: ") + std::strerror(error) +
                      ".");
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
    : m_path(std::move(path)), m_folder(folderOf(m_path)), m_name(nameOf(m_path)),
      m_mode(input.st_mode & 0777)
{
    if (m_name.empty() || m_name == "." || m_name == "..")
        throw Refusal("The output path is a folder, not a file name.");
    m_folderFd = ::open(m_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) {
        if (errno == EACCES)
            throw Refusal("The output folder cannot be accessed: permission denied.");
        throw Refusal("The output folder does not exist.");
    }
    struct stat existing;
    if (::fstatat(m_folderFd, m_name.c_str(), &existing, 0) == 0) {
        if (existing.st_dev == input.st_dev && existing.st_ino == input.st_ino)
            throw Refusal("The output file is the input file; refusing to overwrite the input.");
        if (S_ISDIR(existing.st_mode))
            throw Refusal("The output path is a folder, not a file name.");
        if (!S_ISREG(existing.st_mode))
            throw Refusal("The output path names a device, pipe or socket, not a file; "
                          "it is left as it is.");
    }
}

OutputFile::~OutputFile()
{
    waitForDisk();
    delete m_pipeline;
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty() && !m_committed)
        ::unlinkat(m_folderFd, m_temporary.c_str(), 0);
    cleanupName[0] = '\0';
    cleanupFolder = -1;
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

void OutputFile::open()
{
    std::string name;
    // A stop signal between making the file and recording its name would
    // leave the file behind: signals wait until both are done.
    sigset_t stops;
    sigset_t previous;
    sigemptyset(&stops);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGXCPU})
        sigaddset(&stops, signal);
    ::sigprocmask(SIG_BLOCK, &stops, &previous);
    m_fd = createTemporary(m_folderFd, name);
    const int error = errno;
    if (m_fd >= 0 && name.size() < sizeof cleanupName) {
        std::memcpy(cleanupName, name.c_str(), name.size() + 1);
        cleanupFolder = m_folderFd;
    }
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

void OutputFile::restart()
{
    delete m_pipeline;
    m_pipeline = nullptr;
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
        refuseWrite(errno);
    m_pipeline = new FilePipeline(m_fd);
}

int OutputFile::finish()
{
    m_pipeline->finish();
    if (m_pipeline->error() != 0)
        refuseWrite(m_pipeline->error());
    // Never wider than the input, whatever the umask.
    if (::fchmod(m_fd, m_mode) != 0)
        refuseWrite(errno);
    const int reader = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (reader < 0)
        refuseWrite(errno);
    ::lseek(reader, 0, SEEK_SET);
    const int fd = m_fd;
    m_fd = -1;
    // A file OUT names already is replaced only by a copy on the disk, so
    // that a crash just after the rename cannot leave neither. A new OUT
    // needs no wait: a crash can lose the copy, never a file that was there.
    struct stat existing;
    if (::fstatat(m_folderFd, m_name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        existing.st_size > 0) {
        // The flush takes about as long as the check that reads the copy
        // back: both at once, and commit() waits for the flush.
        m_sync = std::thread([this, fd] {
            int error = ::fsync(fd) == 0 ? 0 : errno;
            if (::close(fd) != 0 && error == 0)
                error = errno;
            m_syncError = error;
        });
    } else if (::close(fd) != 0) {
        const int error = errno;
        ::close(reader);
        refuseWrite(error);
    }
    return reader;
}

void OutputFile::waitForDisk()
{
    if (m_sync.joinable())
        m_sync.join();
}

void OutputFile::commit()
{
    waitForDisk();
    if (m_syncError != 0)
        refuseWrite(m_syncError);
    // The folder as it was opened must still be where OUT names it: a copy
    // renamed inside a folder moved away would be reported written where it
    // is not.
    struct stat opened;
    struct stat named;
    if (::fstat(m_folderFd, &opened) != 0 || ::stat(m_folder.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        throw Refusal("The output folder was moved or replaced while the tool wrote; "
                      "nothing was written.");
    if (::renameat(m_folderFd, m_temporary.c_str(), m_folderFd, m_name.c_str()) != 0) {
        const int error = errno;
        struct stat existing;
        if ((error == EACCES || error == EPERM) &&
            ::fstatat(m_folderFd, m_name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
            throw Refusal("The existing output file cannot be replaced: permission denied.");
        if (error == EISDIR)
            throw Refusal("The output path is a folder, not a file name.");
        refuseWrite(error);
    }
    m_committed = true;
}

void removeTemporaryFile()
{
    if (cleanupFolder >= 0 && cleanupName[0] != '\0')
        ::unlinkat(cleanupFolder, cleanupName, 0);
}

} // namespace cpdf
