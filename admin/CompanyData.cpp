#include "admin/CompanyData.h"

#include "core/data/Dataset.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"

const std::array<CompanyField, kCompanyFieldCount>& CompanyFields()
{
    static const std::array<CompanyField, kCompanyFieldCount> fields{{
        {"EMPRESA", "Empresa", 40},
        {"ENDERECO", "Endereço", 40},
        {"CIDADE", "Cidade", 20},
        {"ESTADO", "Estado", 2},
        {"CNPJ", "CNPJ", 20},
        {"IESTADUAL", "I Estadual", 20},
        {"FAX", "Telefone", 20},
    }};
    return fields;
}

CompanyEditor::CompanyEditor(Dataset* companyTable) : m_tab(companyTable ? companyTable : &Tabela->TabEmpresa) {}

void CompanyEditor::open()
{
    m_tab->open();
    if (m_tab->isEmpty())
        m_tab->insert();
    else
        m_tab->edit();
}

CompanyValues CompanyEditor::values() const
{
    CompanyValues v;
    for (int i = 0; i < kCompanyFieldCount; ++i)
        v[i] = m_tab->text(QString::fromLatin1(CompanyFields()[i].column));
    return v;
}

QString CompanyEditor::save(const CompanyValues& v, SalonSession& s)
{
    try {
        if (!m_tab->isOpen())
            open();
        for (int i = 0; i < kCompanyFieldCount; ++i)
            m_tab->setField(QString::fromLatin1(CompanyFields()[i].column), v[i]);
        m_tab->post();
    } catch (const DatabaseError& e) {
        return QStringLiteral("Não foi possível gravar os dados da empresa:\r\n") + e.text();
    }
    auto field = [this](const char* column) { return m_tab->text(QString::fromLatin1(column)); };
    s.CompanyName = field("EMPRESA");
    s.CompanyCity = field("CIDADE");
    s.CompanyState = field("ESTADO");
    s.CompanyAddress = field("ENDERECO");
    s.CompanyCnpj = field("CNPJ");
    s.CompanyIe = field("IESTADUAL");
    s.CompanyFax = field("FAX");
    return {};
}

void CompanyEditor::close()
{
    m_tab->cancel();
    m_tab->close();
}
