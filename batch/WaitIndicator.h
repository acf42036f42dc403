#pragma once

#include <QString>
#include <optional>

class ProgressIndicator;

// The wait indicator of the process runner: after 50 passes of the wait the
// bar's text counts the passes, and every 150 passes its value creeps on.
namespace WaitIndicator
{

inline constexpr int QuietPasses = 50;
inline constexpr int PassesPerNudge = 150;

// Nearest 32-bit integer, a half going to the even neighbour. Throws
// PlatformError when the value has no such integer.
int RoundHalfEven(double value);

// The bar's text during pass `pass` (from QuietPasses on).
QString WaitText(const QString& caption, int pass);

// The value a nudge sets during pass `pass`, or nothing when this pass does
// not nudge. Throws PlatformError for a count of 0.
std::optional<double> NudgedValue(int pass, int value, int count);

// One pass of the wait as the bar sees it: nothing before QuietPasses.
void ShowPass(ProgressIndicator& bar, const QString& caption, int value, int count, int pass);

// The bar's text once the wait is over.
QString RestoredText(const QString& caption);

} // namespace WaitIndicator
