#pragma once
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

// Pieces the listing windows share.
namespace listingkit {

// Runs a report's reading and preview; a database or print failure is told in the
// system's words and answers false.
bool RunReport(QWidget* parent, const std::function<void()>& run);

// A picker button ("...") beside a field; it never takes the focus.
QToolButton* PickerButton(const QString& name, const QString& tip, QWidget* parent);

// The progress bar of the listing windows, which stays empty.
QProgressBar* EmptyProgressBar(QWidget* parent);

// A bold heading label.
QLabel* Heading(const QString& text, const QString& name, QWidget* parent);

// The cash register picker as the listing windows call it; tests put stand-ins in its place.
using CashPicker = std::function<QString(QWidget*)>;
CashPicker DefaultCashPicker();
// Clears the selected code, opens the picker and answers the number picked, or "0".
QString PickCash(const CashPicker& picker, QWidget* parent);

}  // namespace listingkit
