// A program that runs one command through the process runner and waits, so a
// test can kill it and see what becomes of the command.
#include "batch/ProcessRunner.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList command = QCoreApplication::arguments().mid(1);
    return Shell32::RunAndWaitFor(command, Shell32::HiddenWindow, nullptr, {}, 0, 1).result;
}
