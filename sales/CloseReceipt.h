#pragma once
#include "core/data/Sql.h"
#include "core/report/SaleReceipt.h"
#include "sales/ComandaClose.h"

#include <QDateTime>
#include <QStringList>

class QWidget;

namespace checkout {

// The receipt of a closed sale, from what the close kept of the comanda (its lines and its
// own client, both gone from the database once the sale is committed), the receipt
// settings ("setup.INI" lines) and the company identity of the session.
SaleReceipt BuildCloseReceipt(const CloseResult& sale, const QStringList& settings,
                              const QDateTime& now = QDateTime::currentDateTime(),
                              QSqlDatabase db = AppDatabase());

// Runs after the commit: builds the receipt with the settings as they are now and, when
// line 6 asks for it, sends it to the output named by line 15. Tells what went wrong
// (empty when nothing did), or that the receipt waits in a paused queue; the sale stays
// written either way.
struct ReceiptOutcome {
    QString message;    // empty: put out as asked
    bool held = false;  // the receipt is queued, printed when the queue is let go
};
// Why a close printed nothing when this workstation has no receipt settings.
inline const QString kNoReceiptSettings =
    QStringLiteral("este computador não tem a configuração do cupom. Configure-a em \"Configuração do Cupom\" "
                   "(Vendas) e reimprima o cupom em \"Reimprimir Cupom\".");

ReceiptOutcome PrintCloseReceipt(const CloseResult& sale, QWidget* parent = nullptr);

} // namespace checkout
