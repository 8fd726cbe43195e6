/*
 * Fills the catalogue the ten-line comanda needs: eight products with the given stock and the
 * composition K1.
 */
#include "TenLineComanda.h"

#include "core/data/Sql.h"

#include <QString>

namespace bench {

void SeedTenLineCatalogue(double stock)
{
    for (int i = 1; i <= 8; ++i)
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, PESO) VALUES (GEN_ID(PRODUTOS,1), ?, ?, ?, 10)",
                {QString("P%1").arg(i), QString("PRODUTO %1").arg(i), stock});
    ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, COMISSAO) VALUES (GEN_ID(KITMASTER,1), 'K1', 'KIT', 15)");
    // P1 goes into K1 with quantity 2, and P2 and P3 with quantity 1 each.
    for (const char* item : {"P1", "P2", "P3"})
        ExecSql("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (GEN_ID(KITPROD,1), 'K1', ?, ?)",
                {QString(item), QString(item) == "P1" ? 2.0 : 1.0});
}

}  // namespace bench
