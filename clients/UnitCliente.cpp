#include "clients/UnitCliente.h"

#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/DatasetBinder.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/uMensagem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct FieldDef {
    const char* label;
    const char* column;
    int maxLength;
    DatasetBinder::Kind kind;
    int row, col, span;  // place in the group's grid (label above the field)
};

using K = DatasetBinder::Kind;
// In the order of the fields' Enter order; the last two are read only.
const FieldDef kFields[] = {
    {"Cliente", "NOME", 40, K::Text, 0, 0, 4},
    {"Endereço", "ENDERECO", 50, K::Text, 1, 0, 4},
    {"Cidade", "CIDADE", 20, K::Text, 2, 0, 2},
    {"Estado", "ESTADO", 2, K::Text, 2, 2, 1},
    {"CEP", "CEP", 9, K::Text, 2, 3, 1},
    {"CPF", "CNPJ", 18, K::Text, 3, 0, 2},
    {"RG", "ESTADUAL", 18, K::Text, 3, 2, 2},
    {"Telefone", "FAX", 18, K::Text, 4, 0, 1},
    {"Celular", "DEPEN1", 40, K::Text, 4, 1, 2},
    {"Fax", "DEPEN2", 40, K::Text, 4, 3, 1},
    {"Vendedor", "VEDEDOR", 9, K::Integer, 5, 0, 1},
    {"Nascimento Dia", "DEPEN3", 40, K::Text, 5, 1, 1},
    {"Mes", "DEPEN4", 40, K::Text, 5, 2, 1},
    {"Email", "EMAIL", 40, K::Text, 6, 0, 4},
    {"Ultima Alteração feita por", "OPERADOR", 20, K::Text, 7, 0, 2},
    {"Ult Servico", "ULTFATURA", 10, K::Date, 7, 2, 1},
};
constexpr int kName = 0, kState = 3, kProfessional = 10, kDay = 11, kMonth = 12, kEmail = 13, kOperator = 14,
              kLastService = 15;

}

TFormCliente::TFormCliente(QWidget* parent) : TThemedForm(parent), m_file(Tabela->TabCliente)
{
    setObjectName("FormCliente");
    setCaption("CADASTRO DE CLIENTES");
    setWindowTitle("Cadastro de Cliente");
    setFormSize(1000, 700);
    buildLayout();

    try {
        Edit1->setText(m_file.open());
    } catch (const DatabaseError& e) {
        message("Não foi possível ler os clientes.\r\n" + ShortReason(e));
    }
    m_binder->showCurrent();
    Edit1->setFocus();
}

TFormCliente::~TFormCliente()
{
    // A field that still has the focus is left while the child widgets are destroyed, after
    // this window's members: its birth check must not run then.
    for (int f : {kDay, kMonth})
        DBEdits[f]->disconnect(this);
    if (!m_closed)
        m_file.close();
}

void TFormCliente::buildLayout()
{
    auto* content = new QWidget(card());
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(130, 12, 24, 16);
    outer->setSpacing(8);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel("Codigo", content));
    Edit1 = new QLineEdit(content);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(10);
    Edit1->setFixedWidth(120);
    Edit1->setToolTip("Digite o Codigo  e tecle ENTER, para cadastrar cliente tecle en NOVO");
    InstallUpperCaseFilter(Edit1);
    codeRow->addWidget(Edit1);
    Button1 = new QPushButton("Procura", content);
    Button1->setObjectName("Button1");
    codeRow->addWidget(Button1);
    codeRow->addStretch(1);
    outer->addLayout(codeRow);

    auto* columns = new QHBoxLayout;
    auto* group = new QGroupBox("| Clientes |", content);
    group->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    m_binder = new DatasetBinder(m_file.dataset(), this);
    m_binder->setInvalidHandler([this](QWidget*, const QString& text) { message(text); });
    int i = 0;
    for (const FieldDef& f : kFields) {
        auto* label = new QLabel(f.label, group);
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString("DBEdit%1").arg(++i));
        edit->setMaxLength(f.maxLength);
        grid->addWidget(label, 2 * f.row, f.col, 1, f.span);
        grid->addWidget(edit, 2 * f.row + 1, f.col, 1, f.span);
        DBEdits << edit;
        m_binder->bind(edit, f.column, f.kind);
    }
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    for (QLineEdit* e : DBEdits)
        if (e != DBEdits[kEmail] && e != DBEdits[kProfessional])
            InstallUpperCaseFilter(e);
    InstallLowerCaseFilter(DBEdits[kEmail]);
    for (int ro : {kOperator, kLastService}) {
        DBEdits[ro]->setReadOnly(true);
        DBEdits[ro]->setFocusPolicy(Qt::NoFocus);
    }
    DBEdits[kState]->setMaximumWidth(60);
    columns->addWidget(group, 3);

    auto* history = new QGroupBox("| Historico do Cliente |", content);
    history->setObjectName("GroupBox2");
    auto* historyLayout = new QVBoxLayout(history);
    DBMemo1 = new QPlainTextEdit(history);
    DBMemo1->setObjectName("DBMemo1");
    historyLayout->addWidget(DBMemo1);
    m_binder->bind(DBMemo1, "MEMO");
    columns->addWidget(history, 2);
    outer->addLayout(columns, 1);

    auto* buttons = new QHBoxLayout;
    SpeedButtonColor11 = NewColorButton("Novo", "SpeedButtonColor11", content, 110);
    SpeedButtonColor12 = NewColorButton("Excluir", "SpeedButtonColor12", content, 110);
    SpeedButtonColor13 = NewColorButton("Localizar", "SpeedButtonColor13", content, 110);
    SpeedButtonColor14 = NewColorButton("Confirme Cadastro Alteração", "SpeedButtonColor14", content, 300);
    SpeedButtonColor14->setMinimumHeight(44);
    for (auto* b : {SpeedButtonColor11, SpeedButtonColor12, SpeedButtonColor13})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButtonColor14);
    outer->addLayout(buttons);
    addCardWidget(content);
    useCardColour(group);
    useCardColour(history);

    // Enter: code, "Procura", then the fields down to the e-mail, which confirms.
    QList<QWidget*> order{Edit1, Button1};
    for (int f = 0; f <= kEmail; ++f)
        order << DBEdits[f];
    InstallEnterOrder(order, SpeedButtonColor14);

    connect(SpeedButtonColor11, &QAbstractButton::clicked, this, &TFormCliente::SpeedButtonColor11Click);
    connect(SpeedButtonColor12, &QAbstractButton::clicked, this, &TFormCliente::SpeedButtonColor12Click);
    connect(SpeedButtonColor13, &QAbstractButton::clicked, this, &TFormCliente::SpeedButtonColor13Click);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormCliente::SpeedButtonColor14Click);
    connect(DBEdits[kDay], &QLineEdit::editingFinished, this,
            [this] { checkBirthPart(DBEdits[kDay], clientfile::CheckBirthDay(DBEdits[kDay]->text())); });
    connect(DBEdits[kMonth], &QLineEdit::editingFinished, this,
            [this] { checkBirthPart(DBEdits[kMonth], clientfile::CheckBirthMonth(DBEdits[kMonth]->text())); });
    Edit1->installEventFilter(this);
}

void TFormCliente::message(const QString& text)
{
    ShowMessageForm("ATENÇÃO", text, "1", "", this);
}

void TFormCliente::checkBirthPart(QLineEdit* field, const clientfile::BirthPart& checked)
{
    if (field->text() != checked.text)
        field->setText(checked.text);
    if (!checked.message.isEmpty())
        message(checked.message);
}

void TFormCliente::applyStep(const clientfile::CodeStep& step)
{
    m_binder->showCurrent();
    if (!step.message.isEmpty())
        message(step.message);
    if (step.closeWindow) {
        reject();
        return;
    }
    Edit1->setText(step.codeText);
    if (step.focus == clientfile::Focus::Name)
        DBEdits[kName]->setFocus(Qt::OtherFocusReason);
    else
        Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormCliente::Edit1Exit()
{
    applyStep(m_file.leaveCode(Edit1->text(), [this] {
        return ShowMessageForm("ATENÇÃO", clientfile::kMsgNotOnFile, "2", "", this) == "S";
    }));
}

void TFormCliente::SpeedButtonColor11Click()
{
    Edit1->clear();
    try {
        Edit1->setText(m_file.proposeNew());
    } catch (const DatabaseError& e) {
        message("Não foi possível ler os clientes.\r\n" + ShortReason(e));
    }
    m_binder->showCurrent();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormCliente::SpeedButtonColor12Click()
{
    applyStep(m_file.removeCurrent(
        [this] { return ShowMessageForm("ATENÇÃO", registry::kMsgAskDelete, "2", "1", this) == "S"; }));
}

void TFormCliente::SpeedButtonColor13Click()
{
    TFormBusca::Execute(this);
    try {
        Edit1->setText(m_file.afterSearch(Session().SelectedCode));
    } catch (const DatabaseError& e) {
        message("Não foi possível ler os clientes.\r\n" + ShortReason(e));
    }
    m_binder->showCurrent();
}

void TFormCliente::SpeedButtonColor14Click()
{
    const registry::Result r = m_file.confirm(Session().CurrentUserName);
    m_binder->showCurrent();
    if (!r.message.isEmpty())
        message(r.message);
}

bool TFormCliente::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && IsFieldLeft(event) && !m_closed)
        Edit1Exit();
    return TThemedForm::eventFilter(watched, event);
}

void TFormCliente::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        m_file.close();
    }
    TThemedForm::done(result);
}

void OpenFormCliente(QWidget* parent)
{
    TFormCliente f(parent);
    f.exec();
}
