#pragma once
#include <QList>

class QAbstractButton;
class QDateTimeEdit;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Return or the keypad's Enter.
bool IsEnterKey(const QKeyEvent* key);
// A key press of Return or the keypad's Enter (any other event answers false).
bool IsEnterPress(const QEvent* event);
// A focus-out that moves to another field of the same window: a message box, a popup or
// another window taking the focus for a moment leaves no field.
bool IsFieldLeft(const QEvent* event);

// Keyboard conventions of the data-entry windows. TThemedForm has shortcuts for all three;
// these free functions serve any other window too. Each is installed once per widget
// (calling again does nothing) and lives as long as the widget.

// Enter as Tab on a whole window: Enter (or the keypad's Enter) on a focused push button
// presses it; anywhere else in the window it moves the focus to the next control in tab
// order, and the field never sees the Enter. Multi-line text fields that can be edited
// keep their Enter (new line).
void InstallEnterAsTab(QWidget* window);

// A field whose Enter presses a button (a window's last field pressing "Confirme "), on
// Enter-as-Tab windows too. The button is pressed only while enabled.
void SetEnterPresses(QWidget* field, QAbstractButton* button);

// Amount and quantity fields: a typed "." is turned into "," at once (the field sees a
// typed ",", so validators and textEdited behave as for a typed comma).
void InstallAmountFilter(QLineEdit* edit);

// Code, name and flag fields: the text is kept in upper case, typed, pasted or set from
// code ("joão" becomes "JOÃO").
void InstallUpperCaseFilter(QLineEdit* edit);

// E-mail fields: the text is kept in lower case, typed, pasted or set from code.
void InstallLowerCaseFilter(QLineEdit* edit);

// Windows without Enter as Tab whose fields move the focus themselves: Enter in each widget
// of `order` moves the focus to the next one, and Enter in the last presses `last` (when
// given). A field's own Enter (a memo's new line) gives way to the order.
void InstallEnterOrder(const QList<QWidget*>& order, QAbstractButton* last = nullptr);

// Date and time fields: a click selects the part (hours, minutes, day...) under the mouse,
// so what is typed next replaces it, as after Tab; a cursor left inside a part would refuse
// the digits typed. Double-click and dragging keep their own selection.
void InstallSelectPartOnClick(QDateTimeEdit* edit);
