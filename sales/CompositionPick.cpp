/*
 * Opens, searches and reads the shared compositions dataset, whose current row holds the picker's
 * choice.
 */
#include "sales/CompositionPick.h"

#include "core/data/Dataset.h"

namespace comanda {

void OpenCompositions(Dataset& kits)
{
    // Same order as the search below, so the match found is the first one shown in that order.
    kits.setOrderBy("CODIGO, ID");
    if (kits.isOpen())
        kits.refresh();
    else
        kits.open();
    kits.first();
}

bool LocateCompositionByName(Dataset& kits, const QString& typed)
{
    if (typed.isEmpty())
        return false;
    // The search runs in the database on at most 100 typed characters; the dataset is then moved
    // to the ID found.
    const QVariant id = ScalarSql("SELECT FIRST 1 ID FROM KITMASTER WHERE NOME STARTING WITH CAST(? AS VARCHAR(100)) "
                                  "ORDER BY CODIGO, ID",
                                  {typed.left(100)}, kits.database());
    if (!id.isValid())
        return false;
    return kits.locate("ID", id);
}

QString CompositionCaption(const Dataset& kits)
{
    if (kits.recNo() < 0)
        return QStringLiteral(" - ");
    return kits.text("CODIGO") + " - " + kits.text("NOME");
}

std::optional<Item> CurrentComposition(const Dataset& kits)
{
    if (kits.recNo() < 0)
        return std::nullopt;
    Item it;
    // The '*' prefix is what the posting of comanda lines takes as a composition code.
    it.code = "*" + kits.text("CODIGO").trimmed();
    it.name = kits.text("NOME");
    it.price = kits.asDouble("VALOT");
    it.composition = true;
    return it;
}

}
