#include "output/StoredOutputOptions.h"

#include "core/DesktopFolder.h"
#include "core/Settings.h"

#include <exception>

OutputSelection OutputSelection::with(Option option, bool selected) const
{
    OutputSelection next = *this;
    (option == Option3 ? next.option3 : next.option4) = selected;
    if (selected)
        (option == Option3 ? next.option4 : next.option3) = false;
    return next;
}

namespace StoredOutput
{

QString OutputFolder()
{
    // The default is worked out first: without a desktop folder the reading
    // fails even when a folder is stored.
    const QString defaultFolder = DefaultOutputFolder();
    return Settings::GetSetting(QLatin1String(Settings::OutputFolder), defaultFolder);
}

bool Option3()
{
    return Settings::BooleanOf(
        Settings::GetSetting(QLatin1String(Settings::Option3), QStringLiteral("1")));
}

bool Option4()
{
    return Settings::BooleanOf(
        Settings::GetSetting(QLatin1String(Settings::Option4), QStringLiteral("0")));
}

} // namespace StoredOutput

StoredOutputOptions ReadStoredOutputOptions()
{
    StoredOutputOptions options;
    try {
        options.outputFolder = StoredOutput::OutputFolder();
    } catch (const std::exception&) {
        // Without a desktop or home folder only a stored folder can be used.
        options.outputFolder =
            Settings::GetSetting(QLatin1String(Settings::OutputFolder), QString());
    }
    // In the load step's order: Option3, then Option4.
    try {
        options.selection =
            options.selection.with(OutputSelection::Option3, StoredOutput::Option3());
    } catch (const std::exception&) {
    }
    try {
        options.selection =
            options.selection.with(OutputSelection::Option4, StoredOutput::Option4());
    } catch (const std::exception&) {
    }
    return options;
}
