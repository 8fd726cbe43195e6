#include "core/ui/UnitBuscaFor.h"

#include "core/ui/ColumnLimit.h"

#include <QLineEdit>
#include <QTableView>

TFormBuscaFor::TFormBuscaFor(QWidget* parent)
    : TLookupForm(m_lookup, "Localiza Fornecedor", "PESQUISA FORNECEDOR", parent)
{
    setObjectName("FormBuscaFor");
    setFormSize(704, 449);
    buildCard("Digite", SupplierLookup::GridColumns(), {0, 40, 20});
    LimitToColumn(m_edit, "FORNECEDOR", "NOME");
    m_fixedWidths.insert(1, 300);
    m_edit->setText(" ");
    acceptOnEnter();
    connect(m_edit, &QLineEdit::textChanged, this, &TFormBuscaFor::Edit1Change);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { accept(); });
    runQuery([this] { m_lookup.open(); });
    m_edit->setFocus();
}

TFormBuscaFor::~TFormBuscaFor() = default;

QString TFormBuscaFor::Execute(QWidget* parent)
{
    TFormBuscaFor f(parent);
    f.exec();
    return f.chosenCode();
}

void TFormBuscaFor::Edit1Change(const QString& text)
{
    runQuery([&] { m_lookup.locate(text); });
}

void TFormBuscaFor::closing()
{
    m_code = m_lookup.close();
}
