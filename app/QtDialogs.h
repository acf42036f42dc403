#pragma once

#include "core/Dialogs.h"

class QWidget;

// The dialogs of the running program, modal to the main window.
class QtDialogs : public Dialogs
{
public:
    void setOwner(QWidget* owner) { m_owner = owner; }

    QStringList openFiles(const QString& title, const QString& filter) override;
    QString chooseFolder(const QString& prompt, const QString& initialFolder) override;
    void openFolder(const QString& folder) override;
    PasswordAnswer askPassword(const QString& fileName, bool wrong) override;

protected:
    int showMessage(const QString& text, int flags, const QString& title) override;
    QString showInput(const QString& prompt, const QString& title,
                      const QString& proposed) override;
    int showDetailedMessage(const QString& text, const QList<Detail>& details, int flags,
                            const QString& title) override;

private:
    // A message box; a non-empty detailedText waits behind "Show Details...".
    int showBox(const QString& text, int flags, const QString& title, const QString& detailedText);

    QWidget* m_owner = nullptr;
};
