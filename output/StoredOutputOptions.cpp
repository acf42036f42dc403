#include "output/StoredOutputOptions.h"

#include "core/DesktopFolder.h"
#include "core/Settings.h"

#include <optional>

namespace
{

std::optional<bool> storedTruth(const char* name, const QString& defaultValue)
{
    try {
        return Settings::BooleanOf(Settings::GetSetting(QLatin1String(name), defaultValue));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

StoredOutputOptions ReadStoredOutputOptions()
{
    StoredOutputOptions options;
    QString defaultFolder;
    try {
        defaultFolder = DefaultOutputFolder();
    } catch (const std::exception&) {
        // Without a desktop or home folder only a stored folder can be used.
    }
    options.outputFolder =
        Settings::GetSetting(QLatin1String(Settings::OutputFolder), defaultFolder);
    // Selecting one option clears the other; clearing one only clears it.
    if (const std::optional<bool> option3 = storedTruth(Settings::Option3, QStringLiteral("1"))) {
        options.option3 = *option3;
        if (*option3)
            options.option4 = false;
    }
    if (const std::optional<bool> option4 = storedTruth(Settings::Option4, QStringLiteral("0"))) {
        options.option4 = *option4;
        if (*option4)
            options.option3 = false;
    }
    return options;
}
