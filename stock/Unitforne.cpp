/*
 * Edits supplier records one at a time, keyed by the code typed in Edit1. SupplierFile holds the
 * open table and the current row. The window copies that row into the line edits (showRow) and
 * reads them back in column order (typedValues). Leaving the code field and the Novo, Excluir and
 * Localizar buttons each get code text from the file and redisplay the row; Confirme hands the
 * typed values to confirm. The event filter tracks focus so that leaving Edit1 runs Edit1Exit, and
 * it turns Enter into a move to the next field, confirming from the last one.
 */
#include "stock/Unitforne.h"

#include "core/data/UnitTabela.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitBuscaFor.h"
#include "core/ui/uMensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormForne::TFormForne(QWidget* parent) : TThemedForm(parent), m_file(Tabela->TabForne)
{
    setObjectName("FormForne");
    setCaption("CADASTRO DE FORNECEDOR");
    setFormSize(860, 480);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel("Codigo", content), 0, 0);
    Edit1 = new QLineEdit(content);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(11);
    grid->addWidget(Edit1, 1, 0);

    // Label above field, two fields a row after the code: the name, then the others.
    const std::vector<suppliers::Column>& columns = suppliers::Columns();
    // Grid cell (row, column) of each column's label; its edit goes one row below. For example,
    // {0, 1} puts the first column beside the code: label at row 0, column 1, edit at row 1,
    // column 1. The table has nine entries, so Columns() may return at most nine.
    const int cells[][2] = {{0, 1}, {2, 0}, {2, 1}, {4, 0}, {4, 1}, {6, 0}, {6, 1}, {8, 0}, {8, 1}};
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& c = columns[i];
        auto* e = new QLineEdit(content);
        e->setObjectName(QString("DBEdit%1").arg(i + 1));
        e->setMaxLength(c.length);
        installUpperCaseFilter(e);
        grid->addWidget(new QLabel(c.label, content), cells[i][0], cells[i][1]);
        grid->addWidget(e, cells[i][0] + 1, cells[i][1]);
        m_fields << e;
    }
    grid->setColumnStretch(0, 1);
    // The second grid column is given twice the stretch of the first.
    grid->setColumnStretch(1, 2);
    layout->addLayout(grid);

    auto* commands = new QHBoxLayout;
    auto* novo = NewColorButton("Novo", "SpeedButtonColor11", content, 130);
    auto* excluir = NewColorButton("Excluir", "SpeedButtonColor12", content, 130);
    auto* localizar = NewColorButton("Localizar", "SpeedButtonColor13", content, 130);
    auto* confirme = NewColorButton("Confirme ", "SpeedButtonColor14", content, 130);
    for (auto* b : {novo, excluir, localizar, confirme})
        commands->addWidget(b);
    layout->addLayout(commands);
    layout->addStretch(1);
    addCardWidget(content);

    connect(novo, &QAbstractButton::clicked, this, &TFormForne::SpeedButtonColor11Click);
    connect(excluir, &QAbstractButton::clicked, this, &TFormForne::SpeedButtonColor12Click);
    connect(localizar, &QAbstractButton::clicked, this, &TFormForne::SpeedButtonColor13Click);
    connect(confirme, &QAbstractButton::clicked, this, &TFormForne::SpeedButtonColor14Click);
    // The filter is installed on every edit so eventFilter sees their focus and key events.
    Edit1->installEventFilter(this);
    for (QLineEdit* e : m_fields)
        e->installEventFilter(this);

    try {
        // open() returns the code text of the current row for Edit1. On failure Edit1 stays as it
        // was, and showRow still runs.
        Edit1->setText(m_file.open());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os fornecedores.\r\n" + ShortReason(e), "1", "", this);
    }
    showRow();
    Edit1->setFocus();
}

TFormForne::~TFormForne()
{
    m_file.close();
}

void TFormForne::showRow()
{
    const QStringList values = m_file.currentValues();
    // Stops at the shorter of the two lists, so a row with fewer values leaves the trailing fields
    // unchanged.
    for (int i = 0; i < m_fields.size() && i < values.size(); ++i)
        m_fields[i]->setText(values[i]);
}

QStringList TFormForne::typedValues() const
{
    QStringList values;
    for (QLineEdit* e : m_fields)
        values << e->text();
    return values;
}

void TFormForne::apply(const suppliers::CodeStep& step)
{
    // The message comes first; then the code text and the file's current row are shown, and focus
    // goes to the name field or back to the code, as the step says.
    if (!step.message.isEmpty())
        ShowMessageForm("ATENÇÃO", step.message, "1", "", this);
    Edit1->setText(step.codeText);
    showRow();
    if (step.focus == suppliers::Focus::Name)
        m_fields.first()->setFocus(Qt::TabFocusReason);
    else
        Edit1->setFocus(Qt::TabFocusReason);
}

void TFormForne::Edit1Exit()
{
    // A declined creation empties the code field; the fields keep showing the current row.
    const suppliers::CodeStep step = m_file.leaveCode(Edit1->text(), [this] {
        return ShowMessageForm("ATENÇÃO", suppliers::kMsgNotOnFile, "2", "", this) == "S";
    });
    apply(step);
}

void TFormForne::SpeedButtonColor11Click()
{
    try {
        // The proposed code replaces Edit1 and is selected, so typing overwrites it.
        Edit1->setText(m_file.proposeNew());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os fornecedores.\r\n" + ShortReason(e), "1", "", this);
        return;
    }
    showRow();
    Edit1->setFocus(Qt::TabFocusReason);
    Edit1->selectAll();
}

void TFormForne::SpeedButtonColor12Click()
{
    // Removal gets the delete confirmation as a callback, and its result is applied like any other
    // code step.
    apply(m_file.removeCurrent([this] {
        return ShowMessageForm("ATENÇÃO", registry::kMsgAskDelete, "2", "1", this) == "S";
    }));
}

void TFormForne::SpeedButtonColor13Click()
{
    const QString chosen = TFormBuscaFor::Execute(this);
    try {
        // afterSearch turns the search dialog's choice into the code text to show; the row is
        // redisplayed even when the read fails.
        Edit1->setText(m_file.afterSearch(chosen));
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os fornecedores.\r\n" + ShortReason(e), "1", "", this);
    }
    showRow();
}

void TFormForne::SpeedButtonColor14Click()
{
    const registry::Result r = m_file.confirm(typedValues());
    if (!r.message.isEmpty())
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
    // A refused confirmation overwrites the typed values with the stored row.
    if (!r.ok)
        showRow();
}

bool TFormForne::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Every FocusIn on a filtered edit is recorded, so a FocusOut from Edit1 counts only when
        // Edit1 was the last one entered.
        m_entered = watched;
    } else if (event->type() == QEvent::FocusOut && watched == Edit1 && m_entered == Edit1) {
        if (IsFieldLeft(event)) {
            // Cleared before Edit1Exit, so focus changes caused by its message boxes cannot run it
            // again until Edit1 is entered anew.
            m_entered = nullptr;
            Edit1Exit();
        }
    } else if (IsEnterPress(event)) {
        if (watched == Edit1) {
            m_fields.first()->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Any edit other than Edit1 is looked up among the fields; Enter in field i moves focus to
        // field i + 1, and returning true consumes the key.
        const int i = m_fields.indexOf(static_cast<QLineEdit*>(watched));
        if (i >= 0 && i + 1 < m_fields.size()) {
            m_fields[i + 1]->setFocus(Qt::TabFocusReason);
            return true;
        }
        // With nine fields, Enter in DBEdit9 (i = 8) runs Confirme instead of moving on.
        if (i == m_fields.size() - 1) {
            SpeedButtonColor14Click();
            return true;
        }
    }
    // Any event not consumed above goes on to the base form.
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormForne(QWidget* parent)
{
    TFormForne f(parent);
    f.exec();
}
