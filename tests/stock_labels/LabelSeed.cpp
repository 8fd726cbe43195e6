#include "LabelSeed.h"

#include "core/data/Sql.h"
#include "stock/LabelLayoutFiles.h"
#include "support/TestDatabase.h"

#include <QFile>

namespace labelsfx {

void SeedProducts(const std::vector<Product>& products)
{
    testdb::ClearTables({"PRODUTOS"});
    int id = 0;
    for (const Product& p : products)
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (?, ?, ?, ?)", {++id, p.code, p.name, p.price});
}

void SeedNumbered(int n)
{
    std::vector<Product> products;
    for (int i = 1; i <= n; ++i)
        products.push_back({QString("%1").arg(i, 6, 10, QChar('0')), QString("PRODUTO %1").arg(i), i + 0.5});
    SeedProducts(products);
}

void RemoveLayoutFiles()
{
    QFile::remove(labels::BarcodeLayoutPath());
    QFile::remove(labels::SimpleLayoutPath());
}

}  // namespace labelsfx
