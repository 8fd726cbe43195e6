/*
 * Checkout dialog that closes a comanda. It loads the comanda and the payment methods, lets the
 * operator set the client, due date, fee, discount and up to three payments, and passes them to
 * CloseComanda. eventFilter routes Enter along a fixed field chain and, on FocusOut, calls the
 * handler of the field being left. Those handlers recompute the discount, total and rest through
 * checkout functions and write the returned texts back into the widgets. m_total carries the
 * discounted total between handlers, and m_refusedPaid keeps the paid amount of the last refused
 * close. Client lookups also update Session's SaleClientCode and SaleClientName, which
 * saleClientCode falls back on.
 */
#include "sales/UnitFecCom.h"

#include "core/data/BoundedWrite.h"
#include "core/ui/NumberField.h"
#include "core/data/Session.h"
#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/UnitCalender.h"
#include "core/ui/uMensagem.h"
#include "sales/CloseReceipt.h"
#include "sales/UnitImpProm2.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace checkout;

namespace {

const QString kTitle = QStringLiteral("ATENÇÃO");
// Shown whenever a typed or searched client code names no client on file.
const QString kClientNotFound = QStringLiteral("    Cliente Não Localizado..       |");

// The window keeps its own colours, whatever the salon's scheme.
const char* kStyle = "TFormFecCom { background: #D4D0C8; }"
                     "QFrame#Panel1, QFrame#Panel2, QFrame#Panel3 { border: 1px solid #0A246A; background: #ECE9D8; }"
                     "QLabel#LabelTitulo { background: #0A246A; color: white; font: bold 14pt 'Arial'; "
                     "padding-left: 10px; }";

// The three helpers place widgets by absolute geometry; the window has no layout, so every
// position below is in pixels.
QLabel* label(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& name, int x, int y, int w, int h = 24)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, w, h);
    return e;
}

QFrame* frame(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(x, y, w, h);
    return f;
}

} // namespace

TFormFecCom::TFormFecCom(int comanda, QWidget* parent)
    : TSalonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_number(comanda)
{
    setObjectName("FormFecCom");
    build();
    // build must come first because load writes into the widgets it creates. The F3 handler set up
    // next lives in m_keys, a unique_ptr member, so it ends when the form is destroyed.
    load();
    // F3 opens the calendar while the checkout is open; nothing else is answered here.
    m_keys = std::make_unique<ScopedAppKeyHandler>([this](const QKeyEvent& k) {
        if (k.key() == Qt::Key_F3)
            OpenCalendarOnce(this);
    });
}

TFormFecCom::~TFormFecCom() = default;

void TFormFecCom::build()
{
    setWindowTitle("Fechar Servico");
    setFixedSize(697, 500);
    setStyleSheet(kStyle);

    label(this, "LabelTitulo", "Fechar Servico", 0, 0, 697, 40);
    label(this, "LabelComanda", "Comanda", 12, 52, 80, 22)->setStyleSheet("font: bold 11pt 'Arial';");
    Label24 = label(this, "Label24", "", 94, 52, 246, 22);
    Label24->setStyleSheet("font: bold 11pt 'Arial'; color: #0A246A;");

    // Client and due date.
    QFrame* p1 = frame(this, "Panel1", 12, 84, 330, 130);
    label(p1, "LabelCliente", "| Cliente |", 10, 8, 100, 20);
    Edit12 = edit(p1, "Edit12", 10, 30, 90);
    SpeedButton1 = new QPushButton("...", p1);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(104, 30, 30, 24);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Label34 = label(p1, "Label34", "", 140, 30, 185, 24);
    Label34->setStyleSheet("color: #800000; font-weight: bold;");
    label(p1, "LabelVencimento", "Vencimento", 10, 70, 100, 20);
    MaskEdit2 = edit(p1, "MaskEdit2", 10, 92, 90);
    SetDateMask(MaskEdit2);
    MaskEdit2->setEnabled(false); // until the client code is left with Enter

    // Fee, totals and discount.
    QWidget* right = this;
    // The fee, totals and discount sit directly on the dialog, right of Panel1, not inside a
    // frame.
    label(right, "LabelTaxa", "Taxa administrativa", 380, 84, 150, 22);
    Edit6 = edit(right, "Edit6", 540, 84, 70);
    MarkNumberField(Edit6, NumberKind::Percentage);
    label(right, "LabelPerc", "%", 615, 84, 20, 22);
    label(right, "LabelTotalConta", "Total da conta", 380, 116, 150, 22);
    Label5 = label(right, "Label5", "", 540, 116, 120, 22);
    label(right, "LabelDescontos", "Descontos", 380, 146, 150, 22);
    Edit9 = edit(right, "Edit9", 540, 146, 120);
    MarkNumberField(Edit9, NumberKind::Amount);
    auto* rule = new QFrame(right);
    rule->setFrameShape(QFrame::HLine);
    rule->setGeometry(380, 176, 290, 4);
    label(right, "LabelTotal", "Total", 380, 184, 150, 22)->setStyleSheet("font-weight: bold;");
    Label15 = label(right, "Label15", "", 540, 184, 120, 22);
    Label15->setStyleSheet("font-weight: bold;");

    // The large total and what is missing or to give back.
    QFrame* p2 = frame(this, "Panel2", 12, 226, 330, 190);
    label(p2, "LabelTotalGrande", "Total", 10, 10, 120, 40)->setStyleSheet("color: #800000; font: bold 20pt 'Arial';");
    Label36 = label(p2, "Label36", "", 130, 10, 190, 40);
    Label36->setStyleSheet("color: #800000; font: bold 20pt 'Arial';");
    Label7 = label(p2, "Label7", "Falta", 10, 64, 120, 40);
    Label7->setStyleSheet("color: #008000; font: bold 20pt 'Arial';");
    Label8 = label(p2, "Label8", "", 130, 64, 190, 40);
    Label8->setStyleSheet("color: #008000; font: bold 20pt 'Arial';");
    BitBtn3 = new QPushButton("&5-Imp Promissória", p2);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setGeometry(10, 130, 180, 40);

    // Payments.
    QFrame* p3 = frame(this, "Panel3", 360, 226, 325, 262);
    label(p3, "LabelForma", "Forma de Pagamento", 10, 8, 200, 20)->setStyleSheet("font-weight: bold;");
    // Three payment rows, each a method combo with its amount field to the right, 34 pixels apart;
    // for example i = 2 gives ComboBox3 and Edit5 at y = 102.
    for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox(p3);
        c->setObjectName(QString("ComboBox%1").arg(i + 1));
        c->setGeometry(10, 34 + 34 * i, 190, 26);
        auto* a = edit(p3, QString("Edit%1").arg(i + 3), 210, 34 + 34 * i, 100, 26);
        InstallAmountFilter(a);
        MarkNumberField(a, NumberKind::Amount);
        (i == 0 ? ComboBox1 : i == 1 ? ComboBox2 : ComboBox3) = c;
        (i == 0 ? Edit3 : i == 1 ? Edit4 : Edit5) = a;
    }
    BitBtn2 = new QPushButton(p3);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(10, 190, 145, 56);
    BitBtn1 = new QPushButton(p3);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(165, 190, 150, 56);
    BitBtn2->setText("&Retornar sem\nfechar Comanda");
    BitBtn1->setText("Fechar/Imprimir\n&Atualizar Arquivo");
    // Auto-default is off so that Enter pressed in a field never clicks a focused button through
    // QDialog's default-button handling; Enter is routed by eventFilter instead.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    BitBtn3->setAutoDefault(false);

    // Never shown: the amount already paid, the comanda's client and the sale date.
    Edit1 = edit(this, "Edit1", -400, -400, 80);
    // Edit1 is disabled and placed off-screen, and the other two below are hidden; they only carry
    // values.
    Edit1->setEnabled(false);
    Edit2 = edit(this, "Edit2", -400, -400, 80);
    Edit2->setVisible(false);
    MaskEdit1 = edit(this, "MaskEdit1", -400, -400, 80);
    MaskEdit1->setVisible(false);

    InstallAmountFilter(Edit6);
    InstallUpperCaseFilter(Edit9);
    // The tab chain follows the same order as the Enter chain in eventFilter, ending on the close
    // button.
    setTabOrder(Edit12, MaskEdit2);
    setTabOrder(MaskEdit2, Edit6);
    setTabOrder(Edit6, Edit9);
    setTabOrder(Edit9, ComboBox1);
    setTabOrder(ComboBox1, Edit3);
    setTabOrder(Edit3, ComboBox2);
    setTabOrder(ComboBox2, Edit4);
    setTabOrder(Edit4, ComboBox3);
    setTabOrder(ComboBox3, Edit5);
    setTabOrder(Edit5, BitBtn1);
    // Only these ten widgets report keys and focus loss to eventFilter; the buttons and hidden
    // fields do not.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit12, MaskEdit2, Edit6, Edit9, ComboBox1, ComboBox2, ComboBox3,
                                                      Edit3, Edit4, Edit5})
        w->installEventFilter(this);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFormFecCom::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFecCom::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFecCom::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFecCom::BitBtn3Click);
}

void TFormFecCom::load()
{
    Edit6->setText(ReadFeeSetting());
    for (QLineEdit* a : {Edit3, Edit4, Edit5})
        a->setText("0");
    // If either read fails, m_methods and m_comanda keep their defaults, so the combos stay empty
    // and the totals start from the default comanda.
    try {
        m_methods = LoadPaymentMethods();
        m_comanda = LoadComanda(m_number);
    } catch (const DatabaseError& e) {
        message("Não foi possível ler o serviço: " + e.text());
    }
    for (int i = 0; i < 3; ++i) {
        QComboBox* c = combo(i);
        c->clear();
        for (const PaymentMethod& m : m_methods)
            c->addItem(m.entry());
        // Combo i preselects the i-th method when there is one. With two methods, for example,
        // ComboBox3 gets index -1, no selection, and its payment is later sent with code -1.
        c->setCurrentIndex(i < c->count() ? i : -1);
    }
    MaskEdit2->setText(FormatDate(QDate::currentDate()));
    Edit9->setText("0");
    // m_total starts at the undiscounted account total; discount handlers replace it later.
    m_total = m_comanda.accountTotal;
    Session().ComandaTotal = m_comanda.accountTotal.toDouble();
    showTotals();

    Edit12->setText(QString::number(m_comanda.client));
    ClientFound c;
    try {
        // A failed lookup is ignored here. c keeps its defaults, so the label and Session name
        // come out blank and SaleClientCode is cleared.
        c = FindClient(Edit12->text());
    } catch (const DatabaseError&) {
    }
    // At load the name is cut to 20 characters; the later lookups through showClient cut it to 15.
    Label34->setText(c.name.left(20));
    Session().SaleClientCode = c.found ? QString::number(c.code) : QString();
    Session().SaleClientName = c.name;
    Edit1->setText(FormatFloat("0.00", m_comanda.paidBefore.toDouble()));
    // An empty Money means nothing is paid yet, so the rest reflects only the total and what was
    // paid before.
    showRest(RestOf(m_total, m_comanda.paidBefore, Money()));
}

void TFormFecCom::setClientField(const QString& code)
{
    Edit2->setText(code);
}

void TFormFecCom::setComandaCaption(const QString& caption)
{
    Label24->setText(caption);
}

void TFormFecCom::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Label36 repeats the bold total in large type and is copied again here once the window
    // appears.
    Label36->setText(Label15->text());
}

void TFormFecCom::done(int result)
{
    // Fields lose the focus while the window goes; their leave handlers must not run then.
    m_finishing = true;
    // The flag is set before QDialog::done so that the FocusOut events raised while the window
    // goes are ignored by eventFilter.
    QDialog::done(result);
}

// Any index other than 0 or 1 gives the third combo; amount() below follows the same rule.
QComboBox* TFormFecCom::combo(int i) const
{
    return i == 0 ? ComboBox1 : i == 1 ? ComboBox2 : ComboBox3;
}

QLineEdit* TFormFecCom::amount(int i) const
{
    return i == 0 ? Edit3 : i == 1 ? Edit4 : Edit5;
}

void TFormFecCom::showTotals()
{
    Label5->setText(PaddedAmount(m_comanda.accountTotal));
    Label15->setText(PaddedAmount(m_total));
    Label36->setText(Label15->text());
}

void TFormFecCom::showRest(const Rest& rest)
{
    Label7->setText(rest.caption());
    Label8->setText(PaddedAmount(rest.amount));
}

void TFormFecCom::showClient(const ClientFound& c, int nameWidth)
{
    Label34->setText(c.name.left(nameWidth));
    Session().SaleClientCode = QString::number(c.code);
    Session().SaleClientName = c.name;
}

void TFormFecCom::message(const QString& text)
{
    ShowMessageForm(kTitle, text, "1", "", this);
}

// The client the sale is booked to: the typed one when on file, else the one of the last
// successful lookup, else the comanda's. A code that names no client is never booked.
int TFormFecCom::saleClientCode()
{
    try {
        const ClientFound c = FindClient(Edit12->text());
        if (c.found)
            return c.code;
    } catch (const DatabaseError&) {
    }
    // toInt fails on the empty SaleClientCode that load leaves when the comanda's client was not
    // found; in that case the comanda's own client is used.
    bool ok = false;
    const int last = Session().SaleClientCode.toInt(&ok);
    return ok ? last : m_comanda.client;
}

bool TFormFecCom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* combo = qobject_cast<QComboBox*>(watched);
        // Every Enter is consumed, even on a watched widget with no next field. Enter on the
        // client code also enables the due date, which build left disabled.
        if (IsEnterKey(k)) {
            QWidget* next = nullptr;
            if (watched == Edit12) {
                MaskEdit2->setEnabled(true);
                next = MaskEdit2;
            } else if (watched == MaskEdit2) {
                next = Edit6;
            } else if (watched == Edit6) {
                next = Edit9;
            } else if (watched == Edit9) {
                next = ComboBox1;
            } else if (combo) {
                // Each combo passes to its own amount field: ComboBox2 leads to Edit4.
                next = amount(combo == ComboBox1 ? 0 : combo == ComboBox2 ? 1 : 2);
            } else if (watched == Edit3) {
                next = ComboBox2;
            } else if (watched == Edit4) {
                next = ComboBox3;
            } else if (watched == Edit5) {
                next = BitBtn1;
            }
            if (next)
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
        // A method is chosen with the mouse or the arrow keys; typed characters are dropped.
        if (combo && !k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
    } else if (event->type() == QEvent::FocusOut && !m_finishing && !m_inHandler) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message window or a list popping up takes the focus for a moment: not a leave.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Handlers open messages and move the focus, which makes other fields lose it. This
            // flag keeps those FocusOuts from running a second handler inside the first.
            m_inHandler = true;
            if (watched == Edit12)
                Edit12Exit();
            else if (watched == MaskEdit2)
                MaskEdit2Exit();
            else if (watched == Edit6)
                Edit6Exit();
            else if (watched == Edit9)
                Edit9Exit();
            else if (watched == Edit3 || watched == Edit4 || watched == Edit5)
                AmountExit();
            m_inHandler = false;
        }
    }
    // FocusOut is never consumed, so the widgets still repaint and update their focus state.
    return QDialog::eventFilter(watched, event);
}

void TFormFecCom::Edit12Exit()
{
    ClientFound c;
    try {
        c = FindClient(Edit12->text());
    } catch (const DatabaseError& e) {
        message("Não foi possível procurar o cliente: " + e.text());
        return;
    }
    // A code that names no client keeps the focus on the code field, and the label reads
    // "Consumidor".
    if (!c.found) {
        // The typed code stays for correcting; the sale keeps the client of the last
        // successful lookup (SaleClientCode is left as it is).
        message(kClientNotFound);
        Label34->setText(QStringLiteral("Consumidor"));
        Edit12->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only a found client reaches showClient, so SaleClientCode always gets a real code from it.
    showClient(c, 15);
    MaskEdit2->setFocus(Qt::OtherFocusReason);
}

void TFormFecCom::SpeedButton1Click()
{
    const QString code = TFormBusca::Execute(this);
    ClientFound c;
    try {
        c = FindClient(code);
        if (c.found) {
            // The chosen client is written to the comanda first, and m_comanda.client is updated
            // only if that write did not throw. That keeps saleClientCode's last fallback equal to
            // the stored comanda.
            SetComandaClient(m_comanda, c.code);
            m_comanda.client = c.code;
        }
    } catch (const DatabaseError& e) {
        message("Não foi possível gravar o cliente do serviço: " + e.text());
        return;
    }
    // When the search finds nothing, the code field and the label are restored from the last
    // successful lookup kept in Session.
    if (!c.found) {
        message(kClientNotFound);
        Edit12->setFocus(Qt::OtherFocusReason);
        Edit12->setText(Session().SaleClientCode);
        Label34->setText(Session().SaleClientName);
        return;
    }
    showClient(c, 15);
    Edit12->setText(Session().SaleClientCode);
    Label34->setText(Session().SaleClientName);
    MaskEdit2->setFocus(Qt::OtherFocusReason);
}

void TFormFecCom::MaskEdit2Exit()
{
    // IsValidDate answers with "S" for a valid date; any other answer keeps the focus on the
    // field.
    if (IsValidDate(MaskEdit2->text()) != "S") {
        message("|        Data Incorreta....       |");
        MaskEdit2->setFocus(Qt::OtherFocusReason);
    }
}

void TFormFecCom::Edit6Exit()
{
    // The fee is normalised to a number, zero when blank, and saved on every leave. A failed save
    // is only reported, and the typed value stays in the field.
    Edit6->setText(NumberOrZeroText(Edit6->text()));
    QString error;
    if (!SaveFeeSetting(Edit6->text(), &error))
        message("Não foi possível gravar a taxa administrativa: " + error);
}

void TFormFecCom::Edit9Exit()
{
    // LeaveDiscount takes the current m_total and the paid amount of the last refused close. It
    // returns the discount text, the new total, the rest and all three amount texts, and each is
    // written back.
    const DiscountLeft r = LeaveDiscount(m_comanda.accountTotal, m_comanda.paidBefore, Edit9->text(), m_total,
                                         m_refusedPaid);
    Edit9->setText(r.discount.discountText);
    m_total = r.discount.total;
    showTotals();
    showRest(r.rest);
    for (int i = 0; i < 3; ++i)
        amount(i)->setText(r.amounts[i]);
}

void TFormFecCom::AmountExit()
{
    const AmountsLeft r = LeaveAmount(m_comanda.accountTotal, m_comanda.paidBefore, Edit9->text(), m_total,
                                      {Edit3->text(), Edit4->text(), Edit5->text()});
    Edit9->setText(r.discount.discountText);
    m_total = r.discount.total;
    showTotals();
    for (int i = 0; i < 3; ++i)
        amount(i)->setText(r.amounts[i]);
    showRest(r.rest);
    // LeaveAmount decides whether the focus jumps to the close button, for example once the
    // payments cover the total.
    if (r.focusClose)
        BitBtn1->setFocus(Qt::OtherFocusReason);
}

void TFormFecCom::BitBtn1Click()
{
    // The button is disabled while a close runs, so a second click during the messages cannot
    // start another close. Every failing or refused path re-enables it. Closed accepts the dialog
    // and NotFound rejects it, and both leave the button disabled.
    if (!BitBtn1->isEnabled())
        return;
    BitBtn1->setEnabled(false);
    // Fee and amounts are normalised in the fields before the request reads them, so blanks are
    // sent as zero.
    Edit6->setText(NumberOrZeroText(Edit6->text()));
    for (int i = 0; i < 3; ++i)
        amount(i)->setText(NumberOrZeroText(amount(i)->text()));

    CloseRequest req;
    req.comanda = m_number;
    req.clientCodeText = QString::number(saleClientCode());
    for (int i = 0; i < 3; ++i) {
        const int index = combo(i)->currentIndex();
        // A combo with no valid selection sends method code -1 together with its amount text.
        req.payments[i] = {index >= 0 && index < static_cast<int>(m_methods.size()) ? m_methods[index].cd : -1,
                           amount(i)->text()};
    }
    req.discountText = Edit9->text();
    req.feeText = Edit6->text();
    req.openCashDate = Session().OpenCashDate;

    try {
        m_lastClose = CloseComanda(req);
    } catch (const RowHeldError& e) {
        // It says what was held and that nothing was written.
        message(e.text());
        BitBtn1->setEnabled(true);
        return;
    } catch (const DatabaseError& e) {
        message("Não foi possível fechar o serviço; nada foi gravado.\r\n" + e.text());
        BitBtn1->setEnabled(true);
        return;
    } catch (const std::exception&) {
        // Any other standard exception gets the same nothing-written message, without details.
        message("Não foi possível fechar o serviço; nada foi gravado.");
        BitBtn1->setEnabled(true);
        return;
    }
    switch (m_lastClose.status) {
    case CloseResult::Status::Insufficient:
        // The paid amount of the refused close is kept for the next discount leave, which passes
        // it to LeaveDiscount.
        m_refusedPaid = m_lastClose.paidNow;
        message(m_lastClose.message);
        BitBtn1->setEnabled(true);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    // The comanda no longer exists, so the window closes rejected.
    case CloseResult::Status::NotFound:
        message(m_lastClose.message);
        reject();
        return;
    case CloseResult::Status::Refused:
        message(m_lastClose.message);
        BitBtn1->setEnabled(true);
        return;
    case CloseResult::Status::Closed:
        break;
    }
    // m_closed is set before the receipt is tried, so a printing failure still reports the sale as
    // closed.
    m_closed = true;
    showRest(m_lastClose.rest);
    // The sale date from the close goes into the hidden MaskEdit1.
    MaskEdit1->setText(FormatDate(m_lastClose.saleDate));
    // The sale is written: a receipt that cannot be printed is reported, never undoes it.
    const ReceiptOutcome receipt = PrintCloseReceipt(m_lastClose, this);
    // A held receipt and a failed receipt give different messages; both name the sale's control
    // number.
    if (receipt.held)
        message(QString("A venda foi gravada (Controle %1).\r\n%2").arg(m_lastClose.control).arg(receipt.message));
    else if (!receipt.message.isEmpty())
        message(QString("A venda foi gravada (Controle %1), mas o cupom não foi impresso:\r\n%2")
                    .arg(m_lastClose.control)
                    .arg(receipt.message));
    // Reached only after a Closed result, whatever happened to the receipt.
    accept();
}

void TFormFecCom::BitBtn2Click()
{
    // The amount already paid is never changed here, so the comanda is left as it is.
    reject();
}

void TFormFecCom::BitBtn3Click()
{
    PromissoryRequest req;
    req.dueDateText = MaskEdit2->text();
    // The total is sent as the padded text shown in Label15, not as a number.
    req.totalText = Label15->text();
    req.clientCode = saleClientCode();
    try {
        const PromissoryResult r = PreparePromissoryNote(req);
        if (!r.ok) {
            message(r.message);
            return;
        }
        ShowPromissoryNote(r.note, this);
    } catch (const DatabaseError& e) {
        message("Não foi possível preparar a promissória: " + e.text());
    } catch (const report::ReportError& e) {
        // Report errors raised while the note is shown are shown with their own text.
        message(e.text());
    }
}

bool OpenFormFecCom(QWidget* parent)
{
    // The comanda number comes from the trimmed SelectedCode; a blank or non-numeric code gives 0.
    const int number = Session().SelectedCode.trimmed().toInt();
    ComandaView comanda;
    try {
        comanda = LoadComanda(number);
    } catch (const DatabaseError& e) {
        ShowMessageForm(kTitle, "Não foi possível ler o serviço: " + e.text(), "1", "", parent);
        return false;
    }
    if (!comanda.found) {
        ShowMessageForm(kTitle, "   Serviço não Localizado....    ", "1", "", parent);
        return false;
    }
    // A comanda whose total cannot be computed is not paid here; the close would refuse it.
    if (comanda.outOfRange) {
        ShowMessageForm(kTitle, comanda.outOfRangeMessage, "1", "", parent);
        return false;
    }
    // The constructor loads the comanda again for itself; the read above only decides whether the
    // window opens at all.
    TFormFecCom form(number, parent);
    form.setClientField(QString::number(comanda.client));
    // The caption is the number followed by " - Quant.", for example "37 - Quant.".
    form.setComandaCaption(QString::number(number) + " - Quant.");
    form.exec();
    // The return value is the form's own closed flag, not the exec result.
    return form.saleClosed();
}
