#include "clients/Professionals.h"

#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

namespace professionals {

Professionals::Professionals(Dataset& professionals) : m_reg(professionals) {}

QString Professionals::currentCodeText() const
{
    return m_reg.currentCodeText();
}

QString Professionals::open()
{
    m_reg.open();
    return currentCodeText();
}

QString Professionals::close()
{
    const QString code = m_reg.hasRow() ? QString::number(m_reg.currentCode()) : QString();
    m_reg.close();
    return code;
}

QString Professionals::postPending()
{
    const Dataset::State s = m_reg.dataset().state();
    if (s != Dataset::State::Edit && s != Dataset::State::Insert)
        return {};
    return m_reg.save().message;
}

Step Professionals::leaveCode(const QString& typed, const registry::Question& askCreate)
{
    Step step;
    step.codeText = typed;
    const bool proposed = m_reg.takeProposal(typed);
    const registry::TypedCode code = registry::ParseCode(typed);
    if (code.kind != registry::CodeKind::Whole) {
        step.closeWindow = true;
        return step;
    }
    const registry::LookupResult r = m_reg.leaveCode(code.code, askCreate, {}, proposed);
    step.message = r.message;
    switch (r.outcome) {
    case registry::Lookup::Found:
    case registry::Lookup::Declined:
        break;
    case registry::Lookup::Created:
        if (r.code != code.code)
            step.codeText = registry::FormatCode(r.code);
        step.focus = Focus::Name;
        break;
    case registry::Lookup::Failed:
        step.closeWindow = true;
        break;
    }
    return step;
}

Step Professionals::proposeNew()
{
    Step step;
    step.message = postPending();
    step.codeText = registry::FormatCode(m_reg.proposeNew());
    step.focus = Focus::Code;
    return step;
}

Step Professionals::afterSearch(const QString& selectedCode)
{
    Step step;
    step.message = postPending();
    int code = 0;
    if (!TryParseWholeNumber(selectedCode, &code) || !m_reg.locateCode(code))
        m_reg.dataset().first();
    step.codeText = selectedCode;
    return step;
}

Step Professionals::confirm()
{
    Step step;
    step.message = m_reg.save().message;
    step.focus = Focus::Code;
    return step;
}

Step Professionals::removeCurrent(const registry::Question& askDelete)
{
    Step step;
    if (m_reg.hasRow())
        step.message = m_reg.removeCurrent(askDelete).message;
    step.codeText = currentCodeText();
    return step;
}

}
