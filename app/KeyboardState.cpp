#include "app/KeyboardState.h"

#include <QStringList>

void KeyboardState::observe(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_CapsLock:
        caps = !caps;
        return;
    case Qt::Key_NumLock:
        num = !num;
        return;
    case Qt::Key_ScrollLock:
        scroll = !scroll;
        return;
    case Qt::Key_Insert:
        if (keypad)
            num = false;
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return; // Shift+Ins and Ctrl+Ins paste and copy
        overwrite = !overwrite;
        return;
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up:
    case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Delete: case Qt::Key_Clear:
        if (keypad)
            num = false;
        return;
    default:
        break;
    }
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
        num = true;
        return;
    }
    if (text.size() == 1 && text[0].isLetter() && text[0].toUpper() != text[0].toLower()) {
        const bool upper = text[0].isUpper();
        const bool shift = modifiers.testFlag(Qt::ShiftModifier);
        caps = upper != shift;
    }
}

QString KeyboardState::indicators() const
{
    QStringList parts;
    if (caps)
        parts << "CAPS";
    if (num)
        parts << "NUM";
    if (scroll)
        parts << "SCRL";
    parts << (overwrite ? "OVR" : "INS");
    return parts.join(' ');
}
