#include "core/ui/UnitBusca.h"

#include "core/ui/ColumnLimit.h"

#include <QEvent>
#include <QLineEdit>
#include <QTableView>

TFormBusca::TFormBusca(QWidget* parent) : TLookupForm(m_lookup, "Busca", "PESQUISA POR CLIENTE", parent)
{
    setObjectName("FormBusca");
    setFormSize(700, 516);
    // The name is what is looked for: it takes most of the width; codes, documents and
    // phones keep the width of what they show.
    buildCard("Digite", ClientLookup::GridColumns(), {0, 60, 0, 30, 10, 0, 0});
    LimitToColumn(m_edit, "CLIENTES", "NOME");
    m_edit->setText(" ");
    m_edit->setToolTip("Digite o nome ou somente parte dele");
    acceptOnEnter();
    connect(m_edit, &QLineEdit::textChanged, this, &TFormBusca::Edit1Change);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { accept(); });
    runQuery([this] { m_lookup.open(); });
    m_edit->setFocus();
}

TFormBusca::~TFormBusca() = default;

QString TFormBusca::Execute(QWidget* parent)
{
    TFormBusca f(parent);
    f.exec();
    return f.chosenCode();
}

void TFormBusca::Edit1Change(const QString& text)
{
    if (text.toUpper().isEmpty())
        return; // the last list stays on screen
    runQuery([&] { m_lookup.search(text); });
}

bool TFormBusca::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        m_edit->setText(m_edit->text().trimmed()); // the design blank goes
    return TLookupForm::eventFilter(watched, event);
}

void TFormBusca::closing()
{
    m_code = m_lookup.close();
}
