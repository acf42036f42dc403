#pragma once

// The tool's exit codes: the program tells these cases apart by them.
namespace cpdf::exit_code
{

inline constexpr int written = 0;
inline constexpr int failed = 1; // any other reason, named on stderr
inline constexpr int usage = 2;  // the arguments or the password descriptor
inline constexpr int passwordNeeded = 3;
inline constexpr int passwordWrong = 4;
inline constexpr int restricted = 5; // permissions forbid changes, --allow-restricted not given

} // namespace cpdf::exit_code
