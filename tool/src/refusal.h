#pragma once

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
    explicit Refusal(std::string reason) : m_reason(std::move(reason)) {}
    const char* what() const noexcept { return m_reason.c_str(); }

private:
    std::string m_reason;
};

} // namespace cpdf
