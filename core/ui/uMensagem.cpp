#include "core/ui/uMensagem.h"

#include "core/ui/MessagePlacement.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiColors.h"
#include "core/ui/UiFonts.h"
#include "core/report/ReportOutput.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <memory>

namespace {

constexpr int kClientWidth = 492;
constexpr int kLineHeight = 19;
constexpr int kHeightBase = 223;
constexpr int kTextWidth = 411;
// The alert title band; also the built-in one, kept when there is no main window (and so
// no scheme) yet, with the preset body and card.
constexpr TColor kAlertTop = 0x000030B0;

MessageAnswerer& Answerer()
{
    static MessageAnswerer a;
    return a;
}

// Answers through the test hook when one is set.
bool Answered(const MessageCall& call, QString* answer)
{
    if (!Answerer())
        return false;
    // A copy: the answerer may replace itself while answering.
    const MessageAnswerer a = Answerer();
    *answer = a(call);
    return true;
}

QWidget* DefaultParent(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// The platform's message box, placed as the program's messages are: its size is known only
// once its own show handling has laid it out, which is still before the window appears.
class PlacedMessageBox : public QMessageBox {
public:
    PlacedMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* asking)
        : QMessageBox(icon, title, text, buttons, asking)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            PlaceMessage(this, parentWidget());
    }
};

int ExecPlatformBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton, QWidget* asking)
{
    PlacedMessageBox box(icon, title, text, buttons, asking);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

}

// ---- answerer ------------------------------------------------------------------------------

MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer)
{
    MessageAnswerer previous = std::move(Answerer());
    Answerer() = std::move(answerer);
    return previous;
}

ScopedMessageAnswerer::ScopedMessageAnswerer(MessageAnswerer answerer) : m_answerer(std::move(answerer))
{
    m_previous = SetMessageAnswerer([this](const MessageCall& call) {
        m_calls << call;
        return m_answerer ? m_answerer(call) : call.text;
    });
}

ScopedMessageAnswerer::ScopedMessageAnswerer(QStringList answers)
    : ScopedMessageAnswerer(MessageAnswerer([answers, next = qsizetype(0)](const MessageCall& call) mutable {
          return next < answers.size() ? answers[next++] : call.text;
      }))
{
}

ScopedMessageAnswerer::~ScopedMessageAnswerer()
{
    SetMessageAnswerer(std::move(m_previous));
}

QStringList ScopedMessageAnswerer::texts() const
{
    QStringList out;
    for (const MessageCall& c : m_calls)
        out << c.text;
    return out;
}

// ---- ShowMessageForm and the platform boxes -------------------------------------------------

QString ShowMessageForm(const QString& title, const QString& text, const QString& mode, const QString& style,
                        QWidget* parent, EnterAnswers enter)
{
    QString answer;
    if (Answered({MessageCall::Kind::Form, title, text, mode, style, enter}, &answer))
        return answer;
    QWidget* asking = DefaultParent(parent);
    TFormMensagem form(title, text, mode, style, asking, enter);
    PlaceMessage(&form, asking);
    form.exec();
    return form.answer();
}

void ShowPlatformMessage(const QString& text, QWidget* parent)
{
    QString ignored;
    if (Answered({MessageCall::Kind::PlatformInfo, QApplication::applicationDisplayName(), text, {}, {}}, &ignored))
        return;
    ExecPlatformBox(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QMessageBox::Ok, DefaultParent(parent));
}

void ShowPlatformWarning(const QString& text, QWidget* parent)
{
    QString ignored;
    if (Answered({MessageCall::Kind::PlatformWarning, "Aviso", text, {}, {}}, &ignored))
        return;
    ExecPlatformBox(QMessageBox::Warning, "Aviso", text, QMessageBox::Ok, QMessageBox::Ok, DefaultParent(parent));
}

bool AskPlatformQuestion(const QString& title, const QString& text, bool defaultYes, QWidget* parent)
{
    QString answer;
    if (Answered({MessageCall::Kind::PlatformQuestion, title, text, {}, {}}, &answer))
        return answer == "S";
    return ExecPlatformBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                           defaultYes ? QMessageBox::Yes : QMessageBox::No, DefaultParent(parent)) == QMessageBox::Yes;
}

// ---- the window -------------------------------------------------------------------------------

TFormMensagem::TFormMensagem(const QString& title, const QString& text, const QString& mode,
                             const QString& style, QWidget* parent, EnterAnswers enter)
    : TThemedForm(parent), m_text(text), m_mode(mode), m_style(style), m_enter(enter), m_answer(text)
{
    setObjectName("FormMensagem");
    setCloseButtonVisible(false);
    // A one-pixel border instead of rounded window corners; the card is still rounded.
    setRoundedWindow(false);
    layout()->setContentsMargins(1, 1, 1, 1);
    setCaption(title.trimmed().toUpper());

    SetPanelColor(titleBand(), ToQColor(kAlertTop));
    SetPanelColor(body(), ToQColor(kPresetBody));
    SetPanelColor(card(), ToQColor(kPresetCard));

    m_memo = new QTextEdit(card());
    m_memo->setObjectName("MemoTexto");
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setFocusPolicy(Qt::NoFocus);
    m_memo->setTextInteractionFlags(Qt::NoTextInteraction);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setLineWrapMode(QTextEdit::WidgetWidth);
    m_memo->setFont(PixelFont("Tahoma", 16, false));
    m_memo->document()->setDocumentMargin(0);
    SetPanelColor(m_memo, ToQColor(kPresetCard));
    useCardColour(m_memo);

    m_left = new TSpeedButtonColor1(card());
    m_left->setObjectName("SpeedButtonLeft");
    m_right = new TSpeedButtonColor1(card());
    m_right->setObjectName("SpeedButtonRight");
    for (auto* b : {m_left, m_right}) {
        b->setFont(PixelFont("Arial", 19, true));
        b->resize(167, 44);
    }
    if (mode == "1") {
        m_right->setText("Ok");
        m_left->hide();
    } else {
        m_left->setText("Não");
        m_right->setText("Sim");
    }
    // Answered from the keyboard too: the buttons take the focus, the right one first, so
    // Enter answers it as always (the left one first where Enter answers "Não"); Tab or the
    // arrow keys move to the other one, and Enter or Space then answers the one with the focus.
    for (auto* b : {m_left, m_right})
        b->setFocusPolicy(Qt::StrongFocus);
    (enterAnswersNo() ? m_left : m_right)->setFocus();
    connect(m_right, &QAbstractButton::clicked, this, [this] {
        m_answer = "S";
        accept();
    });
    connect(m_left, &QAbstractButton::clicked, this, [this] {
        m_answer = "N";
        accept();
    });

    layoutForText();
}

void TFormMensagem::layoutForText()
{
    QString text = m_text;
    text.replace("\r\n", "\n").replace('\r', '\n');
    m_memo->clear();
    m_memo->setPlainText(text);
    QTextCursor all(m_memo->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(centred);

    // Counted on a copy laid out at the area's width: the area itself takes its width only
    // when it is shown.
    std::unique_ptr<QTextDocument> doc(m_memo->document()->clone());
    doc->setDefaultFont(m_memo->font());
    doc->setDocumentMargin(0);
    doc->setTextWidth(kTextWidth);
    doc->documentLayout()->documentSize(); // lays the text out
    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    m_lines = std::max(1, lines);

    const int height = m_lines * kLineHeight + kHeightBase;
    setFormSize(kClientWidth + 2, height);
    // Card: the window less its border, the title band and the body's border.
    const int cardHeight = height - 2 - 57 - 60;
    m_memo->setGeometry(8, 14, kTextWidth, m_lines * kLineHeight);
    // The buttons keep their distance from the card's bottom as the text grows.
    m_left->move(8, cardHeight - 57);
    m_right->move(256, cardHeight - 57);
}

void TFormMensagem::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    if (event->spontaneous())
        return;
    const QString style = m_style.toUpper();
    if (style == "ALERTA" || style == "1")
        SetPanelColor(titleBand(), ToQColor(kAlertTop));
}

void TFormMensagem::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        const bool no = m_left->hasFocus() || (enterAnswersNo() && !m_right->hasFocus());
        (m_left->isVisible() && no ? m_left : m_right)->click();
        return;
    }
    TThemedForm::keyPressEvent(event);
}

void TFormMensagem::paintEvent(QPaintEvent* event)
{
    TThemedForm::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- the report layer's messages ----------------------------------------------------------------

namespace {
// The report preview (core/report, below this layer) tells its print messages in this window
// too; it is handed over as soon as the window is part of the program.
const bool kReportMessages = [] {
    report::SetReportMessageWindow(
        [](const QString& text, QWidget* parent) { ShowMessageForm(QStringLiteral("ATENÇÃO"), text, "1", "", parent); });
    return true;
}();
}
