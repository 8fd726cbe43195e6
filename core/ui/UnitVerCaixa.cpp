#include "core/ui/UnitVerCaixa.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

TFormVerCaixa::TFormVerCaixa(QWidget* parent)
    : TLookupForm(m_lookup, ".: Ver Caixas :.", "SELECIONE UM CAIXA", parent)
{
    setObjectName("FormVerCaixa");
    setFormSize(527, 422);
    buildCard({}, CashRegisterLookup::GridColumns(), {0, 0});
    m_label9 = new QLabel(this);
    m_label9->setObjectName("Label9");
    m_label9->hide();
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::clicked, this, [this] { m_label9->setText(m_lookup.currentCash()); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { pick(); });
    runQuery([this] { m_lookup.open(); });
    m_grid->setFocus();
}

TFormVerCaixa::~TFormVerCaixa() = default;

QString TFormVerCaixa::Execute(QWidget* parent)
{
    TFormVerCaixa f(parent);
    f.exec();
    return f.pickedCash();
}

QString TFormVerCaixa::labelNumber() const
{
    return m_label9->text();
}

void TFormVerCaixa::pick()
{
    m_picked = m_lookup.pick();
    accept();
}

bool TFormVerCaixa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        // Character keys pick; arrows and other movement keys type no character.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            pick();
            return true;
        }
    }
    return TLookupForm::eventFilter(watched, event);
}

void TFormVerCaixa::closing()
{
    m_label9->setText(m_lookup.close());
}
