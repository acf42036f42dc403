#include "app/Form1.h"
#include "app/QtDialogs.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    Q_INIT_RESOURCE(app);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/tarnwell.png")));

    QtDialogs dialogs;
    Form1 window(dialogs, QCoreApplication::applicationDirPath());
    dialogs.setOwner(&window);
    window.show();
    return QApplication::exec();
}
