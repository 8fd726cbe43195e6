#include "clients/ClientFile.h"

#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

namespace clientfile {

const QStringList& TemplateLines()
{
    static const QStringList lines = {
        "Preferencias do cliente:",
        "- Corte Cabelo       :",
        "- Depilação          :",
        "- Pe e Mão           :",
        "- Escova             :",
        "- Massagem           :",
        "...",
    };
    return lines;
}

QString TemplateText()
{
    return TemplateLines().join("\r\n");
}

namespace {
BirthPart checkBirthPart(const QString& typed, int limit, const QString& message)
{
    int value = 0;
    if (!TryParseWholeNumber(typed, &value))
        return {};
    if (value > limit)
        return {"00", message};
    return {FormatFloat("00", value), {}};
}
}

BirthPart CheckBirthDay(const QString& typed)
{
    return checkBirthPart(typed, 31, kMsgDayTooLarge);
}

BirthPart CheckBirthMonth(const QString& typed)
{
    return checkBirthPart(typed, 12, kMsgMonthTooLarge);
}

ClientFile::ClientFile(Dataset& clients) : m_reg(clients) {}

QString ClientFile::open()
{
    m_reg.open();
    return m_reg.hasRow() ? QString::number(m_reg.currentCode()) : QString();
}

QString ClientFile::currentCodeText() const
{
    return m_reg.currentCodeText();
}

CodeStep ClientFile::leaveCode(const QString& typed, const registry::Question& askCreate)
{
    CodeStep step;
    const bool proposed = m_reg.takeProposal(typed);
    const registry::TypedCode code = registry::ParseCode(typed);
    if (code.kind == registry::CodeKind::NotANumber) {
        step.codeText = typed;
        step.closeWindow = true;
        return step;
    }
    if (code.kind == registry::CodeKind::NotWhole) {
        step.message = kMsgNotWhole;
        return step;
    }
    return m_reg.leaveCodeStep(code.code, askCreate, {{"MEMO", TemplateText()}}, proposed);
}

QString ClientFile::proposeNew()
{
    return registry::FormatCode(m_reg.proposeNew());
}

QString ClientFile::afterSearch(const QString& selectedCode)
{
    m_reg.showSearched(selectedCode);
    return selectedCode;
}

namespace {
// The day or month as its field leaves it. The confirm button takes no focus, so a day typed
// and confirmed at once never left its field: stored as typed ("5"), the birthday list and
// the mail merge, which select on two digits, would never find the client.
void settleBirthPart(Dataset& ds, const char* column, BirthPart (*check)(const QString&), QStringList* messages)
{
    const QVariant stored = ds.field(column);
    const BirthPart checked = check(stored.toString());
    const QVariant value = checked.text.isEmpty() ? QVariant() : QVariant(checked.text);
    if (stored.isNull() != value.isNull() || stored.toString() != checked.text)
        ds.setField(column, value);
    if (!checked.message.isEmpty())
        messages->append(checked.message);
}
}

registry::Result ClientFile::confirm(const QString& operatorName)
{
    QStringList messages;
    registry::Result r = m_reg.save([&](Dataset& ds) {
        ds.setField("OPERADOR", operatorName.left(20));
        settleBirthPart(ds, "DEPEN3", CheckBirthDay, &messages);
        settleBirthPart(ds, "DEPEN4", CheckBirthMonth, &messages);
    });
    if (r.ok && !messages.isEmpty())
        r.message = messages.join("\r\n");
    return r;
}

CodeStep ClientFile::removeCurrent(const registry::Question& askDelete)
{
    CodeStep step;
    if (m_reg.hasRow())
        step.message = m_reg.removeCurrent(askDelete).message;
    step.codeText = currentCodeText();
    return step;
}

}
