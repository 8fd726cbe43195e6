#pragma once
#include <QString>
#include <QVector>
#include <optional>

// The product groups (TIPOS) as the lists that filter or group by them offer them: first
// "0000 - Todos", then each group as its code formatted "0000", " - " and its name, in the
// table's order. The code itself travels with the item, so codes of five digits or more
// select their own group and never a different one.
struct ProductGroupChoice {
    std::optional<int> code; // none: every group
    QString text;
};

inline const QString kAllGroupsText = QStringLiteral("0000 - Todos");

// "0012 - CABELO"; codes above 9999 keep all their digits ("12345 - X").
QString ProductGroupText(int code, const QString& name);

// "0000 - Todos" and then every group. Throws DatabaseError.
QVector<ProductGroupChoice> ProductGroupChoices();
