#include "sales/UnitRecDin.h"

#include "core/data/UnitTabela.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/ComandaReceive.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormRecDin::TFormRecDin(QWidget* parent) : TSalonDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FormRecDin");
    setWindowTitle("Recebimentos");
    setFixedSize(514, 315);
    // Fixed colours: the window does not follow the salon's scheme.
    setStyleSheet("TFormRecDin { background: #0A246A; }"
                  "QLabel#LabelTitulo { color: white; font: bold 14pt 'Arial'; }"
                  "QFrame#PanelBody { background: #D4D0C8; }"
                  "QFrame#PanelCard { background: #ECE9D8; border: 1px solid #808080; }");

    auto* title = new QLabel("Recebimentos", this);
    title->setObjectName("LabelTitulo");
    title->setGeometry(16, 0, 400, 50);
    SpeedButtonClose = new QPushButton("X", this);
    SpeedButtonClose->setObjectName("SpeedButtonClose");
    SpeedButtonClose->setGeometry(514 - 60, 8, 50, 34);
    SpeedButtonClose->setFocusPolicy(Qt::NoFocus);

    auto* body = new QFrame(this);
    body->setObjectName("PanelBody");
    body->setGeometry(2, 50, 510, 263);
    auto* card = new QFrame(body);
    card->setObjectName("PanelCard");
    card->setGeometry(30, 25, 450, 210);

    auto* caption = new QLabel("Serviço N.", card);
    caption->setGeometry(30, 30, 120, 30);
    caption->setStyleSheet("font: bold 12pt 'Arial';");
    Edit1 = new QLineEdit(card);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(160, 30, 140, 30);
    Label2 = new QLabel(card);
    Label2->setObjectName("Label2");
    Label2->setGeometry(30, 80, 400, 30);
    Label2->setStyleSheet("color: #800000; font: bold 11pt 'Arial';");
    SpeedButtonColor1 = new TSpeedButtonColor1("Confirme ", card);
    SpeedButtonColor1->setObjectName("SpeedButtonColor1");
    SpeedButtonColor1->setGeometry(160, 140, 140, 40);

    Dataset& cab = Tabela->TabCabMesa;
    try {
        if (!cab.isOpen())
            cab.open();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os serviços: " + e.text(), "1", "", this);
    }
    Edit1->setText(cab.isOpen() && !cab.isEmpty() ? cab.text("MESA") : QString());
    showClient();

    InstallEnterAsTab(this);
    // Installed after Enter-as-Tab, so it sees the number field's Enter first.
    qApp->installEventFilter(this);
    Edit1->installEventFilter(this);
    connect(SpeedButtonColor1, &QAbstractButton::clicked, this, &TFormRecDin::SpeedButtonColor1Click);
    connect(SpeedButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRecDin::done(int result)
{
    m_finishing = true;
    qApp->removeEventFilter(this);
    QDialog::done(result);
}

void TFormRecDin::showClient()
{
    const Dataset& cab = Tabela->TabCabMesa;
    Label2->setText(cab.isOpen() && !cab.isEmpty() ? cab.text("NomeCliente") : QString());
}

bool TFormRecDin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            SpeedButtonColor1->click();
            return true;
        }
    } else if (watched == Edit1 && event->type() == QEvent::FocusOut && !m_finishing) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Edit1Exit();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormRecDin::Edit1Exit()
{
    Edit1->setText(checkout::ComandaNumberText(Edit1->text()));
    bool ok = false;
    const int number = Edit1->text().toInt(&ok);
    try {
        // No comanda with that number: the current one stays.
        if (ok)
            Tabela->TabCabMesa.locate("MESA", number);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível procurar o serviço: " + e.text(), "1", "", this);
    }
    showClient();
}

void TFormRecDin::SpeedButtonColor1Click()
{
    Edit1Exit();
    bool ok = false;
    const int number = Edit1->text().toInt(&ok);
    Dataset& lines = Tabela->TabMesa;
    try {
        lines.clearFilter();
        // A text that is not a number names no comanda: no lines.
        lines.setFilter("MESA", ok ? QVariant(number) : QVariant(QMetaType(QMetaType::Int)));
        if (lines.isOpen())
            lines.refresh();
        else
            lines.open();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os lançamentos: " + e.text(), "1", "", this);
    }
    accept();
}

void OpenFormRecDin(QWidget* parent)
{
    TFormRecDin form(parent);
    form.exec();
}
