/*
 * Implements the Dialogs calls with Qt dialogs modal to the owner set by setOwner: messages,
 * detailed messages, text input, file and folder choosers, opening a folder with the desktop's
 * default handler, and a password prompt. Plain messages and folded detail lists share showBox. It
 * shows the display form of the text while screen readers and Ctrl+C get the written lines. Each
 * call runs its dialog's own event loop and returns once it closes.
 */
#include "app/QtDialogs.h"

#include "app/DetailedMessageBox.h"
#include "core/MessageText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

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
    // The warning icon appears only when every Exclamation bit is set.
    box.setIcon((flags & Exclamation) == Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    // What the box shows carries break chances; a screen reader and Ctrl+C
    // get the message as written (the box's own copy is not there on every
    // platform).
    // The list behind Qt's own "Show Details..." button.
    if (!detailedText.isEmpty())
        box.setDetailedText(detailedText);
    const QString plain = MessageLines(text);
    // Found by Qt's internal object name. When it is missing, the label keeps its default
    // accessible text.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(plain);
    QShortcut copy(QKeySequence::Copy, &box);
    // With a folded list, copying gives the list too, as a list shown does.
    QObject::connect(&copy, &QShortcut::activated, [&plain, &detailedText] {
        QGuiApplication::clipboard()->setText(
            plain + QLatin1Char('\n') +
            (detailedText.isEmpty() ? QString() : detailedText + QLatin1Char('\n')));
    });
    // The low three bits choose the buttons. Any value other than YesNo gets an OK button alone
    // and returns ResultOk.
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
    // FoldedDetails puts the details, as lines, behind Show Details in a plain box. Otherwise
    // DetailedMessageBox shows them open.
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
    // Cancel gives an empty string, the same as an accepted empty answer.
    return accepted ? answer : QString();
}

// Qt's multi-select open dialog accepts existing files only, so a typed
// name of a missing file is refused by the dialog instead of being listed.
QStringList QtDialogs::openFiles(const QString& title, const QString& filter)
{
    // A cancelled dialog gives an empty list.
    return QFileDialog::getOpenFileNames(m_owner, title, QString(), filter);
}

QString QtDialogs::chooseFolder(const QString& prompt, const QString& initialFolder)
{
    // A cancelled choice gives an empty string.
    return QFileDialog::getExistingDirectory(m_owner, prompt, initialFolder,
                                             QFileDialog::ShowDirsOnly);
}

void QtDialogs::openFolder(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

Dialogs::PasswordAnswer QtDialogs::askPassword(const QString& fileName, bool wrong)
{
    QDialog dialog(m_owner);
    dialog.setWindowTitle(applicationTitle());
    auto* layout = new QVBoxLayout(&dialog);
    const QString text = PasswordQuestion(fileName, wrong);
    auto* prompt = new QLabel(text, &dialog);
    prompt->setWordWrap(true);
    prompt->setTextFormat(Qt::PlainText);
    auto* field = new QLineEdit(&dialog);
    field->setEchoMode(QLineEdit::Password);
    // The buddy makes a mnemonic in the prompt move focus to the field.
    prompt->setBuddy(field);
    field->setAccessibleName(QCoreApplication::translate("PasswordDialog", "Password"));
    field->setAccessibleDescription(text);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QCoreApplication::translate("PasswordDialog", "Skip this file"),
                       QDialogButtonBox::RejectRole);
    QPushButton* skipAll = buttons->addButton(
        QCoreApplication::translate("PasswordDialog", "Skip all protected files"),
        QDialogButtonBox::DestructiveRole);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    layout->addWidget(prompt);
    layout->addWidget(field);
    layout->addWidget(buttons);
    // Stays null when the dialog closes without a button, as with Escape or the close button. That
    // case falls to SkipFile below.
    QAbstractButton* pressed = nullptr;
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* button) {
        pressed = button;
        // Only OK accepts the dialog. Both skip buttons reject it and are told apart through
        // pressed.
        dialog.done(button == ok ? QDialog::Accepted : QDialog::Rejected);
    });
    dialog.exec();
    PasswordAnswer answer;
    if (pressed == ok) {
        answer.choice = PasswordAnswer::Ok;
        answer.password = field->text().toUtf8();
    } else {
        answer.choice = pressed == skipAll ? PasswordAnswer::SkipAll : PasswordAnswer::SkipFile;
    }
    // What the field held goes with it; nothing keeps the password.
    field->setText(QString(field->text().size(), QLatin1Char(' ')));
    field->clear();
    return answer;
}
