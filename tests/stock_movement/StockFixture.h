#pragma once
#include "core/data/Sql.h"

#include <QDate>
#include <QVariant>

// A small salon stock: products with their stock, minimum, cost, price and group, and
// movement rows written as they are stored.
namespace stockfx {

void Reset(QSqlDatabase db = AppDatabase());
void AddProduct(const QString& code, const QString& name, double stock, QVariant minimo = QVariant(),
                double custo = 0, double valor = 0, int classe = 1, QSqlDatabase db = AppDatabase());
void AddGroup(int code, const QString& name);
void AddRow(const QString& code, QVariant data, QVariant entrada, QVariant saida, const QString& historico = "MOV",
            QVariant valor = QVariant(), QVariant nfiscal = QVariant(), QSqlDatabase db = AppDatabase());
double Stock(const QString& code, QSqlDatabase db = AppDatabase());

} // namespace stockfx
