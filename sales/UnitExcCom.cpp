/*
 * Builds a fixed-size dialog that shows four captioned values of a comanda and, on "Confirmar",
 * deletes the current row of Tabela->TabCabMesa together with its lines. The opener fills the
 * value labels through setValues, runs the dialog modally and then reads deleted(). m_deleted is
 * set as soon as the delete call returns, so a later refresh failure still ends the dialog as
 * accepted. Double-clicking the "Serviço" caption acts like "Retornar".
 */
#include "sales/UnitExcCom.h"

#include "core/data/UnitTabela.h"
#include "core/ui/uMensagem.h"
#include "sales/ComandaReceive.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TFormExcCom::TFormExcCom(QWidget* parent)
    : TSalonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("FormExcCom");
    setWindowTitle("..::  Excluir Serviço ::..");
    setFixedSize(428, 219);

    auto* values = new QGroupBox(this);
    values->setGeometry(8, 6, 412, 130);
    const QStringList captions = {"Serviço", "Atendente", "Cliente", "Valor"};
    // Each row pairs a bold caption (Label1..Label4) with a value label (Label5..Label8) 28 pixels
    // lower than the last; for example i = 3, "Valor", sits at y = 96. Only Label1 is kept among
    // the captions, because the event filter needs it.
    for (int i = 0; i < 4; ++i) {
        auto* c = new QLabel(captions[i], values);
        c->setObjectName(QString("Label%1").arg(i + 1));
        c->setGeometry(12, 12 + 28 * i, 90, 24);
        c->setStyleSheet("font-weight: bold;");
        auto* v = new QLabel(values);
        v->setObjectName(QString("Label%1").arg(i + 5));
        v->setGeometry(110, 12 + 28 * i, 290, 24);
        if (i == 0)
            Label1 = c;
        (i == 0 ? Label5 : i == 1 ? Label6 : i == 2 ? Label7 : Label8) = v;
    }
    auto* buttons = new QGroupBox(this);
    buttons->setGeometry(8, 142, 412, 68);
    BitBtn1 = new QPushButton("Retornar", buttons);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(12, 14, 150, 40);
    BitBtn2 = new QPushButton("Confirmar", buttons);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(250, 14, 150, 40);

    // Without this filter the double-click handled in eventFilter would never reach the dialog.
    Label1->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormExcCom::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormExcCom::BitBtn2Click);
}

void TFormExcCom::setValues(const QString& servico, const QString& atendente, const QString& cliente,
                            const QString& valor)
{
    Label5->setText(servico);
    Label6->setText(atendente);
    Label7->setText(cliente);
    Label8->setText(valor);
}

bool TFormExcCom::eventFilter(QObject* watched, QEvent* event)
{
    // The event is consumed by returning true, so the label never sees its own double-click.
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        BitBtn1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormExcCom::BitBtn1Click()
{
    reject();
}

void TFormExcCom::BitBtn2Click()
{
    Dataset& cab = Tabela->TabCabMesa;
    try {
        // With no open or non-empty header dataset there is nothing to delete: the dialog is
        // rejected and deleted() stays false.
        if (!cab.isOpen() || cab.isEmpty()) {
            reject();
            return;
        }
        // MESA is read while the header row is still current, because the line filter below needs
        // it after the delete.
        const int number = cab.asInt("MESA");
        // Lines and header go together: a failure leaves the comanda whole.
        checkout::DeleteComandaWithLines(cab.asInt("ID"));
        m_deleted = true;
        Dataset& lines = Tabela->TabMesa;
        // The line dataset is filtered again on the deleted comanda's number and refreshed, so it
        // stops showing the removed lines.
        lines.clearFilter();
        lines.setFilter("MESA", number);
        if (lines.isOpen())
            lines.refresh();
        cab.refresh();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível excluir o serviço: " + e.text(), "1", "1", this);
        // An error raised before the delete keeps the window open. An error raised after it,
        // during a refresh, falls through to accept because the deletion already stands.
        if (!m_deleted)
            return;
    }
    accept();
}

bool OpenFormExcCom(QWidget* parent, const QString& servico, const QString& atendente, const QString& cliente,
                    const QString& valor)
{
    TFormExcCom form(parent);
    form.setValues(servico, atendente, cliente, valor);
    form.exec();
    // The result comes from deleted(), not from exec(), so closing the window any way other than a
    // completed delete gives false.
    return form.deleted();
}
