#include "stock/ProductGroupEditor.h"

#include "core/data/BoundedWrite.h"
#include "core/data/CodeRegistry.h"
#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

namespace groups {

namespace {
constexpr int kNameLength = 20;
const registry::CodeQueries kQueries{
    QStringLiteral("SELECT FIRST 1 ID FROM TIPOS WHERE CODIGO = ? ORDER BY ID"),
    QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM TIPOS")};
}

QString SixDigits(int code)
{
    return FormatFloat("000000", code);
}

Fields GroupEditor::currentFields(bool sixDigits) const
{
    if (m_ds.recNo() < 0)
        return {};
    const int code = m_ds.asInt("CODIGO");
    return {sixDigits ? SixDigits(code) : QString::number(code), m_ds.text("NOME").trimmed()};
}

Fields GroupEditor::open()
{
    m_new = false;
    m_ds.close();
    m_ds.setOrderBy("CODIGO");
    m_ds.open();
    m_ds.first();
    return currentFields(true);
}

void GroupEditor::close()
{
    m_ds.close();
}

Fields GroupEditor::pickCurrent()
{
    m_new = false;
    return currentFields(false);
}

Fields GroupEditor::proposeNew()
{
    m_ds.close();
    m_ds.setOrderBy("CODIGO");
    m_ds.open();
    m_ds.last();
    m_proposed = m_ds.recNo() >= 0 ? m_ds.asInt("CODIGO") + 1 : 1;
    m_new = true;
    return {SixDigits(m_proposed), QString()};
}

SaveResult GroupEditor::save(const QString& codeText, const QString& name)
{
    SaveResult r;
    int code = 0;
    if (!TryParseWholeNumber(codeText.trimmed(), &code)) {
        r.code = QStringLiteral("0");
        return r;
    }
    r.code = codeText;
    if (code == 0)
        return r;
    const QString stored = name.toUpper().left(kNameLength);
    const bool takenMeanwhileCounts = m_new && code == m_proposed;
    const QSqlDatabase db = m_ds.database();
    QVariant savedId;
    int savedCode = code;
    RunBoundedWrite(
        [&] {
            r.message.clear();
            const registry::CodeClaim claim = registry::ClaimCode(kQueries, code, takenMeanwhileCounts, db);
            savedCode = claim.code;
            if (claim.foundId.isValid()) {
                ExecSql("UPDATE TIPOS SET CODIGO = ?, NOME = ? WHERE ID = ?", {code, stored, claim.foundId}, db);
                savedId = claim.foundId;
                return;
            }
            if (savedCode != code)
                r.message = "|   " + registry::TakenCodeMessage(SixDigits(code), SixDigits(savedCode)) + "   |";
            savedId = NextGeneratorId("TIPOS", "GeraID", db);
            ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)", {savedId, savedCode, stored}, db);
        },
        registry::CodeHeldMessage(), db);
    r.saved = true;
    if (savedCode != code)
        r.code = SixDigits(savedCode);
    m_new = false;
    m_ds.refresh();
    m_ds.locate("ID", savedId);
    return r;
}

Fields GroupEditor::removeCurrent()
{
    if (m_ds.recNo() >= 0)
        m_ds.remove();
    m_new = false;
    return currentFields(false);
}

}
