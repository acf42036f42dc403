#pragma once

#include "core/Dialogs.h"

class Console;

// The dialogs of a run without a window: messages become lines on stderr,
// questions get the answer that changes nothing (No, Cancel, nothing chosen).
class ConsoleDialogs : public Dialogs
{
public:
    explicit ConsoleDialogs(Console& console) : m_console(console) {}

    // How many error reports (exclamation messages) were shown.
    int errorReports() const { return m_errorReports; }

    QStringList openFiles(const QString& title, const QString& filter) override;
    QString chooseFolder(const QString& prompt, const QString& initialFolder) override;
    void openFolder(const QString& folder) override;
    // Asked on the terminal (standard input) without echo; an empty answer
    // or the end of input skips every protected file.
    PasswordAnswer askPassword(const QString& fileName, bool wrong) override;

protected:
    int showMessage(const QString& text, int flags, const QString& title) override;
    QString showInput(const QString& prompt, const QString& title,
                      const QString& proposed) override;

private:
    Console& m_console;
    int m_errorReports = 0;
};
