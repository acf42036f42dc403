#pragma once

#include "output/StoredOutputOptions.h"

#include <QObject>
#include <QString>
#include <exception>

class Dialogs;
class ErrorTrap;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// Where results go: into the folder named in Text1 (Option3, with Frame2
// usable) or beside each original (Option4). Every change is written to the
// settings at once; the load step restores them.
class OutputOptions : public QObject
{
    Q_OBJECT

public:
    OutputOptions(Dialogs& dialogs, QRadioButton* option3, QRadioButton* option4, QGroupBox* frame2,
                  QLineEdit* text1, QObject* parent = nullptr);

    // Load steps. Each throws when its setting cannot be read or written back.
    void RestoreOutputFolder();
    void RestoreOption3();
    void RestoreOption4();
    bool Option3Selected() const;
    void SetFrame2Enabled(bool enabled);

    // The "..." button.
    void PushButton7_Click();

private:
    // What a click on either option does. Without a trap the first failure
    // ends it and passes to the caller.
    void OptionClick(ErrorTrap* trap = nullptr);
    void Text1_Change();

    void userClickedOption(const QString& handler);
    void textChanged();
    void setSelected(OutputSelection::Option option, bool selected);
    void setOutputFolder(const QString& text);

    Dialogs& m_dialogs;
    QRadioButton* m_option3;
    QRadioButton* m_option4;
    QGroupBox* m_frame2;
    QLineEdit* m_text1;
    // While the program itself sets Text1, a failing write is handed to the
    // caller's step instead of being reported from inside the text box.
    bool m_settingText = false;
    std::exception_ptr m_textFailure;
};
