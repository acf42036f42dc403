#pragma once

#include <cstddef>
#include <string>

namespace cpdf
{

inline constexpr std::size_t maxPasswordBytes = 4096;

// Reads one password from descriptor fd: every byte up to end of file, as
// it is (no line end is stripped), and closes fd (standard input is left
// reading /dev/null). The password never goes
// into arguments, the environment or any message. Refuses (usage exit code)
// a descriptor that is not open or cannot be read, more than
// maxPasswordBytes bytes, and a NUL byte, which the library cannot take.
std::string readPassword(int fd);

// Overwrites the bytes of a password no longer needed.
void forgetPassword(std::string& password);

} // namespace cpdf
