#include "app/QtDialogs.h"

#include "app/DetailedMessageBox.h"
#include "core/MessageText.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QUrl>

int QtDialogs::showMessage(const QString& text, int flags, const QString& title)
{
    return showBox(text, flags, title, {});
}

int QtDialogs::showBox(const QString& text, int flags, const QString& title,
                       const QString& detailedText)
{
    QMessageBox box(m_owner);
    box.setWindowTitle(title);
    box.setText(MessageDisplayText(text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon((flags & Exclamation) == Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    // What the box shows carries break chances; a screen reader and Ctrl+C
    // get the message as written (the box's own copy is not there on every
    // platform).
    // The list behind Qt's own "Show Details..." button.
    if (!detailedText.isEmpty())
        box.setDetailedText(detailedText);
    const QString plain = MessageLines(text);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(plain);
    QShortcut copy(QKeySequence::Copy, &box);
    // With a folded list, copying gives the list too, as a list shown does.
    QObject::connect(&copy, &QShortcut::activated, [&plain, &detailedText] {
        QGuiApplication::clipboard()->setText(
            plain + QLatin1Char('\n') +
            (detailedText.isEmpty() ? QString() : detailedText + QLatin1Char('\n')));
    });
    if ((flags & 7) == YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? ResultYes : ResultNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    // Enter closes the box, even beside "Show Details...".
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return ResultOk;
}

int QtDialogs::showDetailedMessage(const QString& text, const QList<Detail>& details, int flags,
                                   const QString& title)
{
    if (flags & FoldedDetails)
        return showBox(text, flags, title, MessageLines(DetailLines(details)));
    DetailedMessageBox box(title, text, details, (flags & Exclamation) == Exclamation, m_owner);
    box.exec();
    return ResultOk;
}

QString QtDialogs::showInput(const QString& prompt, const QString& title, const QString& proposed)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(m_owner, title, MessageDisplayText(prompt),
                                                 QLineEdit::Normal, proposed, &accepted);
    return accepted ? answer : QString();
}

// Qt's multi-select open dialog accepts existing files only, so a typed
// name of a missing file is refused by the dialog instead of being listed.
QStringList QtDialogs::openFiles(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileNames(m_owner, title, QString(), filter);
}

QString QtDialogs::chooseFolder(const QString& prompt, const QString& initialFolder)
{
    return QFileDialog::getExistingDirectory(m_owner, prompt, initialFolder,
                                             QFileDialog::ShowDirsOnly);
}

void QtDialogs::openFolder(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
