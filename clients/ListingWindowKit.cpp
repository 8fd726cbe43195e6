#include "clients/ListingWindowKit.h"

#include "clients/GeneralListings.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/uMensagem.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace listingkit {

bool RunReport(QWidget* parent, const std::function<void()>& run)
{
    try {
        run();
        return true;
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os dados do relatório.\r\n" + ShortReason(e), "1", "", parent);
    } catch (const report::ReportError& e) {
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", e.text(), e), "1", "", parent);
    }
    return false;
}

QToolButton* PickerButton(const QString& name, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText("...");
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QProgressBar* EmptyProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName("ProgressBar1");
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

QLabel* Heading(const QString& text, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    SetBoldFont(l, 2);
    return l;
}

CashPicker DefaultCashPicker()
{
    return [](QWidget* p) { return TFormVerCaixa::Execute(p); };
}

QString PickCash(const CashPicker& picker, QWidget* parent)
{
    Session().SelectedCode.clear();
    (picker ? picker : DefaultCashPicker())(parent);
    return listings::WholeOrZero(Session().SelectedCode.trimmed());
}

}  // namespace listingkit
