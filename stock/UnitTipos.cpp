#include "stock/UnitTipos.h"

#include "core/data/DatasetModel.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFormTipos::TFormTipos(QWidget* parent) : TThemedForm(parent), m_editor(Tabela->TabTipos)
{
    setObjectName("FormTipos");
    setCaption("CADASTRO DE GRUPOS");
    setFormSize(640, 560);

    auto* content = new QWidget(card());
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Codigo", content), 0, 0);
    m_code = new QLineEdit(content);
    m_code->setObjectName("Edit1");
    m_code->setMaxLength(9);
    fields->addWidget(m_code, 1, 0);
    fields->addWidget(new QLabel("Nome Grupo", content), 0, 1);
    m_name = new QLineEdit(content);
    m_name->setObjectName("Edit2");
    m_name->setMaxLength(20);
    fields->addWidget(m_name, 1, 1);
    fields->setColumnStretch(1, 1);
    outer->addLayout(fields);

    auto* commands = new QHBoxLayout;
    auto* novo = NewColorButton("Novo", "SpeedButtonColor11", content, 110);
    auto* excluir = NewColorButton("Excluir", "SpeedButtonColor12", content, 110);
    auto* confirme = NewColorButton("Confirme ", "SpeedButtonColor14", content, 110);
    for (auto* b : {novo, excluir, confirme})
        commands->addWidget(b);
    commands->addStretch(1);
    outer->addLayout(commands);
    m_grid = NewReadOnlyGrid("DBGrid1", content);
    outer->addWidget(m_grid, 1);
    addCardWidget(content);

    installUpperCaseFilter(m_code);
    installUpperCaseFilter(m_name);

    groups::Fields first;
    try {
        first = m_editor.open();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os grupos.\r\n" + e.text(), "1", "", this);
    }
    m_model = new DatasetModel(m_editor.dataset(), {{"CODIGO", "CODIGO"}, {"NOME", "NOME"}}, this);
    m_grid->setModel(m_model);
    showFields(first);

    connect(novo, &QAbstractButton::clicked, this, &TFormTipos::SpeedButtonColor11Click);
    connect(excluir, &QAbstractButton::clicked, this, &TFormTipos::SpeedButtonColor12Click);
    connect(confirme, &QAbstractButton::clicked, this, &TFormTipos::SpeedButtonColor14Click);
    connect(m_grid, &QTableView::clicked, this, [this] { pickGridRow(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { pickGridRow(); });
    m_grid->installEventFilter(this);
    m_code->installEventFilter(this);
    m_name->installEventFilter(this);
    m_code->setFocus();
}

TFormTipos::~TFormTipos()
{
    m_editor.close();
}

void TFormTipos::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    FitGridColumns(m_grid, {0, 20});
}

void TFormTipos::showFields(const groups::Fields& f)
{
    m_code->setText(f.code);
    m_name->setText(f.name);
    selectGridRow();
}

void TFormTipos::selectGridRow()
{
    SelectGridRow(m_grid, m_editor.dataset().recNo());
}

void TFormTipos::pickGridRow()
{
    if (MoveToGridRow(m_grid, m_editor.dataset()))
        showFields(m_editor.pickCurrent());
}

void TFormTipos::SpeedButtonColor11Click()
{
    try {
        showFields(m_editor.proposeNew());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "", this);
        return;
    }
    m_code->setFocus();
}

void TFormTipos::SpeedButtonColor12Click()
{
    if (m_editor.dataset().recNo() < 0)
        return;
    if (ShowMessageForm("ATENÇÃO", groups::kMsgAskDelete, "2", "1", this) != "S")
        return;
    try {
        showFields(m_editor.removeCurrent());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "O grupo não foi excluído.\r\n" + e.text(), "1", "", this);
    }
}

void TFormTipos::SpeedButtonColor14Click()
{
    groups::SaveResult r;
    try {
        r = m_editor.save(m_code->text(), m_name->text());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "O grupo não foi gravado.\r\n" + e.text(), "1", "", this);
        return;
    }
    m_code->setText(r.code);
    if (r.saved)
        selectGridRow();
    if (!r.message.isEmpty())
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
}

bool TFormTipos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyRelease) {
        pickGridRow(); // any key in the list shows its row
        return false;
    }
    if (IsEnterPress(event)) {
        if (watched == m_code) {
            m_name->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == m_name) {
            SpeedButtonColor14Click();
            return true;
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormTipos(QWidget* parent)
{
    TFormTipos f(parent);
    f.exec();
}
