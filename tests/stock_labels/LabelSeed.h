#pragma once
#include <QString>
#include <QVariant>
#include <vector>

// Products written straight into PRODUTOS for the label tests.
namespace labelsfx {

struct Product {
    QString code, name;
    QVariant price;
};

// Empties PRODUTOS and writes these products.
void SeedProducts(const std::vector<Product>& products);
// Products 000001 .. 00000n named "PRODUTO n", priced n + 0,5.
void SeedNumbered(int n);
// Removes both label layout files.
void RemoveLayoutFiles();

}  // namespace labelsfx
