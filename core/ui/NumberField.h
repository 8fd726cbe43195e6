#pragma once
#include "core/text/NumberEntry.h"

#include <optional>

class QLineEdit;
class QWidget;

// An amount, quantity or percentage field: its window reads it through the one reader
// (core/text/NumberEntry.h) as that kind. The mark lets the tests find every such field.
void MarkNumberField(QLineEdit* edit, NumberKind kind);
std::optional<NumberKind> NumberFieldKind(const QWidget* field);
