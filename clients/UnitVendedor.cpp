#include "clients/UnitVendedor.h"

#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/DatasetBinder.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitBuscaVerd.h"
#include "core/ui/uMensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

struct FieldDef {
    const char* label;
    const char* column;
    int maxLength;
    DatasetBinder::Kind kind;
    int row, col, span;
};

using K = DatasetBinder::Kind;
const FieldDef kFields[] = {
    {"Profissional", "NOME", 30, K::Text, 0, 0, 4},
    {"Endereço", "ENDERECO", 30, K::Text, 1, 0, 4},
    {"Cidade", "CIDADE", 20, K::Text, 2, 0, 2},
    {"Estado", "ESTADO", 2, K::Text, 2, 2, 1},
    {"CEP", "CEP", 10, K::Text, 2, 3, 1},
    {"CPF", "CNPJ", 20, K::Text, 3, 0, 2},
    {"RG", "ESTADUAL", 20, K::Text, 3, 2, 2},
    {"Telefone", "FONE", 14, K::Text, 4, 0, 2},
    {"Data da admissão", "ADMISSAO", 10, K::Date, 4, 2, 1},
    {"Salario", "SALARIO", 16, K::Amount, 4, 3, 1},
    {"Total Materiais", "ALUGUEL", 16, K::Amount, 0, 0, 1},  // placed beside the memo
};
constexpr int kName = 0, kState = 3, kMaterialsTotal = 10;

}

TFormVendedor::TFormVendedor(QWidget* parent) : TThemedForm(parent), m_prof(Tabela->TabVendedor)
{
    setObjectName("FormVendedor");
    setCaption("Cadastro de Atendentes");
    setWindowTitle(".: Cadastro de atendentes/profissionais :.");
    setFormSize(960, 700);
    buildLayout();
    try {
        Edit1->setText(m_prof.open());
    } catch (const DatabaseError& e) {
        message("Não foi possível ler os profissionais.\r\n" + ShortReason(e));
    }
    m_binder->showCurrent();
    Edit1->setFocus();
}

TFormVendedor::~TFormVendedor()
{
    if (!m_closed)
        m_prof.close();
}

void TFormVendedor::buildLayout()
{
    auto* content = new QWidget(card());
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(130, 12, 24, 16);
    outer->setSpacing(8);

    auto* top = new QHBoxLayout;
    SpeedButtonColor11 = NewColorButton("Novo", "SpeedButtonColor11", content, 110);
    SpeedButtonColor15 = NewColorButton("Alterar", "SpeedButtonColor15", content, 110);
    SpeedButtonColor12 = NewColorButton("Excluir", "SpeedButtonColor12", content, 110);
    SpeedButtonColor13 = NewColorButton("Localizar", "SpeedButtonColor13", content, 110);
    for (auto* b : {SpeedButtonColor11, SpeedButtonColor15, SpeedButtonColor12, SpeedButtonColor13})
        top->addWidget(b);
    top->addStretch(1);
    outer->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel("Codigo", content), 0, 0);
    Edit1 = new QLineEdit(content);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(10);
    InstallUpperCaseFilter(Edit1);
    grid->addWidget(Edit1, 1, 0);
    m_binder = new DatasetBinder(m_prof.dataset(), this);
    m_binder->setInvalidHandler([this](QWidget*, const QString& text) { message(text); });
    int i = 0;
    for (const FieldDef& f : kFields) {
        auto* edit = new QLineEdit(content);
        edit->setObjectName(QString("DBEdit%1").arg(++i));
        edit->setMaxLength(f.maxLength);
        DBEdits << edit;
        m_binder->bind(edit, f.column, f.kind);
        if (i - 1 == kMaterialsTotal)
            continue;
        grid->addWidget(new QLabel(f.label, content), 2 * f.row + 2, f.col, 1, f.span);
        grid->addWidget(edit, 2 * f.row + 3, f.col, 1, f.span);
        if (f.kind == K::Text)
            InstallUpperCaseFilter(edit);
    }
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    DBEdits[kState]->setMaximumWidth(60);
    outer->addLayout(grid);

    outer->addWidget(new QLabel("Listar os materias alugados/sobre a responsabilidade do atendente", content));
    auto* materials = new QHBoxLayout;
    DBMemo1 = new QPlainTextEdit(content);
    DBMemo1->setObjectName("DBMemo1");
    m_binder->bind(DBMemo1, "MATERIAIS");
    materials->addWidget(DBMemo1, 3);
    auto* totalBox = new QVBoxLayout;
    totalBox->addWidget(new QLabel("Informar o valor a descontar do atendente no fechamento do periodo", content));
    totalBox->addWidget(new QLabel("referente aos materiais  e ou espaço alugados  a ele.", content));
    totalBox->addWidget(new QLabel("Total Materiais", content));
    totalBox->addWidget(DBEdits[kMaterialsTotal]);
    totalBox->addStretch(1);
    materials->addLayout(totalBox, 2);
    outer->addLayout(materials, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    SpeedButtonColor14 = NewColorButton("Confirme ", "SpeedButtonColor14", content, 200);
    SpeedButtonColor14->setMinimumHeight(44);
    bottom->addWidget(SpeedButtonColor14);
    outer->addLayout(bottom);
    addCardWidget(content);

    // Enter: code, the fields in their order, the materials and their total, which confirms.
    QList<QWidget*> order{Edit1};
    for (int f = 0; f < kMaterialsTotal; ++f)
        order << DBEdits[f];
    order << DBMemo1 << DBEdits[kMaterialsTotal];
    InstallEnterOrder(order, SpeedButtonColor14);

    connect(SpeedButtonColor11, &QAbstractButton::clicked, this, &TFormVendedor::SpeedButtonColor11Click);
    connect(SpeedButtonColor15, &QAbstractButton::clicked, this, &TFormVendedor::SpeedButtonColor15Click);
    connect(SpeedButtonColor12, &QAbstractButton::clicked, this, &TFormVendedor::SpeedButtonColor12Click);
    connect(SpeedButtonColor13, &QAbstractButton::clicked, this, &TFormVendedor::SpeedButtonColor13Click);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormVendedor::SpeedButtonColor14Click);
    Edit1->installEventFilter(this);
}

void TFormVendedor::message(const QString& text)
{
    ShowMessageForm("ATENÇÃO", text, "1", "", this);
}

void TFormVendedor::applyStep(const professionals::Step& step)
{
    m_binder->showCurrent();
    if (!step.message.isEmpty())
        message(step.message);
    if (step.closeWindow) {
        reject();
        return;
    }
    if (step.codeText)
        Edit1->setText(*step.codeText);
    if (step.focus == professionals::Focus::Name)
        DBEdits[kName]->setFocus(Qt::OtherFocusReason);
    else if (step.focus == professionals::Focus::Code)
        Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormVendedor::Edit1Exit()
{
    applyStep(m_prof.leaveCode(Edit1->text(), [this] {
        return ShowMessageForm("ATENÇÃO", professionals::kMsgNotOnFile, "2", "", this) == "S";
    }));
}

void TFormVendedor::SpeedButtonColor11Click()
{
    Edit1->clear();
    try {
        applyStep(m_prof.proposeNew());
    } catch (const DatabaseError& e) {
        message("Não foi possível ler os profissionais.\r\n" + ShortReason(e));
    }
}

void TFormVendedor::SpeedButtonColor15Click()
{
    DBEdits[kName]->setFocus(Qt::OtherFocusReason);
}

void TFormVendedor::SpeedButtonColor12Click()
{
    applyStep(m_prof.removeCurrent(
        [this] { return ShowMessageForm("ATENÇÃO", registry::kMsgAskDelete, "2", "1", this) == "S"; }));
}

void TFormVendedor::SpeedButtonColor13Click()
{
    TFormBuscaVend::Execute(this);
    try {
        applyStep(m_prof.afterSearch(Session().SelectedCode));
    } catch (const DatabaseError& e) {
        message("Não foi possível ler os profissionais.\r\n" + ShortReason(e));
    }
}

void TFormVendedor::SpeedButtonColor14Click()
{
    applyStep(m_prof.confirm());
}

bool TFormVendedor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && IsFieldLeft(event) && !m_closed)
        Edit1Exit();
    return TThemedForm::eventFilter(watched, event);
}

void TFormVendedor::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        Session().SelectedCode = m_prof.close();
    }
    TThemedForm::done(result);
}

void OpenFormVendedor(QWidget* parent)
{
    TFormVendedor f(parent);
    f.exec();
}
