/*
 * Gives the main window and the closing report their screen-reader roles through an accessibility
 * factory matched on class name. The static initialiser installs the factory on the first call
 * only, so every window may call it.
 */
#include "app/AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace
{

QAccessibleInterface* windowRoles(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("Form1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("DetailedMessageBox"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    // Other objects get no interface from here, leaving them to Qt's usual handling.
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowRoles);
        return true;
    }();
    Q_UNUSED(installed);
}
