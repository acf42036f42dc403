#pragma once

#include <QList>

class QObject;
class QPushButton;

// Enter and the keypad's Enter press the focused push button, once per key
// press: holding the key does not press it again.
void LetEnterPressButtons(const QList<QPushButton*>& buttons, QObject* owner);
