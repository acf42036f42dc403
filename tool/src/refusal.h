#pragma once

#include "exit_codes.h"

#include <string>
#include <utility>

namespace cpdf
{

// A reason to stop, worded for the user: printed as the tool's one line.
// Not a std::exception, so that the library, which turns those into warnings
// in places, lets it through.
class Refusal
{
public:
    explicit Refusal(std::string reason, int exitCode = exit_code::failed)
        : m_reason(std::move(reason)), m_exitCode(exitCode)
    {
    }
    const char* what() const noexcept { return m_reason.c_str(); }
    int exitCode() const noexcept { return m_exitCode; }

private:
    std::string m_reason;
    int m_exitCode;
};

} // namespace cpdf
