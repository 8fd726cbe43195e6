#pragma once
#include "sales/Comanda.h"

class Dataset;

// The composition picker's work on the shared compositions dataset (KITMASTER, code order):
// the picker leaves its choice as the dataset's current row.
namespace comanda {

// Opens the dataset in code order; the first composition is current.
void OpenCompositions(Dataset& kits);
// Moves to the first composition, in code order, whose name begins with the text exactly as
// typed (case-sensitive). An empty text, or a text that begins no name, moves nothing.
bool LocateCompositionByName(Dataset& kits, const QString& typed);
// "CODIGO - NOME" of the current composition (" - " when there is none).
QString CompositionCaption(const Dataset& kits);
// The current composition as an item of a line ("*" and its code); nothing when empty.
std::optional<Item> CurrentComposition(const Dataset& kits);

}
