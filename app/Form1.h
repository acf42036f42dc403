#pragma once

#include "app/ProgressBarIndicator.h"
#include "app/WindowPointer.h"
#include "batch/BatchRun.h"

#include <QWidget>
#include <memory>

namespace Ui
{
class Form1;
}
class Dialogs;
class FileDropTarget;
class FileListModel;
class FileListMouse;
class OutputOptions;
class QAction;
class QMenuBar;
class QPushButton;

// The program's one working window. Its handlers carry the names of the
// control and the event they answer.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // programFolder: where the files beside the program (pointer, skin,
    // samples) are looked for.
    Form1(Dialogs& dialogs, const QString& programFolder, QWidget* parent = nullptr);
    ~Form1() override;

    Dialogs& dialogs() { return m_dialogs; }
    QString programFolder() const { return m_programFolder; }
    // A file beside the program.
    QString programFile(const QString& name) const;

    WindowPointer& pointer() { return m_pointer; }
    FileListModel& fileList() { return *m_fileList; }
    ProgressIndicator& progress() { return *m_progress; }
    Ui::Form1& controls() { return *m_ui; }
    BatchRun& batch() { return *m_batch; }

    // The title of message boxes that name none of their own.
    QString applicationTitle() const;

    // True once the window was closed; long work stops at its next yield.
    bool isClosing() const { return m_closing; }

    // Lists files and folders exactly as a drop of them on the list does.
    void AddDroppedPaths(const QStringList& paths);

    // The menu bar above the designed area, and the area itself.
    QMenuBar* menuBar() const { return m_menuBar; }
    QWidget* fixedArea() const { return m_fixedArea; }
    // Options > Keep scanned text visible.
    QAction* showScannedTextAction() const { return m_showScannedText; }
    // What Help > About Tarnwell says.
    QString aboutText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Load();
    void PushButton1_Click();
    void PushButton2_Click();
    void PushButton3_Click();
    void PushButton4_Click();
    void PushButton5_Click();
    void PushButton7_Click();
    void About_Click();
    // Escape (or "Start Removing") during a run: asks whether to stop after
    // the file in hand.
    void Escape_Press();

    QList<QPushButton*> pushButtons() const;
    void connectHandlers();
    void watchPointerHovers();
    void setUpKeyboard();
    void setUpMenuBar(QSize areaSize);
    void connectStopKey();

    Dialogs& m_dialogs;
    QString m_programFolder;
    std::unique_ptr<Ui::Form1> m_ui;
    FileListModel* m_fileList;
    WindowPointer m_pointer;
    std::unique_ptr<ProgressBarIndicator> m_progress;
    std::unique_ptr<BatchRun> m_batch;
    std::unique_ptr<FileListMouse> m_listMouse;
    std::unique_ptr<OutputOptions> m_outputOptions;
    FileDropTarget* m_dropTarget = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_fixedArea = nullptr;
    QAction* m_showScannedText = nullptr;
    bool m_closing = false;
    bool m_askingToStop = false;
    // From the run taking the output choice until it lets go of it.
    bool m_filesInProgress = false;
};
