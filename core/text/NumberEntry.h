#pragma once

#include <QString>

#include <optional>

// The one reader of every amount, quantity and percentage a user types, whatever the window:
// "," or "." as the decimal mark when only one of them is typed ("22,90", "22.90"), "." between
// thousands with a "," decimal ("1.234,56"), and the one range of the money policy
// (+-99.999.999.999,99, core/text/Money.h). Each kind of field has one refusal.
enum class NumberKind { Amount, Quantity, Percentage };

struct TypedNumber {
    enum class Status { Read, Empty, NotANumber, OutOfRange };
    Status status = Status::Empty;
    double value = 0.0; // when Read; never -0

    bool read() const { return status == Status::Read; }
};

TypedNumber ReadTypedNumber(const QString& typed);

// The range's limit as every number field takes it back: a decimal comma and no "." between
// thousands, since most fields turn a typed "." into "," ("99999999999,99").
QString NumberLimitText();

// What a field of that kind says when its text is no number within the range; it names the
// limit as NumberLimitText writes it.
QString NumberRefusal(NumberKind kind);

// A field's value: the typed number, or `whenEmpty` for an empty text when the field takes
// empty as a number (0 in most windows). Without a value, *refusal (when given) gets the
// kind's refusal.
std::optional<double> ReadNumberField(const QString& typed, NumberKind kind, std::optional<double> whenEmpty,
                                      QString* refusal = nullptr);
