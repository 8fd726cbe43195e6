#pragma once
#include "core/data/Sql.h"
#include "support/RowStrings.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// Shared set-up of the close tests: a salon with three payment methods (01 cash "S",
// 02 card "C", 03 on account "N"), the control number at 123 (the next sale is 124), cash
// register 12 open, clients 7 and 8, professional 5, and comandas built line by line.
namespace closefx {

using testdb::RowList;

struct Line {
    QString codigo;
    QString nomep;
    double quant;
    double valor;
    int func;
};

void ResetSalon(QSqlDatabase db = AppDatabase());
void AddProduct(const QString& code, double stock, double peso, QSqlDatabase db = AppDatabase());
struct KitItem {
    QString product;
    double quant;
};
void AddKit(const QString& code, double commission, const std::vector<KitItem>& items,
            QSqlDatabase db = AppDatabase());
void AddComanda(int mesa, int professional, int client, double paidBefore, const std::vector<Line>& lines,
                QSqlDatabase db = AppDatabase());

// testdb::RowStrings of a query without parameters.
RowList Rows(const QString& sql, QSqlDatabase db = AppDatabase());

// Every row of every table a close may touch (ids left out), for "nothing changed" checks.
RowList Snapshot(QSqlDatabase db = AppDatabase());

} // namespace closefx
