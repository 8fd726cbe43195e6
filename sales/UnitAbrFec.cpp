/*
 * Runs the window that opens, closes and reopens the cash register, delegating every decision and
 * database write to the cash:: functions and only showing their outcome. The constructor builds
 * all entry widgets disabled, then reads the register state once and shows it through showState.
 * "Abrir Novo Caixa" enables the date and float fields and their confirm; that confirm calls
 * cash::OpenNew and closes the window only when the outcome is Opened. Reopening is a two-step
 * path: "Reabrir &Caixa" arms m_reopenArmed and enables the number field, and leaving the field,
 * Enter or the confirm button then run reopen once. The event filter moves focus on Enter and
 * passes each typed float character through cash::FilterFloatKey.
 */
#include "sales/UnitAbrFec.h"

#include "core/ui/NumberField.h"
#include "core/text/Dates.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/CashRegister.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An empty name leaves the object name unset, so the value labels can be created with an empty
// text and an empty name.
QLabel* label(const QString& text, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

}

// The date, float, opening confirm, reopen number and reopen confirm all start disabled and are
// enabled only by their command buttons, so each opening or reopening takes two clicks.
TFormAbrFec::TFormAbrFec(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormAbrFec");
    setCaption("ABERTURA DE CAIXA");
    setWindowTitle("Abertura e Fechamento do Movimento do Caixa");
    setFormSize(620, 520);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);

    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);
    auto* stateGrid = new QGridLayout;
    stateGrid->addWidget(label("Estado do Caixa", "Label1", content), 0, 0);
    m_state = label({}, "LabelEstado", content);
    m_state->setFont(big);
    stateGrid->addWidget(m_state, 0, 1);
    stateGrid->addWidget(label("Movimento de Caixa N.", "Label2", content), 1, 0);
    m_number = label({}, "LabelNumero", content);
    m_number->setFont(big);
    stateGrid->addWidget(m_number, 1, 1);
    layout->addLayout(stateGrid);

    auto* commands = new QHBoxLayout;
    m_openNew = NewColorButton("Abrir Novo Caixa", "SpeedButtonColor11", content, 150);
    m_close = NewColorButton("Fechar  Caixa", "SpeedButtonColor12", content, 150);
    commands->addWidget(m_openNew);
    commands->addWidget(m_close);
    layout->addLayout(commands);

    auto* opening = new QGroupBox("| Abertura do caixa |", content);
    opening->setObjectName("GroupBox1");
    auto* og = new QGridLayout(opening);
    og->addWidget(label("Data", "Label3", opening), 0, 0);
    m_date = new QLineEdit(opening);
    m_date->setObjectName("MaskEdit1");
    SetDateMask(m_date);
    m_date->setEnabled(false);
    og->addWidget(m_date, 0, 1);
    og->addWidget(label("Valor abertura do caixa", "Label4", opening), 1, 0);
    m_float = new QLineEdit("0", opening);
    m_float->setObjectName("Edit3");
    // Besides being marked as an amount, each key typed here is also filtered in eventFilter.
    MarkNumberField(m_float, NumberKind::Amount);
    m_float->setEnabled(false);
    og->addWidget(m_float, 1, 1);
    m_openConfirm = NewColorButton("Confirme ", "SpeedButtonColor14", opening, 150);
    m_openConfirm->setEnabled(false);
    // The opening confirm spans both rows, beside the date and the float.
    og->addWidget(m_openConfirm, 0, 2, 2, 1);
    layout->addWidget(opening);

    auto* reopening = new QGroupBox(content);
    reopening->setObjectName("GroupBox2");
    auto* rg = new QGridLayout(reopening);
    m_reopenButton = new QPushButton("Reabrir &Caixa", reopening);
    m_reopenButton->setObjectName("BitBtn5");
    rg->addWidget(m_reopenButton, 0, 0);
    rg->addWidget(label("Reabrir Caixa de numero", "Label5", reopening), 0, 1);
    m_reopenNumber = new QLineEdit("0", reopening);
    m_reopenNumber->setObjectName("Edit4");
    m_reopenNumber->setEnabled(false);
    rg->addWidget(m_reopenNumber, 0, 2);
    rg->addWidget(label("somente para", "Label6", reopening), 1, 1);
    rg->addWidget(label("lanc. Cx ja Fechado", "Label7", reopening), 2, 1);
    m_reopenConfirm = NewColorButton("Confirme", "SpeedButtonColor13", reopening, 150);
    m_reopenConfirm->setEnabled(false);
    rg->addWidget(m_reopenConfirm, 1, 2, 2, 1);
    layout->addWidget(reopening);
    layout->addStretch(1);
    addCardWidget(content);

    connect(m_openNew, &QAbstractButton::clicked, this, &TFormAbrFec::SpeedButtonColor11Click);
    connect(m_close, &QAbstractButton::clicked, this, &TFormAbrFec::SpeedButtonColor12Click);
    connect(m_reopenButton, &QAbstractButton::clicked, this, &TFormAbrFec::BitBtn5Click);
    connect(m_reopenConfirm, &QAbstractButton::clicked, this, &TFormAbrFec::SpeedButtonColor13Click);
    connect(m_openConfirm, &QAbstractButton::clicked, this, &TFormAbrFec::SpeedButtonColor14Click);
    // This window's eventFilter handles Enter and the focus and key events of these three fields.
    m_date->installEventFilter(this);
    m_float->installEventFilter(this);
    m_reopenNumber->installEventFilter(this);

    try {
        // A DatabaseError here is caught below and leaves the unread caption with an empty number.
        showState(cash::ReadState().openNumber);
    } catch (const DatabaseError& e) {
        // Not read is not closed: no state is shown.
        m_state->setText(cash::kStateUnread);
        m_number->clear();
        showMessage("Não foi possível ler o controle do caixa.\r\n" + e.text());
    }
}

// Returns whatever the label shows now, including the unread caption when the state could not be
// read.
QString TFormAbrFec::stateText() const
{
    return m_state->text();
}

QString TFormAbrFec::numberText() const
{
    return m_number->text();
}

// Both captions come from the same number; showState(0) is used to show the register as closed
// after Close.
void TFormAbrFec::showState(int openNumber)
{
    m_state->setText(cash::StateCaption(openNumber));
    m_number->setText(cash::NumberCaption(openNumber));
}

void TFormAbrFec::showMessage(const QString& text)
{
    ShowMessageForm("ATENÇÃO", text, "1", "", this);
}

// Fills today's date with the cursor at the start so it can be typed over, and touches no
// database.
void TFormAbrFec::SpeedButtonColor11Click()
{
    m_date->setEnabled(true);
    m_float->setEnabled(true);
    m_openConfirm->setEnabled(true);
    m_date->setText(FormatDate(QDate::currentDate()));
    m_date->setFocus();
    m_date->setCursorPosition(0);
}

void TFormAbrFec::SpeedButtonColor14Click()
{
    // Needed because Enter in the float field calls this directly; before "Abrir Novo Caixa" the
    // confirm is disabled and nothing is sent.
    if (!m_openConfirm->isEnabled())
        return;
    cash::Result r;
    try {
        // OpenNew receives the raw field texts and does the checking; after a DatabaseError the
        // fields stay enabled so the user can retry.
        r = cash::OpenNew(m_date->text(), m_float->text());
    } catch (const DatabaseError& e) {
        showMessage("O caixa não foi aberto.\r\n" + e.text());
        return;
    }
    // On invalid input the fields stay enabled, focus goes back to the date, and the shown state
    // is left unchanged.
    if (r.outcome == cash::Outcome::InvalidInput) {
        showMessage(r.message);
        m_date->setFocus();
        return;
    }
    // Every outcome past the input check shows the number OpenNew returned, so a refusal still
    // updates the captions.
    showState(r.number);
    if (r.outcome != cash::Outcome::Opened) {
        showMessage(r.message);
        return;
    }
    // Only a successful opening locks the entry fields and ends the window with accept after the
    // message.
    m_float->setEnabled(false);
    m_date->setEnabled(false);
    m_openConfirm->setEnabled(false);
    showMessage(r.message);
    accept();
}

void TFormAbrFec::SpeedButtonColor12Click()
{
    cash::Result r;
    try {
        r = cash::Close();
    } catch (const DatabaseError& e) {
        showMessage("O caixa não foi fechado.\r\n" + e.text());
        return;
    }
    // Any outcome other than Closed keeps the shown state and only reports r.message.
    if (r.outcome == cash::Outcome::Closed)
        showState(0);
    showMessage(r.message);
}

void TFormAbrFec::BitBtn5Click()
{
    // The flag lets reopen run once per click of this button, because leaving the field, Enter and
    // the confirm button can all reach reopen.
    m_reopenArmed = true;
    m_reopenNumber->setEnabled(true);
    m_reopenNumber->setFocus();
    m_reopenNumber->selectAll();
}

// The button brings the typed number into effect at once, as leaving the field does.
void TFormAbrFec::SpeedButtonColor13Click()
{
    // The confirm is enabled only after the number field has received focus following "Reabrir
    // &Caixa".
    if (m_reopenConfirm->isEnabled())
        reopen();
}

void TFormAbrFec::reopen()
{
    // A second call in the same visit, such as a FocusOut arriving after Enter already ran it,
    // finds the flag cleared and returns.
    if (!m_reopenArmed)
        return;
    m_reopenArmed = false;
    // Disarming and disabling happen before the database call, so after any outcome, including an
    // exception, another reopen needs "Reabrir &Caixa" again.
    m_reopenConfirm->setEnabled(false);
    cash::Result r;
    try {
        r = cash::Reopen(m_reopenNumber->text());
    } catch (const DatabaseError& e) {
        m_reopenNumber->setEnabled(false);
        showMessage("O caixa não foi reaberto.\r\n" + e.text());
        return;
    }
    // The captions change only when the register ends up open; other outcomes leave them as they
    // were.
    if (r.outcome == cash::Outcome::Reopened || r.outcome == cash::Outcome::AlreadyOpen)
        showState(r.number);
    m_reopenNumber->setEnabled(false);
    // An empty result message shows no window.
    if (!r.message.isEmpty())
        showMessage(r.message);
}

bool TFormAbrFec::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_reopenNumber) {
        // FocusIn enables the confirm only while the field is enabled, that is, after
        // BitBtn5Click.
        if (event->type() == QEvent::FocusIn && m_reopenNumber->isEnabled())
            m_reopenConfirm->setEnabled(true);
        if (event->type() == QEvent::FocusOut) {
            // Only a real move of the focus leaves the field; a message window popping up
            // over this one does not.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // For example, the message window from showMessage takes focus with
            // ActiveWindowFocusReason, so it does not run reopen a second time.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                reopen();
        }
        // Enter is consumed and goes through SpeedButtonColor13Click, so the check on the enabled
        // confirm still applies.
        if (IsEnterPress(event)) {
            SpeedButtonColor13Click();
            return true;
        }
    }
    // Enter in the date moves to the float with its text selected, so the next keys replace it.
    if (watched == m_date && IsEnterPress(event)) {
        m_float->setFocus();
        m_float->selectAll();
        return true;
    }
    if (watched == m_float && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key)) {
            SpeedButtonColor14Click();
            return true;
        }
        const QString typed = key->text();
        // Only a single typed character without Ctrl or Alt is filtered; navigation keys and
        // shortcuts pass through unchanged.
        if (typed.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The filter sees the current text and the key and returns the text to keep, an error,
            // and the key to insert.
            const cash::FloatKey k = cash::FilterFloatKey(m_float->text(), typed[0]);
            // Any rewritten text is applied before the key is handled.
            if (k.text != m_float->text())
                m_float->setText(k.text);
            // An error shows its message and the key is dropped.
            if (!k.error.isEmpty()) {
                showMessage(k.error);
                return true;
            }
            // When the filter returns a different character, that character is inserted at the
            // cursor and the typed one is dropped; an unchanged key goes on to normal editing.
            if (k.key != typed[0]) {
                m_float->insert(QString(k.key));
                return true;
            }
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormAbrFec(QWidget* parent)
{
    // The window lives on the stack, so it is destroyed when exec returns.
    TFormAbrFec f(parent);
    f.exec();
}
