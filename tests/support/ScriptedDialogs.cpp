/*
 * Implements Dialogs for tests. Each dialog method appends a Call to calls, then throws
 * PlatformError when failures holds its kind, then returns the next queued answer or a default.
 * askPassword records its call but does not consult failures. Both message forms go through
 * answerMessage, which also runs the onMessage hook. callsOf, messageTexts and messagesWithDetails
 * filter the recording in call order.
 */
#include "support/ScriptedDialogs.h"

#include "core/PlatformError.h"

QList<ScriptedDialogs::Call> ScriptedDialogs::callsOf(const QString& kind) const
{
    QList<Call> result;
    for (const Call& call : calls)
        if (call.kind == kind)
            result.append(call);
    return result;
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Call& call : callsOf(QStringLiteral("message")))
        texts.append(call.text);
    return texts;
}

QStringList ScriptedDialogs::messagesWithDetails() const
{
    QStringList texts;
    for (const Call& call : callsOf(QStringLiteral("message")))
        texts.append(call.details.isEmpty()
                         ? call.text
                         : call.text + QStringLiteral("\r\n") + DetailLines(call.details));
    return texts;
}

void ScriptedDialogs::failIfScripted(const QString& kind) const
{
    if (failures.contains(kind))
        throw PlatformError(failures.value(kind));
}

int ScriptedDialogs::answerMessage(const Call& call)
{
    // The call is recorded before the failure check, so a failed dialog still appears in calls.
    calls.append(call);
    failIfScripted(call.kind);
    // The hook runs before an answer is taken, so anything it puts into messageAnswers is used for
    // this very message.
    if (onMessage)
        onMessage(call);
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    // The low three bits of flags choose the buttons. YesNo gets No, and any other set gets OK.
    return (call.flags & 7) == YesNo ? ResultNo : ResultOk;
}

int ScriptedDialogs::showMessage(const QString& text, int flags, const QString& title)
{
    return answerMessage({QStringLiteral("message"), text, title, flags, {}, {}});
}

int ScriptedDialogs::showDetailedMessage(const QString& text, const QList<Detail>& details,
                                         int flags, const QString& title)
{
    return answerMessage({QStringLiteral("message"), text, title, flags, {}, details});
}

QString ScriptedDialogs::showInput(const QString& prompt, const QString& title,
                                   const QString& proposed)
{
    calls.append({QStringLiteral("input"), prompt, title, 0, proposed, {}});
    failIfScripted(QStringLiteral("input"));
    return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
}

QStringList ScriptedDialogs::openFiles(const QString& title, const QString& filter)
{
    calls.append({QStringLiteral("openFiles"), title, {}, 0, filter, {}});
    failIfScripted(QStringLiteral("openFiles"));
    return fileAnswers.isEmpty() ? QStringList() : fileAnswers.dequeue();
}

QString ScriptedDialogs::chooseFolder(const QString& prompt, const QString& initialFolder)
{
    calls.append({QStringLiteral("chooseFolder"), prompt, {}, 0, initialFolder, {}});
    failIfScripted(QStringLiteral("chooseFolder"));
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

Dialogs::PasswordAnswer ScriptedDialogs::askPassword(const QString& fileName, bool wrong)
{
    calls.append({QStringLiteral("password"), fileName, {}, wrong ? 1 : 0, {}, {}});
    // With an empty queue the answer is a default PasswordAnswer. flags is 1 when wrong is true.
    return passwordAnswers.isEmpty() ? PasswordAnswer{} : passwordAnswers.dequeue();
}

void ScriptedDialogs::openFolder(const QString& folder)
{
    calls.append({QStringLiteral("openFolder"), folder, {}, 0, {}, {}});
    failIfScripted(QStringLiteral("openFolder"));
}
