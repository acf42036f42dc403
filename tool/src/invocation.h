#pragma once

#include <optional>
#include <string>

namespace cpdf
{

// cpdf -draft [OPTION...] IN -o OUT, the options being
//   --password-fd N     read IN's password from descriptor N
//   --allow-restricted  copy a file whose permissions forbid changes
//   --show-scanned-text draw the hidden text of pages that showed only pictures
// With five arguments the line is always `-draft IN -o OUT`, whatever IN's name.
struct Invocation {
    std::string input;
    std::string output;
    int passwordFd = -1; // -1: no password given
    bool allowRestricted = false;
    bool showScannedText = false;
};

inline constexpr char usageLine[] =
    "usage: cpdf -draft IN -o OUT (options before IN: --password-fd N, --allow-restricted, "
    "--show-scanned-text)";

// nullopt when the arguments are not of that form.
std::optional<Invocation> parseInvocation(int argc, const char* const argv[]);

} // namespace cpdf
