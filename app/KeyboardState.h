#pragma once
#include <QString>
#include <Qt>

// The keyboard-state panel of the status bar ("Teclado"). The lock states are not told to
// the program, so they are read off the keys typed: a letter shows whether CAPS is on, a
// keypad key whether NUM is on; SCRL and INS/OVR follow their keys.
struct KeyboardState {
    bool caps = false;
    bool num = true;
    bool scroll = false;
    bool overwrite = false;

    void observe(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // "CAPS NUM SCRL INS", each lock shown only while on; INS or OVR always.
    QString indicators() const;
};
