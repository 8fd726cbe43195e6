#include "sales/CloseReceipt.h"

#include "core/data/Paths.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/report/PrintQueue.h"
#include "core/report/RichCupom.h"
#include "core/ui/OutputTextReport.h"

#include <QSqlQuery>
#include <set>

namespace checkout {

SaleReceipt BuildCloseReceipt(const CloseResult& sale, const QStringList& settings, const QDateTime& now,
                              QSqlDatabase db)
{
    const SalonSession& s = Session();
    SaleReceiptInput in;
    in.controlNumber = sale.control;
    in.comanda = sale.comanda;
    in.discount = sale.discount.toDouble();
    in.settings = settings;
    in.companyName = s.CompanyName;
    in.companyAddress = s.CompanyAddress;
    in.companyCity = s.CompanyCity;
    in.companyState = s.CompanyState;
    in.companyFax = s.CompanyFax;
    in.clientName = sale.comandaClientName;
    in.now = now;
    std::set<int> professionals;
    for (const ComandaLine& l : sale.lines) {
        in.lines.push_back({l.nomep, l.valor, l.quant, QString::number(l.func)});
        professionals.insert(l.func);
    }
    for (int code : professionals) {
        const QVariant name =
            ScalarSql("SELECT FIRST 1 NOME FROM VENDEDOR WHERE CODIGO = ? ORDER BY CODIGO", {code}, db);
        if (name.isValid())
            in.professionals.insert(QString::number(code), name.toString());
    }
    return BuildSaleReceipt(in);
}

ReceiptOutcome PrintCloseReceipt(const CloseResult& sale, QWidget* parent)
{
    try {
        SettingsFile file(MorlestPath(QStringLiteral("c:\\Morlest\\varar\\setup.INI")));
        // Without the file nothing says where the receipt goes: the salon is told, not left
        // wondering why nothing came out.
        if (!file.load())
            return {kNoReceiptSettings};
        const QStringList settings = file.lines();
        const SaleReceipt receipt = BuildCloseReceipt(sale, settings);
        if (!receipt.send)
            return {};
        RichCupom buffer;
        FillRichCupom(buffer, receipt);
        OutputTextReport(buffer, receipt.outputName, parent);
        return {};
    } catch (const PrintHeld& e) {
        return {e.text(), true};
    } catch (const PrintError& e) {
        // The window says the receipt was not printed; the queue's reason follows it.
        return {e.reason()};
    } catch (const DatabaseError& e) {
        return {e.text()};
    } catch (const std::exception& e) {
        return {QString::fromStdString(e.what())};
    }
}

} // namespace checkout
