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
    return m_reg.hasRow() ? registry::FormatCode(m_reg.currentCode()) : QString();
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
    const registry::LookupResult r = m_reg.leaveCode(code.code, askCreate, {{"MEMO", TemplateText()}});
    step.message = r.message;
    switch (r.outcome) {
    case registry::Lookup::Found:
    case registry::Lookup::Created:
        step.codeText = registry::FormatCode(r.code);
        step.focus = Focus::Name;
        break;
    case registry::Lookup::Declined:
        break;
    case registry::Lookup::Failed:
        step.codeText = currentCodeText();
        break;
    }
    return step;
}

QString ClientFile::proposeNew()
{
    return registry::FormatCode(m_reg.proposeNew());
}

QString ClientFile::afterSearch(const QString& selectedCode)
{
    int code = 0;
    if (TryParseWholeNumber(selectedCode, &code))
        m_reg.locateCode(code);
    else
        m_reg.open();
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
