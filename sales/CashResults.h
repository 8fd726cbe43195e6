#pragma once
#include "core/data/Sql.h"
#include "core/text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

// The cash results over a range of cash register numbers: the billing of each register by
// payment method (RECARQ titles) and the result of the stock exits by product group
// (ESTFIC with the products' cost). Nothing is written.
namespace cashresults {

// Messages of the billing window (title "ATENÇÃO", mode "1").
inline const QString kMsgRangeMissing = QStringLiteral("|     Informe os números de caixa inicial e final     |");
inline const QString kMsgRangeReversed =
    QStringLiteral("|     O caixa final não pode ser menor que o caixa inicial     |");
// The result window's one message.
inline const QString kMsgReportError = QStringLiteral("|     Erro no relatório, verifique as datas     |");

// Eight columns: the methods 1 to 7, then every code above 7 ("Outros").
inline constexpr int kColumns = 8;

// The payment method code of a title: the number formed by the first two characters of its
// trimmed DUPLICATA ("01-000124" and "01000124" are 1); 10 when they form no number.
int MethodCode(const QString& duplicata);
// The column a code counts in (0 to 7), or -1 for a code of 0 or below (counted nowhere).
int MethodColumn(int code);

// The column titles: for 1 to 7 the code as two digits followed by the first 10 characters
// of the name of the method with that CD (the code alone when there is none); "Outros".
std::array<QString, kColumns> MethodTitles(QSqlDatabase db = AppDatabase());

// A typed range. Empty fields and a last number below the first are refused with the
// message to show; numbers are read as the digits typed ("007" is 7).
struct Range {
    int first = 0;
    int last = 0;
    QString error;  // empty when the range is usable
    bool ok() const { return error.isEmpty(); }
    int count() const { return last - first + 1; }
};
Range ReadBillingRange(const QString& firstText, const QString& lastText);

// One register of the billing: the sums of its titles by column.
struct BillingRow {
    int caixa = 0;
    QDate data;  // EMISSAO of the register's last title read (in DUPLICATA order)
    std::array<Money, kColumns> sums{};
    // Titles whose stored VALOR is beyond the one range (an older database), left out of the
    // sums: "Título 01-000104 do caixa 12: valor inválido".
    QStringList notAdded;
    Money total() const;
};

// Percent done after `done` of `count` numbers: never above 100, 100 for an empty count.
int ProgressPercent(qint64 done, qint64 count);

// The billing of every register of the range that has titles not adding up to zero (or a
// title left out), in register order. progress(percent) is called whenever the percentage changes.
std::vector<BillingRow> BuildBilling(const Range& range, const std::function<void(int)>& progress = {},
                                     QSqlDatabase db = AppDatabase());

// The titles the billing left out, one a line after a heading; "" when none.
QString BillingNotAddedMessage(const std::vector<BillingRow>& rows);

// "Caixa do periodo de:" + first + " a " + last, with the texts as typed.
QString BillingPeriodLine(const QString& firstText, const QString& lastText);

// ---- Result by product group ------------------------------------------------------------

// Both texts must be whole numbers (blanks around them allowed); false when not.
bool ReadResultRange(const QString& firstText, const QString& lastText, int* first, int* last);

// The stock exits of the registers first..last with their product's name, cost and group,
// ordered by group and date: the columns SAIDA, CAIXA, CODIGO, DATA, HISTORICO, ENTRADA,
// VALOR, NFISCAL, NOME, CUSTO, CLASSE.
QString ResultSql();
QVariantList ResultParams(int first, int last);

// One line of the result as printed: cost, sale and result rounded to the cent.
struct ResultLine {
    double quantity = 0;
    Money cost;    // SAIDA x CUSTO
    Money sale;    // SAIDA x VALOR
    bool outOfRange = false; // a stored value beyond the range: 0 in the totals, marked
    Money result() const { return sale - cost; }
};
ResultLine MakeResultLine(double saida, double custo, double valor);

// "Caixas de numeros " + first + " a " + last.
QString ResultRangeLine(const QString& firstText, const QString& lastText);

}
