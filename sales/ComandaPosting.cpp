/*
 * Posts the lines of a closed comanda as stock exits and commission ledger rows, under one
 * Transaction that PostComandaLines commits only after every line has gone through. A Poster first
 * reads every composition (KITMASTER, KITPROD) and product (PRODUTOS) that the lines name into two
 * maps keyed by code without trailing blanks, so posting a line makes no lookup query. Each line
 * is then dispatched on its first character: '*' is a composition, '/' a split code, and anything
 * else a product. A quantity, commission or stock that leaves the range throws ConversionError
 * with a message naming the line.
 */
#include "sales/ComandaPosting.h"

#include "core/data/BoundedWrite.h"
#include "core/data/StockLedger.h"
#include "core/text/ConversionError.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"
#include "sales/CheckoutMath.h"

#include <QSqlQuery>

#include <map>

namespace checkout {

namespace {

// The product a code names, as a locate finds it: the first on file.
struct Product {
    // found stays false for a code not on file; product() then gives id 0, so the exit is only
    // recorded, and peso is 0.
    bool found = false;
    int id = 0;
    // Read from PESO and used as the commission percent of the product's ledger row, and of a
    // split code whose first part on file is this product.
    double peso = 0;
    QString name;
};

// A composition on file: its commission and its items in order.
struct Composition {
    // Set by the first KITMASTER row of the code; KITPROD items can still be filed under a code
    // whose found stays false, and they are posted with a commission of 0.
    bool found = false; // KITMASTER has the code
    double commission = 0;
    struct Item {
        QString product;
        double quant;
    };
    std::vector<Item> items;
};

// Codes compare as the database compares them: trailing blanks do not count.
QString CodeKey(const QString& code)
{
    // Only trailing blanks go: "AB  " and "AB" share a key, " AB" does not.
    QString k = code;
    while (k.endsWith(' '))
        k.chop(1);
    return k;
}

// Runs `head` + " IN (?,...)" + `tail` over the codes, a bounded number at a time, and
// hands every row to `row`.
void ForCodes(const QString& head, const QString& tail, const QStringList& codes, QSqlDatabase db,
              const std::function<void(QSqlQuery&)>& row)
{
    // Keeps each statement's parameter count bounded: 450 codes run as queries of 200, 200 and 50
    // codes; an empty list runs no query.
    constexpr int kChunk = 200;
    for (int from = 0; from < codes.size(); from += kChunk) {
        const QStringList part = codes.mid(from, kChunk);
        QStringList marks;
        QVariantList params;
        for (const QString& c : part) {
            marks << "?";
            params << c;
        }
        // Each chunk size gives its own statement text, so the last, shorter chunk is prepared
        // apart from the full ones.
        QSqlQuery& q = ExecCached(head + " IN (" + marks.join(',') + ")" + tail, params, db);
        while (FetchRow(q))
            row(q);
    }
}

class Poster {
public:
    Poster(const PostingContext& ctx, QSqlDatabase db) : m_ctx(ctx), m_db(std::move(db)) {}

    // Everything the lines name is read up front, one query per table: the compositions
    // (with their items) and then every product a line, a split part or an item names.
    void prefetch(const std::vector<ComandaLine>& lines)
    {
        // kits holds trimmed composition codes and products holds CodeKey keys; both skip
        // duplicates, so each code is asked for once.
        QStringList kits, products;
        auto addKit = [&](const QString& code) {
            if (!kits.contains(code))
                kits << code;
        };
        auto addProduct = [&](const QString& code) {
            const QString k = CodeKey(code);
            if (!products.contains(k))
                products << k;
        };
        for (const ComandaLine& line : lines) {
            if (line.codigo.startsWith('*')) {
                // A composition line's code is the up to 20 characters after '*'; a split part's
                // composition code below takes up to 15.
                addKit(line.codigo.mid(1, 20).trimmed());
            } else if (line.codigo.startsWith('/')) {
                for (const QString& part : ParseSplitCode(line.codigo).posted()) {
                    if (part.startsWith('*') && part.size() > 1)
                        addKit(part.mid(1, 15).trimmed());
                    else
                        addProduct(part);
                }
            } else {
                addProduct(line.codigo);
            }
        }
        // In ID order the found guard keeps the first KITMASTER row of each code, as a locate
        // would find it.
        ForCodes("SELECT CODIGO, COMISSAO FROM KITMASTER WHERE CODIGO", " ORDER BY ID", kits, m_db,
                 [this](QSqlQuery& q) {
                     Composition& c = m_kits[CodeKey(q.value(0).toString())];
                     if (!c.found) {
                         c.found = true;
                         c.commission = q.value(1).toDouble();
                     }
                 });
        // Must run before the PRODUTOS query: every item read here is added to products by
        // reference, so item products are fetched in the same pass. ORDER BY CODIGO, ID keeps each
        // composition's items in file order.
        ForCodes("SELECT CODIGO, CODPROD, QUANT FROM KITPROD WHERE CODIGO", " ORDER BY CODIGO, ID", kits, m_db,
                 [&](QSqlQuery& q) {
                     const QString item = q.value(1).toString();
                     m_kits[CodeKey(q.value(0).toString())].items.push_back({item, q.value(2).toDouble()});
                     addProduct(item);
                 });
        // Ordered by ID, so when a code is duplicated the first product on file wins.
        ForCodes("SELECT CODIGO, ID, PESO, NOME FROM PRODUTOS WHERE CODIGO", " ORDER BY ID", products, m_db,
                 [this](QSqlQuery& q) {
                     Product& p = m_products[CodeKey(q.value(0).toString())];
                     if (!p.found) {
                         p.found = true;
                         p.id = q.value(1).toInt();
                         p.peso = q.value(2).toDouble();
                         p.name = q.value(3).toString();
                     }
                 });
    }

    void post(const ComandaLine& line)
    {
        if (line.codigo.startsWith('*'))
            postComposition(line);
        else if (line.codigo.startsWith('/'))
            postSplit(line);
        else
            postProduct(line);
    }

private:
    QSqlQuery& exec(const QString& sql, const QVariantList& params) { return ExecCached(sql, params, m_db); }

    // Returned by value; an unknown code gives a default Product (found false, id 0, peso 0, empty
    // name).
    Product product(const QString& code) const
    {
        const auto it = m_products.find(CodeKey(code));
        return it == m_products.end() ? Product() : it->second;
    }

    const Composition& composition(const QString& kitCode) const
    {
        // A static empty composition, so an unknown code still yields a reference that outlives
        // the call.
        static const Composition none;
        const auto it = m_kits.find(CodeKey(kitCode));
        return it == m_kits.end() ? none : it->second;
    }

    QString value(double unitPrice) const { return "   Valor: " + FormatNumberForEdit(unitPrice); }
    QString comandaText() const { return QString::number(m_ctx.comanda); }
    double ledgerValue(const ComandaLine& line) const
    {
        // The line's amount from its quantity and unit price, with the checkout's fee percent
        // taken off by NetOfFee.
        return NetOfFee(LineAmount(line.quant, line.valor), m_ctx.feePercent).toDouble();
    }

    // A sale's exit of one code; the stock moves for a product on file (productId 0: the row alone).
    void productExit(const ComandaLine& line, const QString& code, double quantity, int productId)
    {
        // Plain product and split-part exits carry the sale control number, the unit price, and a
        // history made of the client code and the price.
        stockledger::Movement m = saleExit(quantity);
        m.codigo = code;
        m.historico = "Cli: " + QString::number(m_ctx.clientCode) + value(line.valor);
        m.nfiscal = m_ctx.control;
        m.valor = ThreeDecimals(line.valor);
        bookExit(line, productId, m);
    }

    // A stock that would leave the range refuses the close naming the product (and the line
    // it came from when that is a composition or a split code), so the cashier knows which
    // line to change.
    void bookExit(const ComandaLine& line, int productId, const stockledger::Movement& m)
    {
        // While held lives, a row kept by another workstation during the booking is reported with
        // this product's message.
        try {
            const HeldRowSubject held(ProductHeldMessage(m.codigo, product(m.codigo).name));
            stockledger::BookMovementFor(productId, m, m_db);
        } catch (const ConversionError&) {
            throw ConversionError(StockOutOfRangeMessage(line, m.codigo, product(m.codigo).name).toStdString());
        }
    }

    stockledger::Movement saleExit(double quantity) const
    {
        stockledger::Movement m;
        m.data = m_ctx.saleDate;
        m.saida = ThreeDecimals(quantity);
        m.vendedor = m_ctx.professional;
        m.comanda = comandaText();
        m.caixa = m_ctx.cashNumber;
        m.cliente = m_ctx.clientCode;
        return m;
    }

    // line quantity x factor, to the three decimals movements keep, rounded on the decimal
    // product; a product beyond the range refuses the close and names the line.
    double lineQuantity(const ComandaLine& line, double factor) const
    {
        // For example quant 3 and factor 0.33 give 990 thousandths, returned as 0.99; a product
        // that ScaledProduct cannot hold throws, naming the line.
        qint64 thousandths = 0;
        if (!ScaledProduct(line.quant, factor, 3, &thousandths))
            throw ConversionError(LineOutOfRangeMessage(line).toStdString());
        return static_cast<double>(thousandths) / 1000.0;
    }

    void kitLedger(const ComandaLine& line, int type, double commissionPercent)
    {
        // The percent is checked first, so an out-of-range composition or split commission refuses
        // the close before this line's ledger row is written.
        if (!InMoneyRange(commissionPercent))
            throw ConversionError(LineOutOfRangeMessage(line).toStdString());
        // Composition and split rows leave SERVICO unset, so it is stored as NULL.
        LedgerRow r;
        r.data = m_ctx.saleDate;
        r.tipo = type;
        r.valor = ledgerValue(line);
        r.controle = m_ctx.control;
        r.codigo = line.func;
        r.comanda = comandaText();
        r.cliente = m_ctx.clientCode;
        r.caixa = m_ctx.cashNumber;
        r.servicoNome = line.nomep;
        r.comissao = ThreeDecimals(commissionPercent);
        InsertLedgerRow(r, m_db);
    }

    // Each item leaves stock at the line quantity times the item quantity: a line of 2 with an
    // item of 1.5 books an exit of 3 of that item.
    void postComposition(const ComandaLine& line)
    {
        // The untrimmed kit code goes into the history and CODKIT; the lookup uses it trimmed.
        const QString kit = line.codigo.mid(1, 20);
        const Composition& comp = composition(kit.trimmed());
        for (const Composition::Item& item : comp.items) {
            const double quantity = lineQuantity(line, item.quant);
            stockledger::Movement m = saleExit(quantity);
            m.codigo = item.product;
            m.historico = "Kit: " + kit + value(line.valor);
            bookExit(line, product(item.product).id, m);
        }
        // The composition's own line: its items above moved the stock.
        stockledger::Movement own = saleExit(line.quant);
        own.historico = line.nomep;
        own.nfiscal = m_ctx.control;
        own.valor = ThreeDecimals(line.valor);
        own.codkit = kit;
        // Written with RecordMovement, which takes no product id, unlike the item exits booked
        // through bookExit above.
        stockledger::RecordMovement(own, m_db);
        // A composition's commission is always released, whatever paid the sale.
        kitLedger(line, LedgerLineReleased, comp.commission);
    }

    void postSplit(const ComandaLine& line)
    {
        const SplitCode split = ParseSplitCode(line.codigo);
        // Every posted part gets the same quantity: "/A/B/" has factor 0.5, so a line of 4 books 2
        // of A and 2 of B.
        const double quantity = lineQuantity(line, split.factor);
        // The line's commission is that of its first part on file (composition or product).
        bool haveCommission = false;
        double percent = 0;
        for (const QString& part : split.posted()) {
            QString code = part;
            int productId = 0;
            // A composition part is recorded under its trimmed code with productId 0, so its items
            // are not expanded and only the row is written.
            if (part.startsWith('*') && part.size() > 1) {
                code = part.mid(1, 15).trimmed();
                const Composition& c = composition(code);
                if (c.found && !haveCommission) {
                    haveCommission = true;
                    percent = c.commission;
                }
            } else {
                const Product p = product(part);
                if (p.found && !haveCommission) {
                    haveCommission = true;
                    percent = p.peso;
                }
                productId = p.id;
            }
            productExit(line, code, quantity, productId);
        }
        // If no part is on file the percent stays 0; the row's TIPO is the context's lineType,
        // while a composition line always uses the released type.
        kitLedger(line, m_ctx.lineType, percent);
    }

    void postProduct(const ComandaLine& line)
    {
        const Product p = product(line.codigo);
        // A code of up to 13 characters keeps an empty SERVICO, not a missing one.
        QString service = line.codigo.mid(13);
        if (service.isNull())
            service = QStringLiteral("");
        productExit(line, line.codigo, line.quant, p.id);
        LedgerRow r;
        r.data = m_ctx.saleDate;
        r.tipo = m_ctx.lineType;
        r.caixa = m_ctx.cashNumber;
        r.valor = ledgerValue(line);
        r.comanda = comandaText();
        r.cliente = m_ctx.clientCode;
        r.codigo = line.func;
        r.servicoNome = line.nomep;
        r.servico = service;
        r.controle = m_ctx.control;
        // A code not on file gives a commission of 0, and its exit is recorded with product id 0.
        r.comissao = ThreeDecimals(p.peso);
        InsertLedgerRow(r, m_db);
    }

    const PostingContext& m_ctx;
    QSqlDatabase m_db;
    std::map<QString, Product> m_products;
    std::map<QString, Composition> m_kits;
};

} // namespace

QString LineOutOfRangeMessage(const ComandaLine& line)
{
    return "O item " + line.codigo.trimmed() + " - " + line.nomep.trimmed() +
           " da comanda está fora do limite (máximo 99.999.999.999,99).";
}

QString StockOutOfRangeMessage(const ComandaLine& line, const QString& productCode, const QString& productName)
{
    QString product = productCode.trimmed() + " - " + productName.trimmed();
    // The line is added only when its code differs from the product's, as for a composition item
    // or a split part.
    if (line.codigo.trimmed() != productCode.trimmed())
        product += " (item " + line.codigo.trimmed() + " - " + line.nomep.trimmed() + ")";
    return "O estoque do produto " + product + " ficaria fora do limite (máximo 99.999.999.999,99).";
}

void InsertLedgerRow(const LedgerRow& r, QSqlDatabase db)
{
    // ID comes from the SERVICO generator; the parameter list below must follow this column order.
    static const QString kInsert = QStringLiteral(
        "insert into Servico (id,Data,tipo,valor,controle,codigo,comanda,cliente,Caixa,servico,Comissao,ServicoNome) "
        "values (GEN_ID(SERVICO,1),?,?,?,?,?,?,?,?,?,?,?)");
    Transaction tx(db);
    ExecCached(kInsert,
               {r.data, r.tipo, r.valor, r.controle, r.codigo, r.comanda, r.cliente, r.caixa, r.servico, r.comissao,
                r.servicoNome},
               db);
    tx.commit();
}

bool FetchRow(QSqlQuery& query)
{
    // next() is false both at the end and on a failed fetch; ThrowIfFetchFailed tells the two
    // apart.
    if (query.next())
        return true;
    ThrowIfFetchFailed(query);
    return false;
}

double ThreeDecimals(double value)
{
    // The value goes through the SQL text the system writes and back, so it equals what that text
    // would store.
    return FloatToSqlText(value).toDouble();
}

QStringList SplitCode::posted() const
{
    // The first part stays even when empty; "/A//B/" gives A and B.
    QStringList list{parts[0]};
    for (int i = 1; i < 4; ++i)
        if (!parts[i].isEmpty())
            list << parts[i];
    return list;
}

SplitCode ParseSplitCode(const QString& code)
{
    SplitCode s;
    // Only the up to 20 characters after the leading '/' are read, and text after the last '/' is
    // dropped, so "/A/B" gives part A only and factor 1.
    QString rest = code.mid(1, 20);
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const int slash = rest.left(20).indexOf('/');
        if (slash < 0)
            break;
        s.parts[i] = rest.left(slash);
        rest = rest.mid(slash + 1, 20);
        if (!s.parts[i].isEmpty())
            ++count;
    }
    // Three parts share 0.33 each, as the stored sales always did.
    static const double factors[] = {0, 1, 0.5, 0.33, 0.25};
    // count holds 0 to 4 non-empty parts and indexes the table: "//" gives factor 0.
    s.factor = factors[count];
    return s;
}

void PostComandaLines(const std::vector<ComandaLine>& lines, const PostingContext& ctx, QSqlDatabase db,
                      const LineHook& beforeLine)
{
    Transaction tx(db);
    Poster poster(ctx, db);
    // Every lookup is read before the first line is posted.
    poster.prefetch(lines);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // The hook runs before each line with its index; a throw there stops posting before the
        // commit, so nothing is committed.
        if (beforeLine)
            beforeLine(i);
        poster.post(lines[i]);
    }
    tx.commit();
}

} // namespace checkout
