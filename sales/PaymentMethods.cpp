/*
 * MethodEditor drives the payment-method window over one shared dataset. open, pickCurrent,
 * leaveCode and proposeNew fill the three fields and record in m_shownId which row the fields
 * describe, or leave it invalid for a new method. save reads that state to choose between editing
 * and inserting. It claims the code through registry::ClaimCode inside RunBoundedWrite, then
 * refreshes the dataset and moves to the saved row. close and removeCurrent also reset or move the
 * shown row, so a later save acts on what the fields now show.
 */
#include "sales/PaymentMethods.h"

#include "core/data/BoundedWrite.h"
#include "core/data/CodeRegistry.h"
#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

namespace paymethods {

namespace {
// Names are uppercased and cut to 20 characters before storing, and the flag to one character, so
// "sim" is stored as "S".
constexpr int kNameLength = 20;
constexpr int kFlagLength = 1;
// The first query finds the lowest-ID row holding a code. The second gives the code after the
// highest, and 1 on an empty table because COALESCE turns the empty MAX into 0.
const registry::CodeQueries kQueries{
    QStringLiteral("SELECT FIRST 1 ID FROM FORMAPAGA WHERE CD = ? ORDER BY ID"),
    QStringLiteral("SELECT COALESCE(MAX(CD), 0) + 1 FROM FORMAPAGA")};
}

QString FormatCode(int code)
{
    return FormatFloat("00", code);
}

Fields MethodEditor::currentFields(bool twoDigitCode)
{
    // A negative recNo means there is no current row, for example an empty table. The fields then
    // describe a new method.
    if (m_ds.recNo() < 0) {
        m_shownId = QVariant();
        return {};
    }
    m_shownId = m_ds.field("ID");
    const QVariant cd = m_ds.field("CD");
    Fields f;
    // A null CD leaves the code empty. pickCurrent passes false, so code 5 shows as "5" rather
    // than "05".
    if (!cd.isNull())
        f.code = twoDigitCode ? FormatCode(cd.toInt()) : QString::number(cd.toInt());
    f.name = m_ds.text("NOME");
    f.flag = m_ds.text("BX");
    return f;
}

Fields MethodEditor::open()
{
    // The dataset is closed first so that the cleared filter, the ordering and the mask take
    // effect when it reopens.
    m_ds.close();
    m_ds.clearFilter();
    m_ds.setOrderBy("CD");
    m_ds.setDisplayMask("CD", "00");
    m_ds.open();
    return currentFields(true);
}

void MethodEditor::close()
{
    m_ds.close();
    m_shownId = QVariant();
}

Fields MethodEditor::pickCurrent()
{
    return currentFields(false);
}

Fields MethodEditor::proposeNew(const QString& flag)
{
    // Read again: another workstation may have added methods since the window opened.
    m_ds.close();
    m_ds.setOrderBy("CD");
    m_ds.open();
    // The rows are ordered by CD, so the last row holds the highest code: a highest of 7 proposes
    // "08". With no rows or a null CD, next stays 1 and gives "01".
    m_ds.last();
    int next = 1;
    if (m_ds.recNo() >= 0 && !m_ds.field("CD").isNull())
        next = m_ds.asInt("CD") + 1;
    m_shownId = QVariant();
    return {FormatCode(next), QString(), flag};
}

Fields MethodEditor::leaveCode(const QString& typed)
{
    int code = 0;
    // Text that is not a whole number is kept as typed. Name and flag are emptied, and the fields
    // now describe a new method.
    if (!TryParseWholeNumber(typed, &code)) {
        m_shownId = QVariant();
        return {typed, QString(), QString()};
    }
    // A successful locate makes that row current, and currentFields then records its ID. When no
    // row has the code, the fields describe a new method with that code.
    if (!m_ds.locate("CD", code)) {
        m_shownId = QVariant();
        return {FormatCode(code), QString(), QString()};
    }
    Fields f = currentFields(true);
    f.code = FormatCode(code);
    return f;
}

SaveResult MethodEditor::save(const QString& codeText, const QString& name, const QString& flag)
{
    const QSqlDatabase db = m_ds.database();
    // The system always drew the number first, whether or not a row is inserted.
    const int drawnId = NextGeneratorId("FORMAPAGA", "GeraID", db);

    SaveResult r;
    int code = 0;
    // For example "ab" returns with saved false and code "0". A code of 0 returns the typed text
    // unchanged, also with saved false.
    if (!TryParseWholeNumber(codeText, &code)) {
        r.code = QStringLiteral("0");
        return r;
    }
    r.code = codeText;
    if (code == 0)
        return r;

    const bool describesNewMethod = !m_shownId.isValid();
    const QString storedName = name.toUpper().left(kNameLength);
    const QString storedFlag = flag.toUpper().left(kFlagLength);
    QVariant savedId;
    int savedCode = code;
    RunBoundedWrite(
        [&] {
            // Each run of the body starts with no message, so a message shows only when this run
            // took another code.
            r.message.clear();
            const registry::CodeClaim claim = registry::ClaimCode(kQueries, code, describesNewMethod, db);
            savedCode = claim.code;
            // When the claim finds a row, that row is updated with the typed code, not with
            // claim.code, and nothing is inserted.
            if (claim.foundId.isValid()) {
                ExecSql("UPDATE FORMAPAGA SET CD = ?, NOME = ?, BX = ? WHERE ID = ?",
                        {code, storedName, storedFlag, claim.foundId}, db);
                savedId = claim.foundId;
                return;
            }
            // If the typed 05 was taken and the claim gave 08, the message names both codes. The
            // row is inserted under 08 with the drawn ID.
            if (savedCode != code)
                r.message = "|   " + registry::TakenCodeMessage(FormatCode(code), FormatCode(savedCode)) + "   |";
            ExecSql("INSERT INTO FORMAPAGA (ID, CD, NOME, BX, VALOR, VALOR1, VALOR2) VALUES (?, ?, ?, ?, 0, 0, 0)",
                    {drawnId, savedCode, storedName, storedFlag}, db);
            savedId = drawnId;
        },
        registry::CodeHeldMessage(), db);

    r.saved = true;
    if (savedCode != code)
        r.code = FormatCode(savedCode);
    // Refreshing and then locating by ID puts the dataset and m_shownId on the saved row, so a
    // second save edits that row instead of inserting again.
    m_ds.refresh();
    m_ds.locate("ID", savedId);
    m_shownId = savedId;
    return r;
}

Fields MethodEditor::removeCurrent()
{
    // With no current row nothing is deleted. The fields then show whichever row became current,
    // or are empty.
    if (m_ds.recNo() >= 0)
        m_ds.remove();
    return currentFields(true);
}

}
