#include "sales/Comanda.h"

#include "core/data/BoundedWrite.h"
#include "core/text/ConversionError.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "sales/CashRegister.h"
#include "sales/CheckoutMath.h"
#include "sales/ComandaPosting.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

namespace comanda {

namespace {

// Longest code that can name a row: anything longer matches nothing and must not reach a
// comparison with the short code columns, which would refuse it.
constexpr int kMaxCodeLength = 40;

QString textOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString dateText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    return FormatDate(v.toDate());
}

// The register number, locking the control row(s) when asked so that everything written in
// the same transaction takes its turn with the other workstations.
int readCashNumber(QSqlDatabase db, bool lock)
{
    QSqlQuery q = ExecSql(lock ? QStringLiteral("SELECT ID, CAIXA FROM CONTCAIXA ORDER BY CAIXA WITH LOCK")
                               : QStringLiteral("SELECT ID, CAIXA FROM CONTCAIXA ORDER BY CAIXA"),
                          {}, db);
    int number = 0;
    bool first = true;
    while (q.next()) {
        if (first)
            number = q.value(1).toInt();
        first = false;
        if (!lock)
            break;
    }
    ThrowIfFetchFailed(q);
    return number;
}

QString cashDate(int number, QSqlDatabase db)
{
    QVariant d = ScalarSql("SELECT FIRST 1 DATA FROM CONTDATA WHERE CAIXA = ? ORDER BY CAIXA, ID", {number}, db);
    if (!d.isValid())
        d = ScalarSql("SELECT FIRST 1 DATA FROM CONTDATA ORDER BY CAIXA, ID", {}, db);
    return d.isValid() ? dateText(d) : QString();
}

CashState readCash(QSqlDatabase db, bool lock)
{
    const HeldRowSubject held(CashHeldMessage());
    CashState s;
    s.number = readCashNumber(db, lock);
    s.date = cashDate(s.number, db);
    return s;
}

Header headerFrom(const QSqlQuery& q)
{
    Header h;
    h.id = q.value(0).toInt();
    h.number = q.value(1).toInt();
    h.client = q.value(2).toInt();
    h.professional = q.value(3).toInt();
    h.status = q.value(4).toInt();
    return h;
}

const QString kHeaderColumns = QStringLiteral("ID, MESA, CLIENTE, VENDEDOR, STATUS");

// The comanda's header row, locked: a checkout closing it at the same moment waits for
// this transaction, and this one sees whether it is still there.
std::optional<Header> lockComanda(int number, QSqlDatabase db)
{
    const HeldRowSubject held(ComandaHeldMessage(number));
    QSqlQuery q = ExecSql("SELECT " + kHeaderColumns + " FROM CABMESA WHERE MESA = ? ORDER BY ID WITH LOCK",
                          {number}, db);
    std::optional<Header> found;
    while (q.next())
        if (!found)
            found = headerFrom(q);
    ThrowIfFetchFailed(q);
    return found;
}

bool parseWhole(const QString& text, int* out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return false;
    *out = v;
    return true;
}

}

QString CashHeldMessage()
{
    return cash::HeldMessage();
}

QString ComandaHeldMessage(int number)
{
    return HeldElsewhereText(number > 0 ? "o serviço " + QString::number(number) : QStringLiteral("o serviço"));
}

QString CashState::line() const
{
    return "Caixa N. " + FormatFloatPadded("0000000", 7, number) + "  " + date;
}

QString CashState::stateText() const
{
    return isOpen() ? kCashOpenText : kCashClosedText;
}

CashState ReadCashState(QSqlDatabase db)
{
    return readCash(db, false);
}

int ParseComandaNumber(const QString& typed)
{
    int v = 0;
    return parseWhole(typed, &v) && v > 0 ? v : 0;
}

bool IsAutoNumber(const QString& typed)
{
    return typed.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

int NextComandaNumber(QSqlDatabase db)
{
    return ScalarSql("SELECT COALESCE(MAX(MESA), 0) + 1 FROM CABMESA", {}, db).toInt();
}

int CodeOrOne(const QString& selectedCode)
{
    int v = 0;
    return parseWhole(selectedCode, &v) ? v : 1;
}

std::optional<Header> FindComanda(int number, QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT FIRST 1 " + kHeaderColumns + " FROM CABMESA WHERE MESA = ? ORDER BY ID", {number}, db);
    if (q.next())
        return headerFrom(q);
    ThrowIfFetchFailed(q);
    return std::nullopt;
}

OpenResult OpenComanda(int number, int client, int professional, QSqlDatabase db)
{
    OpenResult r;
    RunBoundedWrite(
        [&] {
            r = OpenResult();
            // Every opening locks the control row first, so openings on several workstations
            // run one after the other; the number is read and written while it is held.
            r.cash = readCash(db, true);
            if (!r.cash.isOpen()) {
                r.outcome = OpenResult::Outcome::CashClosed;
                return;
            }
            int n = number;
            if (n <= 0) {
                n = NextComandaNumber(db);
            } else if (auto existing = FindComanda(n, db)) {
                r.outcome = OpenResult::Outcome::AlreadyOpen;
                r.comanda = *existing;
                return;
            }
            const int id = NextGeneratorId("CABMESA", "GeraID", db);
            ExecSql("INSERT INTO CABMESA (ID, MESA, CLIENTE, VENDEDOR) VALUES (?, ?, ?, ?)",
                    {id, n, client, professional}, db);
            r.outcome = OpenResult::Outcome::Opened;
            r.comanda = Header{id, n, client, professional, 0};
        },
        CashHeldMessage(), db);
    return r;
}

QString Item::shownName() const
{
    return name.left(kShownNameWidth);
}

QString Item::priceText() const
{
    return FormatFloat("0.00", price);
}

CodeKind ClassifyCode(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return CodeKind::Empty;
    if (t == QLatin1String("0"))
        return CodeKind::Search;
    if (t.startsWith('*'))
        return CodeKind::Composition;
    if (IsValidNumber(t) == QLatin1String("S"))
        return CodeKind::Product;
    return CodeKind::NotNumeric;
}

std::optional<Item> FindProduct(const QString& code, QSqlDatabase db)
{
    if (code.isEmpty() || code.size() > kMaxCodeLength)
        return std::nullopt;
    QSqlQuery q = ExecSql("SELECT FIRST 1 CODIGO, NOME, VALOR FROM PRODUTOS WHERE CODIGO = CAST(? AS VARCHAR(40)) "
                          "ORDER BY ID",
                          {code}, db);
    if (!q.next()) {
        ThrowIfFetchFailed(q);
        return std::nullopt;
    }
    Item it;
    it.code = textOf(q.value(0)).trimmed();
    it.name = textOf(q.value(1));
    it.price = q.value(2).toDouble();
    return it;
}

std::optional<Item> FindComposition(const QString& code, QSqlDatabase db)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || c.size() > kMaxCodeLength)
        return std::nullopt;
    QSqlQuery q = ExecSql("SELECT FIRST 1 CODIGO, NOME, VALOT FROM KITMASTER WHERE CODIGO = CAST(? AS VARCHAR(40)) "
                          "ORDER BY CODIGO, ID",
                          {c}, db);
    if (!q.next()) {
        ThrowIfFetchFailed(q);
        return std::nullopt;
    }
    Item it;
    it.code = "*" + textOf(q.value(0)).trimmed();
    it.name = textOf(q.value(1));
    it.price = q.value(2).toDouble();
    it.composition = true;
    return it;
}

std::optional<Item> ResolveTypedCode(const QString& typed, QSqlDatabase db)
{
    const QString t = typed.trimmed();
    switch (ClassifyCode(t)) {
    case CodeKind::Composition:
        return FindComposition(t.mid(1, 20), db);
    case CodeKind::Product:
        return FindProduct(t, db);
    default:
        return std::nullopt;
    }
}

std::optional<Item> ResolveChosenCode(const QString& chosen, QSqlDatabase db)
{
    if (chosen.startsWith('*'))
        return FindComposition(chosen.mid(1, 15), db);
    return FindProduct(chosen, db);
}

AddLineResult AddLine(const LineEntry& entry, QSqlDatabase db)
{
    AddLineResult r;
    const int typedNumber = ParseComandaNumber(entry.number);
    RunBoundedWrite(
        [&] {
            r = AddLineResult();
            auto refuse = [&r](AddLineResult::Outcome o, const QString& message) {
                r.outcome = o;
                r.message = message;
            };
            r.cash = readCash(db, false);
            if (!r.cash.isOpen())
                return refuse(AddLineResult::Outcome::CashClosed, kMsgCashClosed);

            const int number = typedNumber;
            if (number == 0)
                return;
            const auto header = lockComanda(number, db);
            if (!header || header->status == 1)
                return;
            r.comanda = *header;

            const QString code = entry.code.trimmed();
            if (code.isEmpty())
                return refuse(AddLineResult::Outcome::NoCode, kMsgNoService);
            const auto item = ResolveChosenCode(code, db);
            if (!item)
                return refuse(AddLineResult::Outcome::UnknownCode, kMsgProductNotFound);
            r.item = *item;

            double quantity = 0;
            // Returns and corrections are typed as negative or zero lines: any number stands.
            if (!TryParseAmount(entry.quantity, &quantity))
                return refuse(AddLineResult::Outcome::BadQuantity, kMsgBadQuantity);
            Money price;
            if (!Money::parse(entry.price, &price))
                return refuse(AddLineResult::Outcome::BadPrice, kMsgBadPrice);
            // A line whose amount overflows would make the comanda's total meaningless.
            if (!Money::tryProduct(quantity, price.toDouble(), nullptr))
                return refuse(AddLineResult::Outcome::BadQuantity, OutOfRangeMessage());
            int professional = 1;
            if (!entry.professional.trimmed().isEmpty() && !parseWhole(entry.professional, &professional))
                return refuse(AddLineResult::Outcome::BadProfessional, kMsgBadProfessional);

            const int id = NextGeneratorId("MESA", "GeraID", db);
            ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC, RETORNO) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {id, number, item->code, item->name.left(kStoredNameWidth), quantity, price.toDouble(),
                     professional, entry.scheduleReturn ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))},
                    db);
            r.outcome = AddLineResult::Outcome::Added;
            r.lineId = id;
        },
        ComandaHeldMessage(typedNumber), db);
    return r;
}

Money ComandaTotal(int number, QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT QUANT, VALOR, CODIGO, NOMEP FROM MESA WHERE MESA = ? ORDER BY ID", {number}, db);
    Money total;
    while (q.next()) {
        Money line;
        if (!Money::tryProduct(q.value(0).toDouble(), q.value(1).toDouble(), &line)) {
            const checkout::ComandaLine named{q.value(2).toString(), q.value(3).toString()};
            throw ConversionError(checkout::LineOutOfRangeMessage(named).toStdString());
        }
        total += line;
    }
    ThrowIfFetchFailed(q);
    return total;
}

QString TotalText(Money total)
{
    return FormatFloatPadded("##0.00", 12, total.toDouble());
}

QString TitleA(int number, const QString& professional)
{
    return "Serviço..:" + FormatFloatPadded("0000", 4, number) + "   Atendente: " + professional;
}

QString TitleB(int number, const QString& professional)
{
    return "| " + TitleA(number, professional) + " |";
}

QString TitleC(int number, const QString& professional, const QString& client)
{
    return "Servico..:" + FormatFloatPadded("0000", 4, number) + " / Atendente" + professional + " / Cliente:" + client;
}

QStringList LastServices(const QVariant& client, QSqlDatabase db)
{
    int code = 0;
    if (client.isNull() || !parseWhole(client.toString(), &code))
        return {};
    // The last four rows in cash register order, read backwards.
    QSqlQuery q = ExecSql("SELECT FIRST 4 S.DATA, "
                          "(SELECT FIRST 1 V.NOME FROM VENDEDOR V WHERE V.CODIGO = S.CODIGO ORDER BY V.ID) "
                          "FROM SERVICO S WHERE S.CLIENTE = ? ORDER BY S.CAIXA DESC, S.ID DESC",
                          {code}, db);
    QStringList out;
    while (q.next())
        out << dateText(q.value(0)) + " " + textOf(q.value(1));
    ThrowIfFetchFailed(q);
    return out;
}

QString ClientNotes(const QVariant& client, QSqlDatabase db)
{
    int code = 0;
    if (client.isNull() || !parseWhole(client.toString(), &code))
        return QString();
    const QVariant memo = ScalarSql("SELECT FIRST 1 MEMO FROM CLIENTES WHERE CODIGO = ? ORDER BY ID", {code}, db);
    return memo.isValid() ? textOf(memo) : QString();
}

QString ProfessionalName(const QString& code, QSqlDatabase db)
{
    int c = 0;
    if (!parseWhole(code, &c))
        return code;
    const QVariant name = ScalarSql("SELECT FIRST 1 NOME FROM VENDEDOR WHERE CODIGO = ? ORDER BY ID", {c}, db);
    return name.isValid() ? textOf(name) : code;
}

void DeleteZeroComandas(QSqlDatabase db)
{
    RunBoundedWrite(
        [&] {
            ExecSql("DELETE FROM MESA WHERE MESA = 0 OR MESA IS NULL", {}, db);
            ExecSql("DELETE FROM CABMESA WHERE MESA = 0 OR MESA IS NULL", {}, db);
        },
        ComandaHeldMessage(0), db);
}

bool DeleteLine(int lineId, QSqlDatabase db)
{
    bool deleted = false;
    RunBoundedWrite(
        [&] {
            QSqlQuery q =
                ExecSql("DELETE FROM MESA WHERE ID = ? AND CODIGO IS NOT NULL AND TRIM(CODIGO) <> ''", {lineId}, db);
            deleted = q.numRowsAffected() > 0;
        },
        HeldElsewhereText(QStringLiteral("o lançamento")), db);
    return deleted;
}

void ChangeClient(int headerId, int number, int client, QSqlDatabase db)
{
    RunBoundedWrite([&] { ExecSql("UPDATE CABMESA SET CLIENTE = ? WHERE ID = ?", {client, headerId}, db); },
                    ComandaHeldMessage(number), db);
}

}
