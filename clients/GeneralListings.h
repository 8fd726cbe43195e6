#pragma once
#include "core/report/RowSource.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The salon's master lists: clients, suppliers, the expenses of a range of cash registers,
// products and the clients born in a month. Each answers the rows its report prints.
namespace listings {

enum class ClientOrder { Code, Name };

// Every client with the columns of the client listing (CODIGO, NOME, ENDERECO, CIDADE,
// ESTADO, CEP, CNPJ, ESTADUAL, FAX, FONE), by code or by name. Throws DatabaseError.
std::shared_ptr<report::TableRows> ClientRows(ClientOrder order);

// Every supplier (the same columns), in the order they were filed. Throws DatabaseError.
std::shared_ptr<report::TableRows> SupplierRows();

// A cash register number typed or picked: the number, or "0" when the text is not one.
QString WholeOrZero(const QString& text);

// The expenses (DATA, HISTORICO, VALOR, CAIXA) of the cash registers first..last, both
// included, by cash register. Throws DatabaseError.
std::shared_ptr<report::TableRows> ExpenseRows(int first, int last);
// "Caixas de N. 5 a 7".
QString ExpensePeriodText(const QString& first, const QString& last);

// The products (CODIGO, NOME, ESTOQUE, CUSTO, CLASSE, FORNECEDOR, VALOR, UNIDADE) of one
// group, or of every group, by group and then code. Throws DatabaseError.
std::shared_ptr<report::TableRows> ProductRows(std::optional<int> group);

// The month field of the birthday list: the number written with two digits ("3" and "03"
// give "03"); a text that is not a number gives "00".
QString BirthdayMonth(const QString& text);

// One client born in the month, as the birthday list prints it.
struct BirthdayRow {
    int code = 0;
    QString name;      // first 25 characters
    QString phone;     // FAX, the client file's telephone
    QString birthday;  // "Dia:" + day + " Mes: " + month
};

// The clients whose month of birth (DEPEN4) is `month` (two digits), ordered by the
// birthday text, which puts them in order of their day of birth. Throws DatabaseError.
std::vector<BirthdayRow> Birthdays(const QString& month);

}  // namespace listings
