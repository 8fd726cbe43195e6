/*
 * Runs the code registry's controller over a table dataset: typed codes are parsed and looked up,
 * and a missing code is created in a bounded write that first locks the one-row GERAID, so
 * workstations claiming codes take turns and a code taken meanwhile falls back to the highest code
 * plus one. Save and delete go straight through the dataset. Any database refusal becomes a
 * message, and reread() drops the pending edit and refreshes. m_proposed keeps the code "Novo"
 * offered until leaveCode, open, takeProposal or removeCurrent clears it.
 */
#include "core/data/CodeRegistry.h"

#include "core/data/BoundedWrite.h"
#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

#include <QRegularExpression>

namespace registry {

namespace {
const QString kCode = QStringLiteral("CODIGO");

void requireColumnName(const QString& name)
{
    // Column names from newRowValues are pasted into the INSERT text rather than bound, so each
    // must be a plain identifier: a letter or underscore, then letters, digits, underscores or $.
    // Anything else throws before the write starts.
    static const QRegularExpression ident("^[A-Za-z_][A-Za-z0-9_$]*$");
    if (!ident.match(name).hasMatch())
        throw DatabaseError("Nome de campo inválido: " + name);
}
}

QString FormatCode(int code)
{
    return FormatFloat("000000", code);
}

QString CodeHeldMessage()
{
    return HeldElsewhereText(QStringLiteral("um código novo"));
}

CodeClaim ClaimCode(const CodeQueries& queries, int code, bool asNew, QSqlDatabase db)
{
    {
        // The scope ends right after the no-op update, so CodeHeldMessage names only a wait on the
        // GERAID row lock. The lookups that follow are named by whatever subject encloses the
        // call.
        const HeldRowSubject held(CodeHeldMessage());
        ExecSql("UPDATE GERAID SET ID = ID", {}, db);
    }
    const QVariant found = ScalarSql(queries.find, {code}, db);
    if (!found.isValid())
        return {QVariant(), code};
    if (!asNew)
        return {found, code};
    // The code is on file but a new row is wanted, so another workstation took it. With codes up
    // to 41 on file, the new row gets 42.
    return {QVariant(), ScalarSql(queries.nextFree, {}, db).toInt()};
}

QString TakenCodeMessage(const QString& asked, const QString& saved)
{
    return "Codigo " + asked + " ja cadastrado em outra estacao, gravado com o codigo " + saved;
}

TypedCode ParseCode(const QString& typed)
{
    TypedCode t;
    if (TryParseWholeNumber(typed, &t.code)) {
        t.kind = CodeKind::Whole;
        return t;
    }
    t.code = 0;
    double value = 0;
    t.kind = TryParseNumber(typed, &value) ? CodeKind::NotWhole : CodeKind::NotANumber;
    return t;
}

void CodeRegistry::open()
{
    m_proposed.reset();
    m_ds.close();
    m_ds.clearFilter();
    m_ds.setOrderBy(kCode);
    m_ds.open();
    m_ds.first();
}

int CodeRegistry::currentCode() const
{
    return m_ds.recNo() >= 0 ? m_ds.asInt(kCode) : 0;
}

QString CodeRegistry::currentCodeText() const
{
    return hasRow() ? FormatCode(currentCode()) : QString();
}

CodeStep CodeRegistry::leaveCodeStep(int code, const Question& askCreate, const QVariantMap& newRowValues,
                                     bool proposed)
{
    CodeStep step;
    const LookupResult r = leaveCode(code, askCreate, newRowValues, proposed);
    step.message = r.message;
    switch (r.outcome) {
    case Lookup::Found:
    case Lookup::Created:
        step.codeText = FormatCode(r.code);
        step.focus = Focus::Name;
        break;
    case Lookup::Declined:
        break;
    case Lookup::Failed:
        step.codeText = currentCodeText();
        break;
    }
    return step;
}

LookupResult CodeRegistry::leaveCode(int code, const Question& askCreate, const QVariantMap& newRowValues,
                                     bool proposed)
{
    m_proposed.reset();
    LookupResult r;
    r.code = code;
    try {
        // A proposed code is never located: a row another workstation wrote under it must not be
        // shown as this window's new row.
        if (!proposed && m_ds.locate(kCode, code)) {
            r.outcome = Lookup::Found;
            return r;
        }
    } catch (const DatabaseError& e) {
        r.message = "Não foi possível gravar o registro.\r\n" + ShortReason(e);
        reread();
        return r;
    }
    // An empty callback counts as the answer "Não".
    if (!askCreate || !askCreate()) {
        r.outcome = Lookup::Declined;
        return r;
    }

    for (auto it = newRowValues.cbegin(); it != newRowValues.cend(); ++it)
        requireColumnName(it.key());
    const QSqlDatabase db = m_ds.database();
    const QString table = m_ds.tableName();
    const CodeQueries queries{"SELECT FIRST 1 ID FROM " + table + " WHERE CODIGO = ?",
                              "SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM " + table};
    int savedCode = code;
    QVariant newId;
    try {
        // After a lock conflict RunBoundedWrite runs the whole lambda again, so savedCode and
        // newId are reassigned on each run. The values kept are those of the run that committed.
        RunBoundedWrite(
            [&] {
                savedCode = ClaimCode(queries, code, true, db).code;
                QStringList cols{"ID", kCode};
                QStringList marks{"?", "?"};
                // A fresh ID is drawn on each run, because the earlier run's insert was rolled
                // back.
                newId = NextGeneratorId(m_ds.generator(), "GeraID", db);
                QVariantList params{newId, savedCode};
                for (auto it = newRowValues.cbegin(); it != newRowValues.cend(); ++it) {
                    cols << it.key().toUpper();
                    marks << "?";
                    params << it.value();
                }
                ExecSql("INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")",
                        params, db);
            },
            CodeHeldMessage(), db);
    } catch (const DatabaseError& e) {
        r.message = "Não foi possível gravar o registro.\r\n" + ShortReason(e);
        reread();
        return r;
    }

    r.outcome = Lookup::Created;
    r.code = savedCode;
    if (savedCode != code)
        r.message = TakenCodeMessage(FormatCode(code), FormatCode(savedCode));
    // The row is already committed, so a failure to show it keeps the outcome Created and only
    // replaces the message.
    try {
        m_ds.refresh();
        m_ds.locate("ID", newId);
        m_ds.edit();
    } catch (const DatabaseError& e) {
        r.message = "Não foi possível ler o registro gravado.\r\n" + ShortReason(e);
    }
    return r;
}

int CodeRegistry::proposeNew()
{
    open();
    m_ds.last();
    // On the dataset ordered by code, a last code of 41 proposes 42. An empty table (recNo
    // negative) proposes 1.
    m_proposed = m_ds.recNo() >= 0 ? m_ds.asInt(kCode) + 1 : 1;
    return *m_proposed;
}

bool CodeRegistry::takeProposal(const QString& shown)
{
    // The comparison is with the six-digit text, so a field edited to "42" does not match a
    // proposed 42 shown as "000042".
    const bool proposal = m_proposed && shown == FormatCode(*m_proposed);
    m_proposed.reset();
    return proposal;
}

bool CodeRegistry::locateCode(int code)
{
    open();
    return m_ds.locate(kCode, code);
}

void CodeRegistry::showSearched(const QString& selectedCode)
{
    int code = 0;
    if (TryParseWholeNumber(selectedCode, &code))
        locateCode(code);
    else
        open();
}

Result CodeRegistry::save(const std::function<void(Dataset&)>& stamp)
{
    Result r;
    // With no current row nothing is saved, and the result is ok with no message.
    if (m_ds.recNo() < 0)
        return r;
    try {
        m_ds.edit();
        // The ID is read before stamp and post so that the existence check after the post looks up
        // this row.
        const QVariant id = m_ds.field("ID");
        if (stamp)
            stamp(m_ds);
        m_ds.post();
        // An update of a row that another workstation deleted meanwhile writes nothing.
        if (!ScalarSql("SELECT FIRST 1 ID FROM " + m_ds.tableName() + " WHERE ID = ?", {id}, m_ds.database())
                 .isValid()) {
            r.ok = false;
            r.message = QStringLiteral("Este registro foi excluído em outra estação; nada foi gravado.");
            reread();
        }
    } catch (const DatabaseError& e) {
        r.ok = false;
        r.message = "Não foi possível gravar o registro.\r\n" + ShortReason(e);
        reread();
    }
    return r;
}

Result CodeRegistry::removeCurrent(const Question& askDelete)
{
    m_proposed.reset();
    Result r;
    // A declined question deletes nothing and still returns ok.
    if (!askDelete || !askDelete())
        return r;
    try {
        m_ds.remove();
    } catch (const DatabaseError& e) {
        r.ok = false;
        r.message = "Não foi possível excluir o registro.\r\n" + ShortReason(e);
        reread();
    }
    return r;
}

void CodeRegistry::reread()
{
    try {
        // cancel comes before refresh, so the refused edit is dropped rather than carried into the
        // reread rows.
        m_ds.cancel();
        m_ds.refresh();
    } catch (const DatabaseError&) {
        // The refusal already reported says what went wrong; the rows stay as they were read.
    }
}

}
