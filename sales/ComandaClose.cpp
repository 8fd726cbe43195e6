#include "sales/ComandaClose.h"

#include "core/data/BoundedWrite.h"
#include "core/text/ConversionError.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "sales/Comanda.h"

#include <QSqlQuery>

namespace checkout {

namespace {

// Every title of a sale through one statement; an open title leaves BAIXA empty.
const QString kTitle = QStringLiteral(
    "insert into RecArq (id,duplicata,baixa,codigo,nome,emissao,vencimento,vendedor,nfiscal,caixa,valor) values "
    "(GEN_ID(RECARQ,1),?,?,?,?,?,?,?,?,?,?)");
const QString kInvoice = QStringLiteral(
    "insert into Fatura (id,Nota,caixa,Data,Cliente,valor,vendedor,comanda) values (GEN_ID(FATURA,1),?,?,?,?,?,?,?)");
const QString kPaymentMethods = QStringLiteral("SELECT ID, CD, NOME, BX FROM FORMAPAGA ORDER BY ID");

std::vector<PaymentMethod> readPaymentMethods(QSqlQuery& q);

// A refusal found inside the transaction; thrown so that the claim is rolled back.
struct Refusal {
    CloseResult::Status status;
    QString message = {};
};

// A typed amount or percentage that is a number beyond the one range is refused rather than
// read as 0.
void refuseOutOfRange(const QString& typed)
{
    bool outOfRange = false;
    TryParseAmount(typed, nullptr, &outOfRange);
    if (outOfRange)
        throw Refusal{CloseResult::Status::Refused, OutOfRangeMessage()};
}

struct Client {
    bool found = false;
    int code = 0;
    QString name;
};

class Closer {
public:
    Closer(const CloseRequest& req, QSqlDatabase db, const CloseFaultHook& fault)
        : m_req(req), m_db(std::move(db)), m_fault(fault)
    {
    }

    CloseResult run()
    {
        m_r = CloseResult();
        m_r.comanda = m_req.comanda;

        // What the user typed is checked against the comanda before anything waits for a
        // row another workstation may hold, except the comanda's own: taking it (deleting its
        // header) lets a second workstation closing the same comanda wait here and then find
        // it gone, and no line can be added to it meanwhile. The reads that follow wait for
        // nothing.
        step(CloseStep::Claim);
        {
            const HeldRowSubject held(comanda::ComandaHeldMessage(m_req.comanda));
            claim();
        }
        readLines();
        settlePayments();
        resolveClient();
        m_r.saleDate = ParseDate(m_req.openCashDate, m_req.today);
        if (!m_r.saleDate.isValid())
            m_r.saleDate = m_req.today;
        m_r.cashNumber = scalar("SELECT FIRST 1 CAIXA FROM CONTCAIXA ORDER BY ID", {}).toInt();

        // Every close updates the one control-number row: from here until the commit no
        // other close can commit, so it is taken once everything else has been read, and a
        // close that waited for another one's number runs again at once when that one
        // commits.
        step(CloseStep::ControlNumber);
        QVariant n;
        {
            const HeldRowSubject held(ControlNumberHeldMessage());
            n = scalar("UPDATE EMPRESA SET NUMERADOR = COALESCE(NUMERADOR, 0) + 1 RETURNING NUMERADOR", {});
        }
        if (!n.isValid() || n.isNull())
            throw DatabaseError("O cadastro da empresa (EMPRESA) não foi encontrado: a venda não foi gravada.");
        m_r.control = n.toInt();

        step(CloseStep::LastPurchase);
        {
            const HeldRowSubject held(ClientHeldMessage(m_r.clientCode, m_r.clientName));
            exec("UPDATE CLIENTES SET ULTFATURA = ? WHERE CODIGO = ?", {m_req.today, m_r.clientCode});
        }

        writeTitles();

        step(CloseStep::Invoice);
        exec(kInvoice, {m_r.control, m_r.cashNumber, m_r.saleDate, m_r.clientName, m_r.total.toDouble(),
                        m_r.professional, m_r.comanda});

        step(CloseStep::LedgerTotal);
        LedgerRow total;
        total.data = m_r.saleDate;
        total.tipo = LedgerSaleTotal;
        total.valor = NetOfFee(m_r.total, m_fee).toDouble();
        total.controle = m_r.control;
        total.codigo = 0;
        total.comanda = QString::number(m_r.comanda);
        total.cliente = m_r.clientCode;
        InsertLedgerRow(total, m_db);

        step(CloseStep::LedgerDiscount);
        if (!m_r.discount.isZero()) {
            LedgerRow discount;
            discount.data = m_r.saleDate;
            discount.tipo = LedgerDiscount;
            discount.valor = m_r.discount.toDouble();
            discount.controle = m_r.control;
            discount.comanda = QString::number(m_r.comanda);
            discount.caixa = m_r.cashNumber;
            InsertLedgerRow(discount, m_db);
        }

        PostingContext ctx;
        ctx.comanda = m_r.comanda;
        ctx.professional = m_r.professional;
        ctx.saleDate = m_r.saleDate;
        ctx.control = m_r.control;
        ctx.cashNumber = m_r.cashNumber;
        ctx.clientCode = m_r.clientCode;
        ctx.feePercent = m_fee;
        ctx.lineType = m_r.lineType;
        PostComandaLines(m_r.lines, ctx, m_db, [this](int) { step(CloseStep::Lines); });

        step(CloseStep::DeleteLines);
        exec("DELETE FROM MESA WHERE MESA = ?", {m_r.comanda});
        step(CloseStep::Commit);
        m_r.status = CloseResult::Status::Closed;
        return m_r;
    }

    // What was computed before a refusal.
    const CloseResult& partial() const { return m_r; }

private:
    void step(CloseStep s)
    {
        if (m_fault)
            m_fault(s);
    }
    QSqlQuery& exec(const QString& sql, const QVariantList& params) { return ExecCached(sql, params, m_db); }
    QVariant scalar(const QString& sql, const QVariantList& params)
    {
        QSqlQuery& q = exec(sql, params);
        return FetchRow(q) ? q.value(0) : QVariant();
    }

    // The comanda's header row is deleted first: a second workstation closing the same
    // comanda waits on this row and then finds it gone.
    void claim()
    {
        QSqlQuery& q = exec("DELETE FROM CABMESA WHERE ID = (SELECT FIRST 1 ID FROM CABMESA WHERE MESA = ? ORDER BY ID) "
                            "RETURNING ID, VENDEDOR, CLIENTE, VALOR",
                            {m_req.comanda});
        if (!FetchRow(q) || q.value(0).isNull())
            throw Refusal{CloseResult::Status::NotFound};
        m_r.professional = q.value(1).toInt();
        m_r.comandaClientCode = q.value(2).toInt();
        const std::optional<Money> paid = StoredAmount(q.value(3).toDouble());
        if (!paid)
            throw Refusal{CloseResult::Status::Refused, OutOfRangeMessage()};
        m_r.paidBefore = *paid;
    }

    void readLines()
    {
        QSqlQuery& q = exec("SELECT CODIGO, NOMEP, QUANT, VALOR, FUNC FROM MESA WHERE MESA = ? ORDER BY ID",
                           {m_req.comanda});
        while (FetchRow(q)) {
            ComandaLine l;
            l.codigo = q.value(0).toString();
            l.nomep = q.value(1).toString();
            l.quant = q.value(2).toDouble();
            l.valor = q.value(3).toDouble();
            l.func = q.value(4).toInt();
            Money amount;
            if (!Money::tryProduct(l.quant, l.valor, &amount))
                throw Refusal{CloseResult::Status::Refused, LineOutOfRangeMessage(l)};
            m_r.accountTotal += amount;
            m_r.lines.push_back(std::move(l));
        }
        if (!InMoneyRange(m_r.accountTotal.toDouble()))
            throw Refusal{CloseResult::Status::Refused, OutOfRangeMessage()};
    }

    void settlePayments()
    {
        refuseOutOfRange(m_req.discountText);
        refuseOutOfRange(m_req.feeText);
        for (const PaymentRow& row : m_req.payments)
            refuseOutOfRange(row.amountText);
        m_r.discount = AmountOrZero(m_req.discountText);
        m_r.total = m_r.accountTotal - m_r.discount;
        m_fee = PercentOrZero(m_req.feeText);
        // A discount beyond the account would book a negative sale, and a fee above 100 %
        // negative commissions. A negative discount (an addition) stays allowed.
        if (m_r.discount > Money() && m_r.discount > m_r.accountTotal)
            throw Refusal{CloseResult::Status::Refused, DiscountTooLargeMessage()};
        if (m_fee > 100)
            throw Refusal{CloseResult::Status::Refused, FeeTooHighMessage()};
        m_methods = readPaymentMethods(exec(kPaymentMethods, {}));

        // Rows naming the same method add up.
        for (const PaymentRow& row : m_req.payments) {
            const Money amount = AmountOrZero(row.amountText);
            if (amount <= Money())
                continue;
            for (const PaymentMethod& m : m_methods) {
                if (m.cd == row.methodCode) {
                    m_r.methodAmounts[m.id] += amount;
                    m_r.paidNow += amount;
                    break;
                }
            }
        }
        if (m_r.paidNow + m_r.paidBefore < m_r.total)
            throw Refusal{CloseResult::Status::Insufficient};

        bool card = false, credit = false;
        for (const PaymentMethod& m : m_methods) {
            const auto it = m_r.methodAmounts.find(m.id);
            if (it == m_r.methodAmounts.end() || it->second.isZero())
                continue;
            card = card || m.bx == "C";
            credit = credit || m.bx == "N";
        }
        m_r.lineType = card ? LedgerLineCard : credit ? LedgerLinePending : LedgerLineReleased;

        // The change is given from the cash method "01", whose amount may become negative.
        m_r.rest = RestOf(m_r.total, m_r.paidBefore, m_r.paidNow);
        if (m_r.rest.change) {
            for (const PaymentMethod& m : m_methods) {
                if (m.cd == 1) {
                    m_r.methodAmounts[m.id] -= m_r.rest.amount;
                    break;
                }
            }
        }
    }

    // A typed code that names no client cannot be booked: the sale keeps the comanda's client.
    void resolveClient()
    {
        m_r.comandaClientName = QStringLiteral("Nao Declarado");
        bool ok = false;
        const int typed = m_req.clientCodeText.trimmed().toInt(&ok);
        // Both clients in one read; each code's first on file.
        Client own{false, m_r.comandaClientCode, QString()};
        Client other{false, ok ? typed : m_r.comandaClientCode, QString()};
        QSqlQuery& q = exec("SELECT CODIGO, NOME FROM CLIENTES WHERE CODIGO IN (?, ?) ORDER BY ID",
                           {own.code, other.code});
        while (FetchRow(q)) {
            const int code = q.value(0).toInt();
            for (Client* c : {&own, &other}) {
                if (!c->found && c->code == code && !q.value(0).isNull()) {
                    c->found = true;
                    c->name = q.value(1).toString();
                }
            }
        }
        if (own.found)
            m_r.comandaClientName = own.name;
        Client sale = own;
        if (ok && typed != own.code && other.found)
            sale = other;
        m_r.clientCode = sale.code;
        m_r.clientName = sale.name;
    }

    void writeTitles()
    {
        const QString n6 = FormatFloat("000000", m_r.control);
        step(CloseStep::PaidBeforeTitle);
        if (m_r.paidBefore > Money())
            exec(kTitle, {"01" + n6, m_r.saleDate, m_r.clientCode, m_r.clientName, m_r.saleDate, m_r.saleDate,
                          m_r.professional, m_r.control, m_r.cashNumber, m_r.paidBefore.toDouble()});
        step(CloseStep::MethodTitles);
        for (const PaymentMethod& m : m_methods) {
            const auto it = m_r.methodAmounts.find(m.id);
            if (it == m_r.methodAmounts.end() || it->second.isZero())
                continue;
            const QString duplicata = FormatFloat("00", m.cd) + "-" + n6;
            const QVariant settled = m.bx == "N" ? QVariant() : QVariant(m_r.saleDate);
            exec(kTitle, {duplicata, settled, m_r.clientCode, m_r.clientName, m_r.saleDate, m_r.saleDate,
                          m_r.professional, m_r.control, m_r.cashNumber, it->second.toDouble()});
        }
    }

    const CloseRequest& m_req;
    QSqlDatabase m_db;
    const CloseFaultHook& m_fault;
    CloseResult m_r;
    std::vector<PaymentMethod> m_methods;
    double m_fee = 0;
};

} // namespace

QString PaymentMethod::entry() const
{
    return FormatFloat("00", cd) + " " + nome;
}

std::vector<PaymentMethod> LoadPaymentMethods(QSqlDatabase db)
{
    QSqlQuery q = ExecSql(kPaymentMethods, {}, db);
    return readPaymentMethods(q);
}

namespace {

std::vector<PaymentMethod> readPaymentMethods(QSqlQuery& q)
{
    std::vector<PaymentMethod> list;
    while (FetchRow(q)) {
        PaymentMethod m;
        m.id = q.value(0).toInt();
        m.cd = q.value(1).toInt();
        m.nome = q.value(2).toString();
        m.bx = q.value(3).toString().trimmed().toUpper();
        list.push_back(std::move(m));
    }
    return list;
}

} // namespace

QString InsufficientPaymentMessage()
{
    return QStringLiteral("|       Valor informado inferior ao montante da conta      |");
}

QString DiscountTooLargeMessage()
{
    return QStringLiteral("|    Desconto maior que o total da conta....    |");
}

QString FeeTooHighMessage()
{
    return QStringLiteral("|    Taxa administrativa acima de 100%....    |");
}

QString ControlNumberHeldMessage()
{
    return HeldElsewhereText(QStringLiteral("o número de controle das vendas"));
}

QString ClientHeldMessage(int code, const QString& name)
{
    const QString named = name.trimmed().isEmpty() ? QString() : " - " + name.trimmed();
    return HeldElsewhereText("o cliente " + QString::number(code) + named);
}

QString ComandaNotFoundMessage()
{
    return QStringLiteral("   Serviço não Localizado....    \nEle pode ter sido fechado em outra estação.");
}

CloseResult CloseComanda(const CloseRequest& request, QSqlDatabase db, const CloseFaultHook& fault)
{
    Closer closer(request, db, fault);
    CloseResult result;
    try {
        // Several workstations may close at the same moment: a close that meets another
        // one's update of the control number waited for it to commit, and is run again at
        // once (a pause would let the newest close overtake the oldest). A row another
        // workstation keeps is waited for a few seconds at most.
        RunBoundedWrite([&] { result = closer.run(); }, comanda::ComandaHeldMessage(request.comanda), db,
                        kWriteWaitMs, false);
    } catch (const ConversionError& e) {
        // A stored line beyond the range, found while posting: named, nothing kept.
        result = closer.partial();
        result.control = 0;
        result.status = CloseResult::Status::Refused;
        result.message = QString::fromStdString(e.what());
    } catch (const Refusal& r) {
        // Nothing was kept; the amounts computed before the refusal are still reported.
        result = closer.partial();
        result.control = 0;
        result.status = r.status;
        result.message = r.status == CloseResult::Status::Insufficient ? InsufficientPaymentMessage()
                         : r.status == CloseResult::Status::NotFound   ? ComandaNotFoundMessage()
                                                                        : r.message;
    }
    return result;
}

} // namespace checkout
