#pragma once

#include "core/Dialogs.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// Dialogs for tests: answers come from queues the test fills, and every call
// is recorded in order.
class ScriptedDialogs : public Dialogs
{
public:
    struct Call {
        QString kind; // "message", "input", "openFiles", "chooseFolder", "openFolder"
        QString text; // message text, prompt, dialog title or folder
        QString title;
        int flags = 0;
        QString extra;         // input's proposed answer, file filter, initial folder
        QList<Detail> details; // a detailed message's list
    };

    QList<Call> calls;
    QQueue<int> messageAnswers;             // default: OK for OK-only, No for Yes/No
    QQueue<QString> inputAnswers;           // default: empty (Cancel)
    QQueue<QStringList> fileAnswers;        // default: none (Cancel)
    QQueue<QString> folderAnswers;          // default: empty (Cancel)
    QQueue<PasswordAnswer> passwordAnswers; // default: skip every protected file
    // Calls of these kinds fail: they throw PlatformError with the text, as a
    // dialog the platform cannot show would.
    QHash<QString, QString> failures;
    // Runs inside a message box, as a user acting while it is open would.
    std::function<void(const Call&)> onMessage;

    QList<Call> callsOf(const QString& kind) const;
    QStringList messageTexts() const;
    // Each message's text with its details as lines, "item: reason" each.
    QStringList messagesWithDetails() const;

    QStringList openFiles(const QString& title, const QString& filter) override;
    QString chooseFolder(const QString& prompt, const QString& initialFolder) override;
    void openFolder(const QString& folder) override;
    // Recorded as kind "password": text the file's name, flags 1 when the
    // last password given was wrong.
    PasswordAnswer askPassword(const QString& fileName, bool wrong) override;

protected:
    int showMessage(const QString& text, int flags, const QString& title) override;
    QString showInput(const QString& prompt, const QString& title,
                      const QString& proposed) override;
    int showDetailedMessage(const QString& text, const QList<Detail>& details, int flags,
                            const QString& title) override;

private:
    int answerMessage(const Call& call);
    void failIfScripted(const QString& kind) const;
};
