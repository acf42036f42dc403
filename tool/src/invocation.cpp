#include "invocation.h"

#include <climits>
#include <string_view>

namespace cpdf
{

namespace
{

// A descriptor number: decimal digits only, no sign or spaces; standard
// output and error are never read from.
std::optional<int> descriptorNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number == 1 || number == 2)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<Invocation> parseInvocation(int argc, const char* const argv[])
{
    // IN and OUT are found from the end, so that no name of theirs is ever
    // taken for an option.
    if (argc < 5 || std::string_view(argv[1]) != "-draft" ||
        std::string_view(argv[argc - 2]) != "-o")
        return std::nullopt;
    Invocation invocation;
    invocation.input = argv[argc - 3];
    invocation.output = argv[argc - 1];
    if (invocation.input.empty() || invocation.output.empty())
        return std::nullopt;
    bool passwordSeen = false;
    for (int i = 2; i < argc - 3; ++i) {
        const std::string_view option(argv[i]);
        if (option == "--allow-restricted" && !invocation.allowRestricted) {
            invocation.allowRestricted = true;
        } else if (option == "--show-scanned-text" && !invocation.showScannedText) {
            invocation.showScannedText = true;
        } else if (option == "--password-fd" && !passwordSeen && i + 1 < argc - 3) {
            const std::optional<int> fd = descriptorNumber(argv[++i]);
            if (!fd)
                return std::nullopt;
            invocation.passwordFd = *fd;
            passwordSeen = true;
        } else {
            return std::nullopt;
        }
    }
    return invocation;
}

} // namespace cpdf
