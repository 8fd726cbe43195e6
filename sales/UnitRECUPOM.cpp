#include "sales/UnitRECUPOM.h"

#include "core/report/ReportOutput.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/UnitReImpCupom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

TFormReCupom::TFormReCupom(QWidget* parent)
    : TLookupForm(m_lookup, "..:: Reimprimir Cupom ::..", "Reimprimir Cupom", parent)
{
    setObjectName("FormReCupom");
    setFormSize(760, 520);
    // TERMINAL CAIXA NOTA CODCLIENTE CLIENTE VALOR
    buildCard({}, reprint::InvoiceLookup::GridColumns(), {0, 0, 0, 0, 50, 0});
    m_print = NewColorButton("Imprimir", "SpeedButtonColor14", card(), 150);
    cardLayout()->addWidget(m_print, 0, Qt::AlignHCenter);
    // No corner picture on this window.
    picturePanel()->hide();
    connect(m_print, &QAbstractButton::clicked, this, &TFormReCupom::SpeedButtonColor14Click);

    enableEnterAsTab();
    // Enter in the list previews; watched at the application, ahead of Enter-as-Tab.
    qApp->installEventFilter(this);
    runQuery([this] { m_lookup.open(); });
    m_grid->setFocus();
}

TFormReCupom::~TFormReCupom() = default;

void TFormReCupom::SpeedButtonColor14Click()
{
    const reprint::InvoiceLookup::Invoice inv = m_lookup.current();
    if (!inv.valid) {
        ShowMessageForm("ATENÇÃO", "Nenhuma venda selecionada: escolha na lista o cupom a reimprimir.", "1", "", this);
        return;
    }
    try {
        TFormReImpCupom form;
        form.setCaixa(inv.caixa);
        form.setCupom(inv.nota);
        report::Preview(form, this);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler a venda.\r\n" + e.text(), "1", "", this);
    } catch (const report::ReportError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "", this);
    }
}

void TFormReCupom::closing()
{
    m_lookup.rows().close();
}

bool TFormReCupom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            SpeedButtonColor14Click();
            return true;
        }
    }
    return TLookupForm::eventFilter(watched, event);
}

void OpenFormReCupom(QWidget* parent)
{
    TFormReCupom f(parent);
    f.exec();
}
