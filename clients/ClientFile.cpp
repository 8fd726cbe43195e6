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
    return m_reg.leaveCodeStep(code.code, askCreate, {{"MEMO", TemplateText()}});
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

registry::Result ClientFile::confirm(const QString& operatorName)
{
    return m_reg.save([&](Dataset& ds) { ds.setField("OPERADOR", operatorName.left(20)); });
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
