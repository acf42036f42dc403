#include "app/PlainTextProgressBar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace
{

class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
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

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar()->value(); }
    // The bar shows how far a run has come; nobody sets it from outside.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return 0; }

private:
    PlainTextProgressBar* bar() const { return static_cast<PlainTextProgressBar*>(widget()); }
};

QAccessibleInterface* progressBarAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("PlainTextProgressBar") && object && object->isWidgetType())
        return new ProgressBarAccessible(static_cast<PlainTextProgressBar*>(object));
    return nullptr;
}

} // namespace

PlainTextProgressBar::PlainTextProgressBar(QWidget* parent) : QProgressBar(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(progressBarAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void PlainTextProgressBar::setPlainText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
