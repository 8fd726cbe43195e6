#include "clients/UnitCadDup.h"

#include "core/ui/ColumnLimit.h"
#include "core/ui/NumberField.h"
#include "clients/ClientStatement.h"
#include "clients/Receivables.h"
#include "clients/UnitExcLan.h"
#include "core/data/AccessRules.h"
#include "core/text/Dates.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/uMensagem.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit* newEdit(const char* name, QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(width);
    return e;
}

QStandardItem* cell(const QString& text, bool right = false)
{
    auto* item = new QStandardItem(text);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString amount(const account::Line& l, const std::optional<Money>& m)
{
    if (!m)
        return QString();
    return l.outOfRange ? OutOfRangeMark() : m->format("0.00");
}

}  // namespace

TFormCadDup::TFormCadDup(QWidget* parent, ClientSearch search)
    : TThemedForm(parent), m_search(search ? std::move(search) : ClientSearch([](QWidget* p) {
                                            return TFormBusca::Execute(p);
                                        }))
{
    setObjectName("FormCadDup");
    setCaption("Contas a Receber");
    setFormSize(1000, 700);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(new QLabel("Codigo", content), 0, 0);
    auto* clientRow = new QHBoxLayout;
    Edit2 = newEdit("Edit2", content, 110);
    Edit2->setMaximumWidth(130);
    installUpperCaseFilter(Edit2);
    clientRow->addWidget(Edit2);
    SpeedButton3 = new QToolButton(content);
    SpeedButton3->setObjectName("SpeedButton3");
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpeedButton3->setToolTip("Atualizar o extrato do cliente");
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    clientRow->addWidget(SpeedButton3);
    Label3 = new QLabel("Cliente", content);
    Label3->setObjectName("Label3");
    SetBoldFont(Label3);
    clientRow->addWidget(Label3, 1);
    fields->addLayout(clientRow, 0, 1, 1, 7);

    fields->addWidget(new QLabel("Data", content), 1, 0);
    MaskEdit1 = newEdit("MaskEdit1", content, 100);
    SetDateMask(MaskEdit1);
    fields->addWidget(MaskEdit1, 1, 1);
    fields->addWidget(new QLabel("Cupom/Serv", content), 1, 2);
    Edit1 = newEdit("Edit1", content, 100);
    LimitToColumn(Edit1, "SERVICO", "COMANDA");
    fields->addWidget(Edit1, 1, 3);
    fields->addWidget(new QLabel("Historico", content), 1, 4);
    Edit3 = newEdit("Edit3", content, 260);
    Edit3->setMaxLength(receivables::kHistoryMax);
    installUpperCaseFilter(Edit3);
    fields->addWidget(Edit3, 1, 5, 1, 3);

    fields->addWidget(new QLabel("D/C", content), 2, 0);
    ComboBox2 = new QComboBox(content);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setEditable(true);
    LimitToColumn(ComboBox2->lineEdit(), "RECFIC", "DC");
    ComboBox2->addItems({"D", "C"});
    ComboBox2->setCurrentText("C");
    fields->addWidget(ComboBox2, 2, 1);
    fields->addWidget(new QLabel("LV", content), 2, 2);
    auto* lvRow = new QHBoxLayout;
    Edit5 = newEdit("Edit5", content, 40);
    Edit5->setMaximumWidth(50);
    Edit5->setMaxLength(1);
    Edit5->setText("N");
    installUpperCaseFilter(Edit5);
    lvRow->addWidget(Edit5);
    lvRow->addWidget(new QLabel("Libera Comissão Vendedor", content), 1);
    fields->addLayout(lvRow, 2, 3, 1, 2);
    fields->addWidget(new QLabel("Valor", content), 2, 5);
    Edit4 = newEdit("Edit4", content, 120);
    installAmountFilter(Edit4);
    MarkNumberField(Edit4, NumberKind::Amount);
    fields->addWidget(Edit4, 2, 6);
    fields->setColumnStretch(7, 1);
    layout->addLayout(fields);

    auto* note = new QLabel(receivables::kCashNote, content);
    note->setObjectName("Label14");
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    Label13 = new QLabel(content);
    Label13->setObjectName("Label13");
    SetBoldFont(Label13);
    buttons->addWidget(Label13);
    buttons->addStretch(1);
    SpeedButtonColor15 = NewColorButton("Localizar", "SpeedButtonColor15", content, 130);
    SpeedButtonColor12 = NewColorButton("Excluir", "SpeedButtonColor12", content, 130);
    SpeedButtonColor14 = NewColorButton("Confirme ", "SpeedButtonColor14", content, 130);
    for (auto* b : {SpeedButtonColor15, SpeedButtonColor12, SpeedButtonColor14})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    m_model = new QStandardItemModel(0, 7, this);
    m_model->setHorizontalHeaderLabels({"Cod Lanc", "Data", "Historico", "Vencimento", "Débito", "Crédito", "Saldo"});
    DBGrid1 = new QTableView(content);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(DBGrid1, 1);
    addCardWidget(content, 1);

    setTabOrder(Edit2, MaskEdit1);
    setTabOrder(MaskEdit1, Edit1);
    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, ComboBox2);
    setTabOrder(ComboBox2, Edit5);
    setTabOrder(Edit5, Edit4);
    enableEnterAsTab();

    connect(SpeedButton3, &QToolButton::clicked, this, &TFormCadDup::SpeedButton3Click);
    connect(SpeedButtonColor15, &QAbstractButton::clicked, this, &TFormCadDup::SpeedButtonColor15Click);
    connect(SpeedButtonColor12, &QAbstractButton::clicked, this, &TFormCadDup::SpeedButtonColor12Click);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormCadDup::SpeedButtonColor14Click);
    for (QWidget* w : {Edit2, MaskEdit1})
        w->installEventFilter(this);

    // The window shows the cash register as it was when it opened; a confirmation reads it
    // again.
    bool read = true;
    try {
        m_cashOpen = receivables::OpenCashNumber() != 0;
    } catch (const DatabaseError& e) {
        // Not read is not closed: the window says so and stays open for the entry, which
        // reads the register again when it is confirmed and refuses a closed one.
        read = false;
        m_cashOpen = true;
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o caixa.\r\n" + e.text(), "1", "", this);
    }
    Label13->setText(!read ? receivables::kCashUnreadText
                           : m_cashOpen ? receivables::kCashOpenText : receivables::kCashClosedText);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButtonColor14), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4), static_cast<QWidget*>(MaskEdit1)})
        w->setEnabled(m_cashOpen);
    if (m_cashOpen)
        Edit2->setFocus();
}

bool TFormCadDup::cashOpen() const { return m_cashOpen; }

bool TFormCadDup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        m_entered = watched;
        if (watched == Edit2)
            Label3->setText("Cliente");
        else if (watched == MaskEdit1)
            Edit1->clear();
    } else if (event->type() == QEvent::FocusOut && watched == Edit2 && m_entered == Edit2 && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another field of this window is leaving it (not a message box).
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_entered = nullptr;
            Edit2Exit();
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormCadDup::clearStatement()
{
    m_client = 0;
    m_clientName.clear();
    m_lines.clear();
    m_model->removeRows(0, m_model->rowCount());
}

void TFormCadDup::showStatement(account::Occasion occasion)
{
    try {
        m_lines = receivables::Statement(m_client, m_clientName, occasion);
    } catch (const DatabaseError& e) {
        m_lines.clear();
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os títulos do cliente.\r\n" + ShortReason(e), "1", "", this);
    }
    m_model->removeRows(0, m_model->rowCount());
    for (const account::Line& l : m_lines)
        m_model->appendRow({cell(QString::number(l.titleId), true), cell(FormatDate(l.date)), cell(l.history),
                            cell(FormatDate(l.due)), cell(amount(l, l.debit), true), cell(amount(l, l.credit), true),
                            cell(l.balance.format("0.00"), true)});
    // The header sizes its columns to the cells only when asked again after a refill; without
    // this the dates and amounts of a new statement show cut off.
    // Setting the modes again has it size them anew, the history taking what is left.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    if (!m_lines.empty())
        DBGrid1->scrollToBottom();
}

void TFormCadDup::Edit2Exit()
{
    const int code = statement::CodeOf(Edit2->text());
    QString name;
    bool found = false;
    try {
        found = !Edit2->text().trimmed().isEmpty() && statement::FindClient(code, &name);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o cliente.\r\n" + ShortReason(e), "1", "", this);
        return;
    }
    if (!found) {
        clearStatement();
        ShowMessageForm("ATENÇÃO", receivables::kMsgNoClient, "1", "", this);
        Edit2->setFocus();
        return;
    }
    m_client = code;
    m_clientName = name;
    Label3->setText(name);
    showStatement(account::Occasion::ClientChosen);
}

void TFormCadDup::SpeedButton3Click()
{
    if (!cashOpen()) {
        ShowMessageForm("ATENÇÃO", receivables::kMsgCashClosed, "1", "", this);
        return;
    }
    const int code = statement::CodeOf(Edit2->text());
    QString name;
    try {
        if (Edit2->text().trimmed().isEmpty() || !statement::FindClient(code, &name)) {
            clearStatement();
            ShowMessageForm("ATENÇÃO", receivables::kMsgNoClient, "1", "", this);
            return;
        }
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o cliente.\r\n" + ShortReason(e), "1", "", this);
        return;
    }
    m_client = code;
    m_clientName = name;
    Label3->setText(name);
    showStatement(account::Occasion::Rebuild);
}

void TFormCadDup::SpeedButtonColor15Click()
{
    if (!cashOpen()) {
        ShowMessageForm("ATENÇÃO", receivables::kMsgCashClosed, "1", "", this);
        return;
    }
    const QString code = m_search(this);
    if (code.isEmpty())
        return;
    Edit2->setText(code);
    QString name;
    try {
        if (statement::FindClient(statement::CodeOf(code), &name))
            Edit3->setText(name.left(receivables::kHistoryMax));
    } catch (const DatabaseError&) {
        // The code field says so when it is left.
    }
    Edit2->setFocus();
}

void TFormCadDup::SpeedButtonColor14Click()
{
    if (!cashOpen() || !SpeedButtonColor14->isEnabled())
        return;
    const receivables::Entry e{Edit2->text(), MaskEdit1->text(), Edit1->text(), Edit3->text(),
                               ComboBox2->currentText(), Edit5->text(), Edit4->text()};
    receivables::EntryResult r;
    try {
        r = receivables::Enter(e);
    } catch (const DatabaseError& err) {
        ShowMessageForm("ATENÇÃO", "O lançamento não foi gravado.\r\n" + ShortReason(err), "1", "", this);
        return;
    }
    if (r.releaseMade)
        Edit1->clear();
    if (r.outcome != receivables::EntryResult::Outcome::Saved) {
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
        return;
    }
    if (m_client == 0 || statement::CodeOf(Edit2->text()) != m_client)
        Edit2Exit();
    else
        showStatement(account::Occasion::AfterEntry);
    Edit3->clear();
    Edit4->clear();
    MaskEdit1->clear();
    MaskEdit1->setFocus();
}

void TFormCadDup::SpeedButtonColor12Click()
{
    // Deleting needs a client on the screen and an entry of it to delete.
    if (m_client == 0 || m_lines.empty()) {
        ShowMessageForm("ATENÇÃO", receivables::kMsgChooseClient, "1", "", this);
        return;
    }
    if (!RunAccessCheck({AccessKind::AlwaysReauthManagerOrCounter, 0}, this))
        return;
    TFormExcLan f(m_client, m_lines, this);
    f.exec();
    showStatement(account::Occasion::AfterDeletion);
}

void OpenFormCadDup(QWidget* parent)
{
    TFormCadDup f(parent);
    f.exec();
}
