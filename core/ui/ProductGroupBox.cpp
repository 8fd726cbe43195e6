#include "core/ui/ProductGroupBox.h"

#include "core/data/ProductGroups.h"

ProductGroupBox::ProductGroupBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
}

void ProductGroupBox::reload()
{
    const QVector<ProductGroupChoice> choices = ProductGroupChoices();
    clear();
    for (const ProductGroupChoice& c : choices)
        addItem(c.text, c.code ? QVariant(*c.code) : QVariant());
    setCurrentIndex(0);
}

std::optional<int> ProductGroupBox::selectedGroup() const
{
    const QVariant d = currentData();
    if (currentIndex() < 0 || !d.isValid())
        return std::nullopt;
    return d.toInt();
}

bool ProductGroupBox::selectGroup(std::optional<int> code)
{
    for (int i = 0; i < count(); ++i) {
        const QVariant d = itemData(i);
        if (code ? (d.isValid() && d.toInt() == *code) : !d.isValid()) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}
