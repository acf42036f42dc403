#pragma once

#include "core/PathReason.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// Every question the program asks and every message it shows goes through
// this interface, so the program shows real dialogs and tests answer them.
class Dialogs
{
public:
    // Message box flags and results as the platform numbers them.
    static constexpr int OkOnly = 0;
    static constexpr int YesNo = 4;
    static constexpr int Exclamation = 48;
    // Our own: a detailed message whose list waits behind "Show Details...".
    static constexpr int FoldedDetails = 0x10000;
    static constexpr int ResultOk = 1;
    static constexpr int ResultYes = 6;
    static constexpr int ResultNo = 7;

    virtual ~Dialogs() = default;

    // Title used by every message and input box that names none of its own.
    void setApplicationTitle(const QString& title) { m_applicationTitle = title; }
    QString applicationTitle() const { return m_applicationTitle; }

    int message(const QString& text, int flags = OkOnly, const QString& title = {})
    {
        return showMessage(text, flags, title.isEmpty() ? m_applicationTitle : title);
    }
    // One item of a detailed message: what it is about (a path, shown
    // shortened where it is long) and why; the reason may be empty.
    struct Detail {
        QString item;
        QString reason;
        bool operator==(const Detail&) const = default;
    };
    // A message with a list of details below it, in a part that scrolls
    // however many there are. Copying gives the whole text, items unshortened.
    int detailedMessage(const QString& text, const QList<Detail>& details, int flags = OkOnly,
                        const QString& title = {})
    {
        return showDetailedMessage(text, details, flags,
                                   title.isEmpty() ? m_applicationTitle : title);
    }
    // Returns the typed text; empty text on Cancel.
    QString input(const QString& prompt, const QString& proposed, const QString& title = {})
    {
        return showInput(prompt, title.isEmpty() ? m_applicationTitle : title, proposed);
    }

    // Multi-select file-open dialog; the chosen paths in the dialog's order,
    // none on Cancel.
    virtual QStringList openFiles(const QString& title, const QString& filter) = 0;
    // Folder dialog opened on initialFolder; the chosen folder, empty on Cancel.
    virtual QString chooseFolder(const QString& prompt, const QString& initialFolder) = 0;
    // Shows a folder in the desktop's file manager.
    virtual void openFolder(const QString& folder) = 0;

    // The password of a protected file, asked with the field hidden; wrong
    // says the one given last did not open it. Never stored by the asker.
    struct PasswordAnswer {
        enum Choice { Ok, SkipFile, SkipAll };
        Choice choice = SkipAll;
        QByteArray password;
    };
    // The question askPassword puts, lines separated by "\n".
    static QString PasswordQuestion(const QString& fileName, bool wrong)
    {
        const QString ask =
            QCoreApplication::translate(
                "PasswordDialog",
                "%1 is protected by a password. Enter it to make an image-free copy:")
                .arg(fileName);
        if (!wrong)
            return ask;
        return QCoreApplication::translate("PasswordDialog", "That password does not open %1.")
                   .arg(fileName) +
               QLatin1Char('\n') + ask;
    }
    virtual PasswordAnswer askPassword(const QString& fileName, bool wrong)
    {
        Q_UNUSED(fileName);
        Q_UNUSED(wrong);
        return {}; // where nobody can be asked: every protected file is skipped
    }

protected:
    virtual int showMessage(const QString& text, int flags, const QString& title) = 0;
    virtual QString showInput(const QString& prompt, const QString& title,
                              const QString& proposed) = 0;
    // Where no list can be shown: the details as lines of the message.
    virtual int showDetailedMessage(const QString& text, const QList<Detail>& details, int flags,
                                    const QString& title)
    {
        return showMessage(text + QStringLiteral("\r\n") + DetailLines(details), flags, title);
    }

public:
    // "item: reason" a line ("item" alone without a reason), CR LF between.
    static QString DetailLines(const QList<Detail>& details)
    {
        QStringList lines;
        for (const Detail& detail : details)
            lines.append(PathReason::Shown(detail.item, detail.reason));
        return lines.join(QStringLiteral("\r\n"));
    }

private:
    QString m_applicationTitle;
};
