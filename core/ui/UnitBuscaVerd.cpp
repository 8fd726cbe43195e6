#include "core/ui/UnitBuscaVerd.h"

#include "core/ui/ColumnLimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TFormBuscaVend::TFormBuscaVend(QWidget* parent) : TLookupForm(m_lookup, "Busca", "Pesquisa Vendedor", parent)
{
    setObjectName("FormBuscaVend");
    setFormSize(556, 395);
    buildCard("Digite Pesquisar", ProfessionalLookup::GridColumns(), {0, 30});
    LimitToColumn(m_edit, "VENDEDOR", "NOME");
    m_edit->setToolTip("Digite o nome ou somente parte dele");
    connect(m_edit, &QLineEdit::textChanged, this, &TFormBuscaVend::Edit1Change);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { accept(); });
    enableEnterAsTab();
    runQuery([this] { m_lookup.open(); });
    m_edit->setFocus();
}

TFormBuscaVend::~TFormBuscaVend() = default;

QString TFormBuscaVend::Execute(QWidget* parent)
{
    TFormBuscaVend f(parent);
    f.exec();
    return f.chosenCode();
}

void TFormBuscaVend::Edit1Change(const QString& text)
{
    runQuery([&] { m_lookup.search(text); });
}

void TFormBuscaVend::closing()
{
    m_code = m_lookup.close();
}
