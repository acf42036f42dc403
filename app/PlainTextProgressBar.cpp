/*
 * Gives PlainTextProgressBar its own accessibility object, registered once through a factory. The
 * object reports the bar's plain text as its value and, when no description is set, as its
 * description, and it marks the bar read-only. setPlainText repaints the bar and tells assistive
 * tools its description changed.
 */
#include "app/PlainTextProgressBar.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace
{

// Read-only: no value interface, since screen-reader bridges offer any
// object with one "Increase" and "Decrease" as if it could be set. The text
// tells how far the run has come.
class ProgressBarAccessible : public QAccessibleWidget
{
public:
    explicit ProgressBarAccessible(PlainTextProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return bar()->text();
        if (kind == QAccessible::Description && bar()->accessibleDescription().isEmpty())
            return bar()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

private:
    PlainTextProgressBar* bar() const { return static_cast<PlainTextProgressBar*>(widget()); }
};

QAccessibleInterface* progressBarAccessible(const QString& className, QObject* object)
{
    // Matched by class name, so any other widget falls through to the default interfaces.
    if (className == QLatin1String("PlainTextProgressBar") && object && object->isWidgetType())
        return new ProgressBarAccessible(static_cast<PlainTextProgressBar*>(object));
    return nullptr;
}

} // namespace

PlainTextProgressBar::PlainTextProgressBar(QWidget* parent) : QProgressBar(parent)
{
    // A function-local static installs the factory once per process, when the first bar is built.
    static const bool installed = [] {
        QAccessible::installFactory(progressBarAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void PlainTextProgressBar::setPlainText(const QString& text)
{
    // The same text again causes no repaint and no accessibility event.
    if (text == m_text)
        return;
    m_text = text;
    update();
    // DescriptionChanged is sent because readers that take only numbers as a value read the text
    // through the description.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
