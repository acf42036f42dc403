#include "app/StartPaths.h"

#include "app/Form1.h"

#include <QPointer>
#include <QTimer>

void ListPathsOnStart(Form1& window, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    // A large folder takes a while to walk: the window shows first, and the
    // walk yields to it as it does for a drop.
    QPointer<Form1> target(&window);
    QTimer::singleShot(0, &window, [target, paths] {
        if (target)
            target->AddDroppedPaths(paths);
    });
}
