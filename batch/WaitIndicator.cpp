/*
 * Works out what the process runner's bar shows while it waits. ShowPass is called once per pass
 * and does nothing for the first QuietPasses passes. After that it sets the text through WaitText
 * and, on the passes that NudgedValue picks, moves the value. The value creeps in steps of a tenth
 * of one file's share, rounded half to even, and is held one step short of where the next file's
 * share would end.
 */
#include "batch/WaitIndicator.h"

#include "batch/ProgressIndicator.h"
#include "core/PlatformError.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace WaitIndicator
{

int RoundHalfEven(double value)
{
    double rounded = std::round(value);
    // std::round sends halves away from zero; a half goes to the even side.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        rounded = 2.0 * std::round(value / 2.0);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        throw PlatformError(QCoreApplication::translate("ErrorReport", "Overflow"));
    return int(rounded);
}

QString WaitText(const QString& caption, int pass)
{
    // The count starts at 0 on pass QuietPasses, so pass 53 shows 3.
    const QString count = QString::number(pass - QuietPasses);
    if (caption.isEmpty())
        return QCoreApplication::translate("ProgressBar", "Please wait.. %1").arg(count);
    //: %1 is the bar's caption ("Processing: plan.pdf"), %2 counts the waits.
    return QCoreApplication::translate("ProgressBar", "%1, Please wait.. %2").arg(caption, count);
}

std::optional<double> NudgedValue(int pass, int value, int count)
{
    const int beyond = pass - QuietPasses;
    if (beyond < 0 || beyond % PassesPerNudge != 0)
        return std::nullopt;
    if (count == 0)
        throw PlatformError(QCoreApplication::translate("ErrorReport", "Division by zero"));
    const double share = 100.0 / count;
    const int step = RoundHalfEven(share / 10);
    // Example with count 4 and value 50: share is 25, step is round(2.5) = 2 and limit is
    // round(73) = 73. Pass 200 then gives 52, and pass 5450 would give 122, which is held at 73.
    const int limit = RoundHalfEven(share + value - step);
    const double x = double(beyond) / PassesPerNudge * step + value;
    return x >= limit ? double(limit) : x;
}

void ShowPass(ProgressIndicator& bar, const QString& caption, int value, int count, int pass)
{
    if (pass < QuietPasses)
        return;
    bar.setText(WaitText(caption, pass));
    if (const std::optional<double> nudged = NudgedValue(pass, value, count))
        bar.setValue(*nudged);
}

QString RestoredText(const QString& caption)
{
    return caption.isEmpty() ? ProgressRestText() : caption;
}

} // namespace WaitIndicator
