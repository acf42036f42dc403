/*
 * Ties two radio buttons, a group box and a line edit to the settings, in both directions. A user
 * click on either option writes both option keys and then enables Frame2 only while Option3 is
 * checked; any change of the text writes the folder key. Handlers started by the user run inside
 * an ErrorTrap, so a failure is reported through the dialogs under the handler's name and the
 * window goes on. The Restore methods are for loading: they read through StoredOutput and let
 * every failure reach their caller. textChanged and setOutputFolder share m_settingText and
 * m_textFailure, so a write that fails while the program sets the text is rethrown from
 * setOutputFolder instead of being reported.
 */
#include "output/widgets/OutputOptions.h"

#include "core/ErrorReport.h"
#include "core/FolderPicker.h"
#include "core/Settings.h"
#include "output/StoredOutputOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <utility>

namespace
{

// Prefix of every trap's location text. The handler name and a space follow it, so a report says
// which handler failed.
const QString FormLocation = QStringLiteral("in Brisklet2021/08/31.Form1.");

// Turns a settings key name into the QString that the Settings calls take.
QString key(const char* name)
{
    return QLatin1String(name);
}

} // namespace

// The widgets are kept as raw pointers and nothing here deletes them. Every handler uses them
// without a null check, so they must outlive this object.
OutputOptions::OutputOptions(Dialogs& dialogs, QRadioButton* option3, QRadioButton* option4,
                             QGroupBox* frame2, QLineEdit* text1, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_option3(option3), m_option4(option4), m_frame2(frame2),
      m_text1(text1)
{
    // clicked, not toggled: one user click is one write of each key, and the
    // program's own changes are not taken for clicks.
    connect(m_option3, &QRadioButton::clicked, this,
            [this] { userClickedOption(QStringLiteral("Option3_Click")); });
    connect(m_option4, &QRadioButton::clicked, this,
            [this] { userClickedOption(QStringLiteral("Option4_Click")); });
    // textChanged is emitted for typing and for setText alike. For that reason the slot checks
    // m_settingText to tell the two apart.
    connect(m_text1, &QLineEdit::textChanged, this, &OutputOptions::textChanged);
}

// The step numbers 100, 102 and 104 name the stages in a trap's report. Without a trap, the bodies
// run directly, so an exception from the first write skips the second write and the Frame2 update.
void OutputOptions::OptionClick(ErrorTrap* trap)
{
    // A generic lambda, so each step body keeps its own closure type whether it goes through
    // trap->step or runs directly.
    const auto run = [trap](int step, const auto& body) {
        if (trap)
            trap->step(step, body);
        else
            body();
    };
    // Both keys are written, not only the clicked one, because checking one button of the
    // exclusive pair clears the other; the stored pair then matches the screen.
    run(100, [&] {
        Settings::SaveSetting(key(Settings::Option3), Settings::TextOf(m_option3->isChecked()));
    });
    run(102, [&] {
        Settings::SaveSetting(key(Settings::Option4), Settings::TextOf(m_option4->isChecked()));
    });
    run(104, [&] { SetFrame2Enabled(m_option3->isChecked()); });
}

void OutputOptions::Text1_Change()
{
    Settings::SaveSetting(key(Settings::OutputFolder), m_text1->text());
}

// A failing write must not escape into the event loop: it is reported and the
// window goes on.
void OutputOptions::userClickedOption(const QString& handler)
{
    // Built anew for each click, so the location reads as the prefix, then "Option3_Click " or
    // "Option4_Click ".
    ErrorTrap trap(m_dialogs, FormLocation + handler + QLatin1Char(' '));
    OptionClick(&trap);
}

void OutputOptions::textChanged()
{
    // The program is setting the text itself. The failure is kept for setOutputFolder to rethrow
    // after setText returns, not thrown through Qt's signal delivery.
    if (m_settingText) {
        try {
            Text1_Change();
        } catch (...) {
            m_textFailure = std::current_exception();
        }
        return;
    }
    // The user typed: the failure is reported, not thrown.
    ErrorTrap trap(m_dialogs, FormLocation + QStringLiteral("Text1_Change "));
    trap.step(100, [&] { Text1_Change(); });
}

void OutputOptions::setOutputFolder(const QString& text)
{
    m_settingText = true;
    // Cleared first, so a failure left from an earlier call is never rethrown here.
    m_textFailure = nullptr;
    m_text1->setText(text);
    m_settingText = false;
    // std::exchange empties the member before the throw, so the next call starts clean.
    if (m_textFailure)
        std::rethrow_exception(std::exchange(m_textFailure, nullptr));
}

void OutputOptions::RestoreOutputFolder()
{
    // If the read throws, Text1 is left untouched. If it succeeds, setting the text writes the
    // same value back to the key.
    setOutputFolder(StoredOutput::OutputFolder());
}

void OutputOptions::RestoreOption3()
{
    // Called before RestoreOption4. With both stored true, Option3 is selected first; then Option4
    // is selected and Option3 cleared, leaving only Option4, as ReadStoredOutputOptions gives.
    setSelected(OutputSelection::Option3, StoredOutput::Option3());
}

void OutputOptions::RestoreOption4()
{
    setSelected(OutputSelection::Option4, StoredOutput::Option4());
}

// An option that becomes selected does what a click does.
void OutputOptions::setSelected(OutputSelection::Option option, bool selected)
{
    const OutputSelection now{m_option3->isChecked(), m_option4->isChecked()};
    const OutputSelection next = now.with(option, selected);
    // No change means no write. Example: Option3 is already checked and its stored value is true,
    // so nothing is written.
    if (next == now)
        return;
    // An exclusive pair refuses to leave both cleared.
    m_option3->setAutoExclusive(false);
    m_option4->setAutoExclusive(false);
    m_option3->setChecked(next.option3);
    m_option4->setChecked(next.option4);
    m_option3->setAutoExclusive(true);
    m_option4->setAutoExclusive(true);
    // setChecked does not emit clicked, so the click handler is not run here. OptionClick is
    // called without a trap, so its failures reach the restoring caller. A cleared option writes
    // nothing and leaves Frame2 as it is.
    if (selected)
        OptionClick();
}

bool OutputOptions::Option3Selected() const
{
    return m_option3->isChecked();
}

void OutputOptions::SetFrame2Enabled(bool enabled)
{
    m_frame2->setEnabled(enabled);
}

// Each stage, the test of an empty or a trailing separator included, runs under the trap. A
// failure is then reported with its step number.
void OutputOptions::PushButton7_Click()
{
    ErrorTrap trap(m_dialogs, FormLocation + QStringLiteral("PushButton7_Click "));
    QString chosen;
    trap.step(100, [&] {
        chosen = BrowseForFolder(
            m_dialogs, QCoreApplication::translate("OutputOptions", "Please select folder:"),
            Settings::GetSetting(key(Settings::LastFolderDot), QString()));
    });
    // An empty result means nothing was chosen. Nothing is then saved or shown.
    if (trap.test(102, [&] { return chosen.isEmpty(); }))
        return;
    trap.step(104, [&] { Settings::SaveSetting(key(Settings::LastFolderDot), chosen); });
    // The separator is '/' on Unix and '\' on Windows. Example: "/home/a/Out" becomes
    // "/home/a/Out/", while "/" already ends with one and is kept.
    const QChar separator = QDir::separator();
    if (trap.test(106, [&] { return !chosen.endsWith(separator); }))
        trap.step(108, [&] { setOutputFolder(chosen + separator); });
    else
        trap.step(110, [&] { setOutputFolder(chosen); });
}
