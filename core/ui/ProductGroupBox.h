#pragma once
#include <QComboBox>
#include <optional>

// The one list of product groups of every window that filters or groups products by group:
// "0000 - Todos" first (chosen on opening), then each group; the chosen group's code is
// the item's data.
class ProductGroupBox : public QComboBox {
    Q_OBJECT
public:
    explicit ProductGroupBox(QWidget* parent = nullptr);

    // Reads the groups again and chooses "0000 - Todos". Throws DatabaseError.
    void reload();
    // The chosen group's code; none for "0000 - Todos".
    std::optional<int> selectedGroup() const;
    // Chooses the item of that group (none: "0000 - Todos"); false when it is not listed.
    bool selectGroup(std::optional<int> code);
};
