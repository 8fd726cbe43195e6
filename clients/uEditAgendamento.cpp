#include "clients/uEditAgendamento.h"

#include "core/ui/NumberField.h"
#include "clients/Agenda.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Keeps a memo's text in upper case as it is typed, the cursor where it was.
void keepUpperCase(QPlainTextEdit* memo)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString text = memo->toPlainText();
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        QTextCursor c = memo->textCursor();
        const int pos = c.position();
        const QSignalBlocker block(memo);
        memo->setPlainText(upper);
        c = memo->textCursor();
        c.setPosition(std::min(pos, int(upper.size())));
        memo->setTextCursor(c);
    });
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    return l;
}

}  // namespace

TfrmEditAgendamento::TfrmEditAgendamento(QSqlDatabase conn, int id, QWidget* parent)
    : TThemedForm(parent), FConn(conn), FID(id)
{
    setObjectName("frmEditAgendamento");
    setCaption("AGENDAMENTO");
    setWindowTitle("Agendamento");
    setFormSize(760, 560);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(40, 28, 40, 20);
    layout->setSpacing(10);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);

    dtpData = new QDateEdit(content);
    dtpData->setObjectName("dtpData");
    dtpData->setDisplayFormat("dd/MM/yy");
    dtpData->setCalendarPopup(true);
    dtpHoraIni = new QTimeEdit(content);
    dtpHoraIni->setObjectName("dtpHoraIni");
    dtpHoraIni->setDisplayFormat("HH:mm:ss");
    dtpHoraFim = new QTimeEdit(content);
    dtpHoraFim->setObjectName("dtpHoraFim");
    dtpHoraFim->setDisplayFormat("HH:mm:ss");
    for (QDateTimeEdit* e : std::initializer_list<QDateTimeEdit*>{dtpData, dtpHoraIni, dtpHoraFim})
        InstallSelectPartOnClick(e);
    grid->addWidget(fieldLabel("Data", content), 0, 0);
    grid->addWidget(dtpData, 1, 0);
    grid->addWidget(fieldLabel("Hora", content), 0, 1);
    auto* hours = new QHBoxLayout;
    hours->addWidget(dtpHoraIni);
    hours->addWidget(dtpHoraFim);
    grid->addLayout(hours, 1, 1);

    cbFuncionario = new QComboBox(content);
    cbFuncionario->setObjectName("cbFuncionario");
    grid->addWidget(fieldLabel("Funcionário", content), 2, 0, 1, 2);
    grid->addWidget(cbFuncionario, 3, 0, 1, 2);

    cbCliente = new QComboBox(content);
    cbCliente->setObjectName("cbCliente");
    cbCliente->setEditable(true);
    cbCliente->setInsertPolicy(QComboBox::NoInsert);
    cbCliente->lineEdit()->setMaxLength(appointments::kClientNameLength);
    InstallUpperCaseFilter(cbCliente->lineEdit());
    grid->addWidget(fieldLabel("Cliente", content), 4, 0, 1, 2);
    grid->addWidget(cbCliente, 5, 0, 1, 2);

    edtServico = new QLineEdit(content);
    edtServico->setObjectName("edtServico");
    edtServico->setMaxLength(appointments::kServiceLength);
    installUpperCaseFilter(edtServico);
    edtValor = new QLineEdit(content);
    edtValor->setObjectName("edtValor");
    installAmountFilter(edtValor);
    MarkNumberField(edtValor, NumberKind::Amount);
    grid->addWidget(fieldLabel("Serviço", content), 6, 0);
    grid->addWidget(edtServico, 7, 0);
    grid->addWidget(fieldLabel("Valor", content), 6, 1);
    grid->addWidget(edtValor, 7, 1);

    cbStatus = new QComboBox(content);
    cbStatus->setObjectName("cbStatus");
    grid->addWidget(fieldLabel("Status", content), 8, 0);
    grid->addWidget(cbStatus, 9, 0);

    mmObs = new QPlainTextEdit(content);
    mmObs->setObjectName("mmObs");
    mmObs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    keepUpperCase(mmObs);
    grid->addWidget(fieldLabel("Observações", content), 10, 0, 1, 2);
    grid->addWidget(mmObs, 11, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(11, 1);
    layout->addLayout(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnConfirmar = NewColorButton("Confirme ", "btnConfirmar", content, 160);
    buttons->addWidget(btnConfirmar);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    btnSalvar = new QPushButton("Salvar", content);
    btnSalvar->setObjectName("btnSalvar");
    btnSalvar->setAutoDefault(false);
    btnSalvar->hide();
    addCardWidget(content);

    connect(btnConfirmar, &QAbstractButton::clicked, this, &TfrmEditAgendamento::btnConfirmarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &QDialog::accept);
    enableEnterAsTab();

    CarregarFuncionarios();
    CarregarClientes();
    cbStatus->addItems(agenda::StatusNames());
    cbStatus->setCurrentIndex(0);
}

void TfrmEditAgendamento::CarregarFuncionarios()
{
    cbFuncionario->clear();
    for (const appointments::Choice& c : appointments::Professionals(FConn))
        cbFuncionario->addItem(c.name.toUpper(), c.id);
    cbFuncionario->setCurrentIndex(-1);
}

void TfrmEditAgendamento::CarregarClientes()
{
    cbCliente->clear();
    for (const appointments::Choice& c : appointments::Clients(FConn))
        cbCliente->addItem(c.name, c.id);
    cbCliente->setCurrentIndex(-1);
    cbCliente->setEditText(QString());
}

int TfrmEditAgendamento::IdSelecionado(const QComboBox* list)
{
    const int i = list->currentIndex();
    return i < 0 ? appointments::kNoChoice : list->itemData(i).toInt();
}

int TfrmEditAgendamento::pickedClient() const
{
    // A typed name that is exactly a listed client's counts as picking that client.
    const QString text = cbCliente->currentText().trimmed();
    if (text.isEmpty())
        return appointments::kNoChoice;
    int i = cbCliente->currentIndex();
    if (i < 0 || cbCliente->itemText(i).trimmed() != text)
        i = cbCliente->findText(text, Qt::MatchExactly);
    return i < 0 ? appointments::kNoChoice : cbCliente->itemData(i).toInt();
}

appointments::Form TfrmEditAgendamento::typedForm() const
{
    appointments::Form f;
    f.date = dtpData->date();
    f.start = dtpHoraIni->time();
    f.end = dtpHoraFim->time();
    f.professionalId = IdSelecionado(cbFuncionario);
    f.clientId = pickedClient();
    f.clientText = cbCliente->currentText();
    f.service = edtServico->text();
    f.value = edtValor->text();
    f.status = std::max(0, cbStatus->currentIndex());
    f.notes = mmObs->toPlainText();
    return f;
}

void TfrmEditAgendamento::showForm(const appointments::Form& f)
{
    dtpData->setDate(f.date);
    dtpHoraIni->setTime(f.start);
    dtpHoraFim->setTime(f.end);
    cbFuncionario->setCurrentIndex(f.professionalId == appointments::kNoChoice ? -1
                                                                                : cbFuncionario->findData(f.professionalId));
    const int client = f.clientId == appointments::kNoChoice ? -1 : cbCliente->findData(f.clientId);
    cbCliente->setCurrentIndex(client);
    if (client < 0)
        cbCliente->setEditText(f.clientText);
    edtServico->setText(f.service);
    edtValor->setText(f.value);
    cbStatus->setCurrentIndex(f.status >= 0 && f.status < cbStatus->count() ? f.status : -1);
    mmObs->setPlainText(f.notes);
}

void TfrmEditAgendamento::btnConfirmarClick()
{
    const appointments::Form f = typedForm();
    const appointments::SaveResult r = FID > 0 ? appointments::Update(FID, f, FConn) : appointments::Insert(f, FConn);
    switch (r.outcome) {
    case appointments::Outcome::Saved:
        btnSalvar->click();
        return;
    case appointments::Outcome::Gone:
        m_removed = true;
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
        reject();
        return;
    case appointments::Outcome::Refused:
    case appointments::Outcome::Failed:
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
        return;
    }
}

bool TfrmEditAgendamento::ExecNova(QSqlDatabase AConn, int AFuncionarioID, const QDate& AData, const QTime& AHora,
                                   QWidget* parent)
{
    try {
        TfrmEditAgendamento f(AConn, 0, parent);
        f.showForm(appointments::NewForm(AFuncionarioID, AData, AHora));
        return f.exec() == QDialog::Accepted;
    } catch (const DatabaseError& e) {
        ShowPlatformWarning("Não foi possível abrir o agendamento.\r\n" + ShortReason(e), parent);
        return false;
    }
}

bool TfrmEditAgendamento::ExecEditar(QSqlDatabase AConn, int FFID, int AID, QWidget* parent, bool* removed)
{
    Q_UNUSED(FFID);
    if (removed)
        *removed = false;
    try {
        TfrmEditAgendamento f(AConn, AID, parent);
        std::vector<appointments::Choice> clients;
        for (int i = 0; i < f.cbCliente->count(); ++i)
            clients.push_back({f.cbCliente->itemData(i).toInt(), f.cbCliente->itemText(i)});
        const std::optional<appointments::Form> stored = appointments::ReadForm(AID, clients, AConn);
        if (!stored) {
            if (removed)
                *removed = true;
            ShowMessageForm("ATENÇÃO", appointments::kMsgGone, "1", "", parent);
            return false;
        }
        f.showForm(*stored);
        const bool saved = f.exec() == QDialog::Accepted;
        if (removed)
            *removed = f.removedElsewhere();
        return saved;
    } catch (const DatabaseError& e) {
        ShowPlatformWarning("Não foi possível abrir o agendamento.\r\n" + ShortReason(e), parent);
        return false;
    }
}
