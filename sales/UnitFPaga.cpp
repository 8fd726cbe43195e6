/*
 * Payment-methods maintenance window: code, name and one-letter flag fields, three command
 * buttons, a read-only grid over the editor's dataset and a fixed note. Every read and write goes
 * through paymethods::MethodEditor, which is bound to Tabela->TabForma. The window copies the
 * Fields the editor returns into the line edits and keeps the grid's selected row on the dataset's
 * current record. The editor is opened in the constructor before the model is built on its
 * dataset, and closed in the destructor. Leaving the code field, seen by the event filter, runs
 * the editor's leaveCode.
 */
#include "sales/UnitFPaga.h"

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
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shown line by line in the read-only memo beside the list; no code in this window reads these
// lines.
const QStringList kNote = {
    "======   Considerações: ============",
    "- Nunca mude o codigo 01 - Dinheiro, ",
    "pois o sistema reservou esse codigo para ",
    "essa forma de pagamento",
    "",
    "- BX - Marcar S para os tipos como ",
    "cartão e outras formas de pagamenos, ",
    "assim o sistema lanca um debito e um ",
    "credito ao mesmo tempo na conta do ",
    "cliente",
    "",
    "- BX - Marcar N para os casos como ",
    "conta corrente, assim o valor fica em ",
    "aberto na conta do cliente",
    "",
    "- BX - Marcar C para os Cartões Credido ",
    "ou debito (com taxas)",
    "",
    "- Cuidado ao excluir forma de ",
    "pagamento, pois se ja houver ",
    "pagamentos realizados com esse codigo, ",
    "isso poderá trazer erro nos relatorios",
    "",
    "- O codigo da forma de pagamento não ",
    "pode ultrapassar 2 digitos",
};

}

// The editor works on the shared Tabela->TabForma, so the grid and the other users of that dataset
// see the same records.
TFormFPaga::TFormFPaga(QWidget* parent) : TThemedForm(parent), m_editor(Tabela->TabForma)
{
    setObjectName("FormFPaga");
    setCaption("CADASTRO TIPO PAGAMENTOS");
    setFormSize(820, 600);

    auto* content = new QWidget(card());
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(16, 16, 16, 16);
    columns->setSpacing(16);

    auto* left = new QVBoxLayout;
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Codigo", content), 0, 0);
    m_code = new QLineEdit(content);
    m_code->setObjectName("Edit1");
    // Two digits and one letter: the name takes the rest of the row.
    m_code->setFixedWidth(56);
    fields->addWidget(m_code, 1, 0);
    fields->addWidget(new QLabel("Nome", content), 0, 1);
    m_name = new QLineEdit(content);
    m_name->setObjectName("Edit2");
    // The name is capped at 20 characters and the BX flag below at one.
    m_name->setMaxLength(20);
    fields->addWidget(m_name, 1, 1);
    fields->addWidget(new QLabel("BX", content), 0, 2);
    m_flag = new QLineEdit(content);
    m_flag->setObjectName("Edit3");
    m_flag->setMaxLength(1);
    m_flag->setFixedWidth(40);
    fields->addWidget(m_flag, 1, 2);
    fields->setColumnStretch(1, 1);
    left->addLayout(fields);

    auto* commands = new QHBoxLayout;
    auto* novo = NewColorButton("Novo", "SpeedButtonColor11", content, 110);
    auto* excluir = NewColorButton("Excluir", "SpeedButtonColor12", content, 110);
    auto* confirme = NewColorButton("Confirme ", "SpeedButtonColor14", content, 110);
    for (auto* b : {novo, excluir, confirme})
        commands->addWidget(b);
    left->addLayout(commands);

    m_grid = NewReadOnlyGrid("DBGrid1", content);
    left->addWidget(m_grid, 1);
    columns->addLayout(left, 3);

    m_note = new QPlainTextEdit(content);
    m_note->setObjectName("Memo1");
    m_note->setReadOnly(true);
    m_note->setFocusPolicy(Qt::NoFocus);
    m_note->setFrameShape(QFrame::NoFrame);
    m_note->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_note->setPlainText(kNote.join("\n"));
    useCardColour(m_note);
    columns->addWidget(m_note, 3);
    addCardWidget(content);

    // Enter moves between fields like Tab. Upper case is forced on the name and the flag, but not
    // on the code.
    enableEnterAsTab();
    installUpperCaseFilter(m_name);
    installUpperCaseFilter(m_flag);

    // If open throws, first stays default-constructed and the model is still built on the dataset,
    // so the window opens with blank fields after the message.
    paymethods::Fields first;
    try {
        first = m_editor.open();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler as formas de pagamento.\r\n" + e.text(), "1", "", this);
    }
    // Each pair maps a grid column to a dataset field: CD, NOME and BX, in that order.
    m_model = new DatasetModel(m_editor.dataset(), {{"CD", "CD"}, {"NOME", "NOME"}, {"BX", "BX"}}, this);
    m_grid->setModel(m_model);
    showFields(first);

    connect(novo, &QAbstractButton::clicked, this, &TFormFPaga::SpeedButtonColor11Click);
    connect(excluir, &QAbstractButton::clicked, this, &TFormFPaga::SpeedButtonColor12Click);
    connect(confirme, &QAbstractButton::clicked, this, &TFormFPaga::SpeedButtonColor14Click);
    // Click, double-click and keyboard row changes all lead to pickGridRow, so any way of reaching
    // a row copies it into the fields.
    connect(m_grid, &QTableView::clicked, this, [this] { pickGridRow(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { pickGridRow(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { pickGridRow(); });
    m_code->installEventFilter(this);
    m_code->setFocus();
}

TFormFPaga::~TFormFPaga()
{
    // Releases what open() acquired, whether or not open succeeded.
    m_editor.close();
}

void TFormFPaga::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    // The column fit runs when the window is shown, not in the constructor.
    FitGridColumns(m_grid, {0, 20, 1});
}

void TFormFPaga::showFields(const paymethods::Fields& f)
{
    m_code->setText(f.code);
    m_name->setText(f.name);
    m_flag->setText(f.flag);
    // The grid is re-selected only when its row differs from recNo(). Otherwise selecting would
    // emit currentRowChanged, call pickGridRow and come back here again.
    const int row = m_editor.dataset().recNo();
    if (m_grid->currentIndex().row() != row)
        SelectGridRow(m_grid, row);
}

// Every click and key in the list copies its current row into the fields.
void TFormFPaga::pickGridRow()
{
    // The fields are replaced only when the dataset could be moved to the grid's current row;
    // pickCurrent then supplies that record's values.
    if (MoveToGridRow(m_grid, m_editor.dataset()))
        showFields(m_editor.pickCurrent());
}

void TFormFPaga::SpeedButtonColor11Click()
{
    paymethods::Fields f;
    try {
        // The current BX text is passed to the proposal. Only the fields are filled; the code is
        // then selected so it can be typed over.
        f = m_editor.proposeNew(m_flag->text());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "", this);
        return;
    }
    m_code->setText(f.code);
    m_name->setText(f.name);
    m_flag->setText(f.flag);
    m_code->setFocus();
    m_code->selectAll();
}

void TFormFPaga::SpeedButtonColor12Click()
{
    // A negative recNo means there is no current record, so there is nothing to delete.
    if (m_editor.dataset().recNo() < 0)
        return;
    // Deletion goes ahead only when the confirmation returns "S"; any other answer leaves the
    // record.
    if (ShowMessageForm("ATENÇÃO", paymethods::kMsgAskDelete, "2", "1", this) != "S")
        return;
    try {
        // removeCurrent returns the fields of the record that becomes current, and showFields
        // moves the grid selection to it.
        showFields(m_editor.removeCurrent());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "A forma de pagamento não foi excluída.\r\n" + e.text(), "1", "", this);
    }
}

void TFormFPaga::SpeedButtonColor14Click()
{
    paymethods::SaveResult r;
    try {
        r = m_editor.save(m_code->text(), m_name->text(), m_flag->text());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "A forma de pagamento não foi gravada.\r\n" + e.text(), "1", "", this);
        return;
    }
    // The code field takes the editor's returned code even when nothing was saved. The grid
    // follows the record only on a save, and any message is shown in both cases.
    m_code->setText(r.code);
    if (r.saved)
        SelectGridRow(m_grid, m_editor.dataset().recNo());
    if (!r.message.isEmpty())
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
}

void TFormFPaga::Edit1Exit()
{
    try {
        // Whatever leaveCode returns replaces all three fields and may move the grid selection.
        showFields(m_editor.leaveCode(m_code->text()));
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "", this);
    }
}

bool TFormFPaga::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches the code field for being left, and never consumes the event.
    if (watched == m_code && IsFieldLeft(event))
        Edit1Exit();
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormFPaga(QWidget* parent)
{
    // The form lives on the stack: exec blocks until it closes, and the destructor then closes the
    // editor.
    TFormFPaga f(parent);
    f.exec();
}
