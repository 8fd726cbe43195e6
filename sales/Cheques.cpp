#include "sales/Cheques.h"

#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

namespace cheques {

namespace {

QString numberText(const QVariant& v)
{
    return v.isNull() ? QString() : FormatNumberForEdit(v.toDouble());
}

QString amountText(const QVariant& v)
{
    return v.isNull() ? QString() : FormatFloat("0.00", v.toDouble());
}

QString dateText(const QVariant& v)
{
    return v.isNull() ? QString() : FormatDate(v.toDate());
}

// An empty field is an empty value; anything else must read as a number.
bool readNumber(const QString& text, QVariant* out)
{
    if (text.trimmed().isEmpty()) {
        *out = QVariant(QMetaType::fromType<double>());
        return true;
    }
    double v = 0;
    if (!TryParseAmount(text, &v))
        return false;
    *out = v;
    return true;
}

bool readAmount(const QString& text, QVariant* out)
{
    if (text.trimmed().isEmpty()) {
        *out = QVariant(QMetaType::fromType<double>());
        return true;
    }
    Money m;
    if (!Money::parse(text, &m))
        return false;
    *out = m.toDouble();
    return true;
}

bool readDate(const QString& text, QVariant* out)
{
    if (text.trimmed().isEmpty()) {
        *out = QVariant(QMetaType::fromType<QDate>());
        return true;
    }
    const QDate d = ParseDate(text);
    if (!d.isValid())
        return false;
    *out = d;
    return true;
}

QString badField(const QString& caption)
{
    return QStringLiteral("|     Valor inválido no campo %1     |").arg(caption);
}

}

QStringList FilterOptionItems()
{
    return {"P/Cod do Cliente", "P/Cod do Banco", "P/Num do Cheque", "Somente Baixadas", "Somente Abertas",
            "Sem Filtro"};
}

void ChequeControl::reload()
{
    if (m_ds.isOpen())
        m_ds.refresh();
    else
        m_ds.open();
}

void ChequeControl::open()
{
    m_ds.close();
    m_ds.clearFilter();
    m_ds.setOrderBy("CODCLI");
    m_ds.setDisplayMask("VALOR", "0.00");
    m_ds.setDisplayMask("JUROS", "0.00");
    m_ds.open();
}

void ChequeControl::close()
{
    m_ds.clearFilter();
    reload();
}

void ChequeControl::clearFilter()
{
    m_ds.clearFilter();
    reload();
}

void ChequeControl::showSettledOnly()
{
    m_ds.setFilterCondition("BAIXA IS NOT NULL", {});
    reload();
}

QString ChequeControl::applyFilter(FilterOption option, const QString& search)
{
    double value = 0;
    const bool number = TryParseNumber(search, &value);
    switch (option) {
    case FilterOption::ClientCode:
        // Client codes are whole numbers.
        if (!number || value != std::floor(value) || std::fabs(value) > 2147483647.0)
            return kMsgSearchNotNumber;
        m_ds.setFilter("CODCLI", static_cast<int>(value));
        break;
    case FilterOption::BankCode:
        if (!number)
            return kMsgSearchNotNumber;
        m_ds.setFilter("BANCO", value);
        break;
    case FilterOption::ChequeNumber:
        if (!number)
            return kMsgSearchNotNumber;
        m_ds.setFilter("CHEQUE", value);
        break;
    case FilterOption::SettledOnly:
        m_ds.setFilterCondition("BAIXA IS NOT NULL", {});
        break;
    case FilterOption::OpenOnly:
        m_ds.setFilterCondition("BAIXA IS NULL", {});
        break;
    case FilterOption::None:
        m_ds.clearFilter();
        break;
    }
    reload();
    return {};
}

ChequeFields ChequeControl::current() const
{
    ChequeFields f;
    if (m_ds.recNo() < 0)
        return f;
    f.banco = numberText(m_ds.field("BANCO"));
    f.conta = numberText(m_ds.field("CONTA"));
    f.cheque = numberText(m_ds.field("CHEQUE"));
    f.emitente = m_ds.text("NOMEEMITENTE");
    f.vencimento = dateText(m_ds.field("VENCIMENTO"));
    f.baixa = dateText(m_ds.field("BAIXA"));
    f.valor = amountText(m_ds.field("VALOR"));
    f.juros = amountText(m_ds.field("JUROS"));
    return f;
}

QString ChequeControl::saveCurrent(const ChequeFields& f)
{
    if (m_ds.recNo() < 0)
        return {};
    QVariant banco, conta, cheque, vencimento, baixa, valor, juros;
    if (!readNumber(f.banco, &banco))
        return badField("Banco");
    if (!readNumber(f.conta, &conta))
        return badField("Conta");
    if (!readNumber(f.cheque, &cheque))
        return badField("Cheque");
    if (!readDate(f.vencimento, &vencimento))
        return badField("Vencimento");
    if (!readDate(f.baixa, &baixa))
        return badField("Baixa");
    if (!readAmount(f.valor, &valor))
        return badField("Valor");
    if (!readAmount(f.juros, &juros))
        return badField("Juros");
    try {
        m_ds.setField("BANCO", banco);
        m_ds.setField("CONTA", conta);
        m_ds.setField("CHEQUE", cheque);
        m_ds.setField("NOMEEMITENTE", f.emitente.left(kIssuerLength));
        m_ds.setField("VENCIMENTO", vencimento);
        m_ds.setField("BAIXA", baixa);
        m_ds.setField("VALOR", valor);
        m_ds.setField("JUROS", juros);
        m_ds.post();
    } catch (const DatabaseError& e) {
        m_ds.cancel();
        return QStringLiteral("Não foi possível gravar o cheque.\r\n") + e.text();
    }
    return {};
}

QString ChequeControl::removeCurrent()
{
    if (m_ds.recNo() < 0)
        return {};
    try {
        m_ds.remove();
    } catch (const DatabaseError& e) {
        return QStringLiteral("Não foi possível excluir o cheque.\r\n") + e.text();
    }
    return {};
}

int ChequeControl::removeSettled()
{
    int removed = 0;
    RunInTransaction(
        [&] {
            QSqlQuery q = ExecSql("DELETE FROM CHEQUES WHERE BAIXA IS NOT NULL", {}, m_ds.database());
            removed = q.numRowsAffected();
        },
        m_ds.database());
    return removed;
}

}
