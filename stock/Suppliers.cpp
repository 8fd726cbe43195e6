#include "stock/Suppliers.h"

#include "core/text/NumberFormat.h"

namespace suppliers {

const std::vector<Column>& Columns()
{
    static const std::vector<Column> columns = {
        {"NOME", "Fornecedor", 40},
        {"ENDERECO", "Endereço", 40},
        {"CIDADE", "Cidade", 20},
        {"ESTADO", "UF", 2},
        {"CEP", "cep", 9},
        {"CNPJ", "CNPJ/CPF", 20},
        {"ESTADUAL", "I Estadual/Identidade", 18},
        {"FONE", "Telefone", 18},
        {"FAX", "Celular", 18},
    };
    return columns;
}

QString SupplierFile::open()
{
    m_reg.open();
    return currentCodeText();
}

QString SupplierFile::currentCodeText() const
{
    return m_reg.currentCodeText();
}

QStringList SupplierFile::currentValues() const
{
    QStringList values;
    for (const Column& c : Columns())
        values << (m_ds.recNo() >= 0 ? m_ds.text(c.name) : QString());
    return values;
}

CodeStep SupplierFile::leaveCode(const QString& typed, const registry::Question& askCreate)
{
    CodeStep step;
    const bool proposed = m_reg.takeProposal(typed);
    const registry::TypedCode code = registry::ParseCode(typed);
    if (code.kind == registry::CodeKind::NotWhole) {
        step.codeText = typed;
        step.message = kMsgNotWhole;
        return step;
    }
    if (code.kind == registry::CodeKind::NotANumber || code.code == 0) {
        step.codeText = "0";
        return step;
    }
    return m_reg.leaveCodeStep(code.code, askCreate, {}, proposed);
}

QString SupplierFile::proposeNew()
{
    return registry::FormatCode(m_reg.proposeNew());
}

QString SupplierFile::afterSearch(const QString& selectedCode)
{
    m_reg.showSearched(selectedCode);
    return currentCodeText();
}

registry::Result SupplierFile::confirm(const QStringList& values)
{
    return m_reg.save([&](Dataset& ds) {
        const std::vector<Column>& columns = Columns();
        for (size_t i = 0; i < columns.size() && int(i) < values.size(); ++i) {
            const QString v = values[int(i)].trimmed().toUpper().left(columns[i].length);
            ds.setField(columns[i].name, v.isEmpty() ? QVariant() : QVariant(v));
        }
    });
}

CodeStep SupplierFile::removeCurrent(const registry::Question& askDelete)
{
    CodeStep step;
    const registry::Result r = m_reg.removeCurrent(askDelete);
    step.message = r.message;
    step.codeText = currentCodeText();
    return step;
}

}  // namespace suppliers
