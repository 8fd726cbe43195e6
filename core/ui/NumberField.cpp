#include "core/ui/NumberField.h"

#include <QLineEdit>
#include <QVariant>

namespace {
constexpr const char* kProperty = "_salonNumberKind";
}

void MarkNumberField(QLineEdit* edit, NumberKind kind)
{
    if (edit)
        edit->setProperty(kProperty, static_cast<int>(kind));
}

std::optional<NumberKind> NumberFieldKind(const QWidget* field)
{
    const QVariant v = field ? field->property(kProperty) : QVariant();
    if (!v.isValid())
        return std::nullopt;
    return static_cast<NumberKind>(v.toInt());
}
