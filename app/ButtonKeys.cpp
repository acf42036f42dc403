/*
 * One shared key filter, owned by the caller's object, goes on each given push button. A plain
 * Enter or keypad Enter on a watched button clicks it; other keys, and Enter with Shift, Ctrl or
 * Alt, pass on untouched.
 */
#include "app/ButtonKeys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace
{

class EnterPressesButton : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        // Auto-repeats and presses on a disabled button are swallowed as well, so they reach no
        // default-button handling either.
        return true;
    }
};

} // namespace

void LetEnterPressButtons(const QList<QPushButton*>& buttons, QObject* owner)
{
    auto* filter = new EnterPressesButton(owner);
    for (QPushButton* button : buttons)
        button->installEventFilter(filter);
}
