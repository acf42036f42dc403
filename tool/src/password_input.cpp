#include "password_input.h"

#include "refusal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace cpdf
{

namespace
{

[[noreturn]] void refuse(int fd, const std::string& why)
{
    throw Refusal("The password descriptor " + std::to_string(fd) + " " + why + ".",
                  exit_code::usage);
}

// Standard input is not left closed: the next file opened would take its
// number and be read by whatever reads standard input.
void closeDescriptor(int fd)
{
    if (fd > STDERR_FILENO) {
        ::close(fd);
        return;
    }
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing < 0) {
        ::close(fd);
        return;
    }
    ::dup2(nothing, fd);
    ::close(nothing);
}

} // namespace

std::string readPassword(int fd)
{
    if (::fcntl(fd, F_GETFD) < 0)
        refuse(fd, "is not open");
    std::string password;
    char buffer[512];
    // Room enough from the start: no reallocation leaves copies behind.
    password.reserve(maxPasswordBytes + sizeof buffer);
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            password.append(buffer, std::size_t(got));
            if (password.size() > maxPasswordBytes)
                break;
            continue;
        }
        if (got == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor left non-blocking by its writer: wait for it.
            struct pollfd wait = {fd, POLLIN, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        error = errno;
        break;
    }
    std::memset(buffer, 0, sizeof buffer);
    closeDescriptor(fd);
    if (error != 0) {
        forgetPassword(password);
        refuse(fd, std::string("cannot be read: ") + std::strerror(error));
    }
    if (password.size() > maxPasswordBytes) {
        forgetPassword(password);
        refuse(fd, "gives more than " + std::to_string(maxPasswordBytes) + " bytes");
    }
    if (password.find('\0') != std::string::npos) {
        forgetPassword(password);
        refuse(fd, "gives a password holding a NUL byte");
    }
    return password;
}

void forgetPassword(std::string& password)
{
    volatile char* bytes = password.data();
    for (std::size_t i = 0; i < password.size(); ++i)
        bytes[i] = '\0';
    password.clear();
}

} // namespace cpdf
