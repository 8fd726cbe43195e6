#pragma once
#include "core/ui/ThemedForm.h"

#include <QList>
#include <QStringList>
#include <functional>

class TSpeedButtonColor1;
class QTextEdit;

// The message window through which the program tells and asks the user things.
//
//   ShowMessageForm("ATENÇÃO", "Cliente gravado.", "1", "");        // informs: "Ok"
//   if (ShowMessageForm("ATENÇÃO", "Deseja Excluir Este Registro ?", "2", "1") == "S") ...
//
// mode "1": one button "Ok"; any other mode: "Não" (left) and "Sim" (right).
// style "ALERTA" or "1" (any case): orange-red title band; anything else the scheme's.
// Answer: "S" for Ok/Sim or Enter anywhere in the window, "N" for Não, and the text itself
// when the window is closed any other way. Callers test for "S". Lines of the text are
// separated by "\r\n" (or "\n"); long lines wrap.
// A question whose "Sim" cannot be undone may let Enter answer "Não" (EnterAnswers::No):
// "Não" then takes the focus first.
// The window opens centred over the main window, or over `parent` (the window that asks)
// where there is none (core/ui/MessagePlacement.h); so do the platform boxes below.
enum class EnterAnswers { Yes, No };
QString ShowMessageForm(const QString& title, const QString& text, const QString& mode,
                        const QString& style, QWidget* parent = nullptr, EnterAnswers enter = EnterAnswers::Yes);

// The few windows that use the platform's own message boxes (QMessageBox):
// an information box with "OK"; a warning box with "OK"; a Yes/No question (true for
// Yes) whose default button is No unless defaultYes.
void ShowPlatformMessage(const QString& text, QWidget* parent = nullptr);
void ShowPlatformWarning(const QString& text, QWidget* parent = nullptr);
bool AskPlatformQuestion(const QString& title, const QString& text, bool defaultYes = false,
                         QWidget* parent = nullptr);

// ---- Test hook --------------------------------------------------------------------------
// While a message answerer is set, ShowMessageForm and the platform boxes show nothing:
// each call is recorded and the answerer's return value is the answer ("S", "N" or, for
// a window closed without a button, the text). For the platform boxes "S" means Yes and
// the answer of an information or warning box is ignored.
//
//   ScopedMessageAnswerer answers({"S"});       // first call "S", later calls closed
//   QTest::mouseClick(excluir, Qt::LeftButton);
//   ASSERT_EQ(answers.calls().size(), 1);
//   EXPECT_EQ(answers.calls()[0].text, "Deseja Excluir Este Registro ?");
struct MessageCall {
    enum class Kind { Form, PlatformInfo, PlatformWarning, PlatformQuestion };
    Kind kind = Kind::Form;
    QString title, text, mode, style;
    EnterAnswers enter = EnterAnswers::Yes;
};
using MessageAnswerer = std::function<QString(const MessageCall&)>;

// Sets (or, with an empty function, removes) the answerer; returns the previous one.
MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer);

// Installs an answerer for its lifetime and records every call; restores the previous
// answerer when it ends.
class ScopedMessageAnswerer {
public:
    // Answers with the function.
    explicit ScopedMessageAnswerer(MessageAnswerer answerer);
    // Answers with the listed answers in turn; once they run out, each further call
    // answers as a window closed without a button (its text).
    explicit ScopedMessageAnswerer(QStringList answers = {});
    ~ScopedMessageAnswerer();
    ScopedMessageAnswerer(const ScopedMessageAnswerer&) = delete;
    ScopedMessageAnswerer& operator=(const ScopedMessageAnswerer&) = delete;

    const QList<MessageCall>& calls() const { return m_calls; }
    // The texts of the recorded calls, in order.
    QStringList texts() const;
    void clear() { m_calls.clear(); }

private:
    QList<MessageCall> m_calls;
    MessageAnswerer m_answerer;
    MessageAnswerer m_previous;
};

// ---- The window itself ------------------------------------------------------------------
// Built by ShowMessageForm; tests may build it directly, show() it and read answer().
// Parts: the title band "PanelTop", the text area "MemoTexto", the buttons
// "SpeedButtonLeft" ("Não") and "SpeedButtonRight" ("Ok" / "Sim").
class TFormMensagem : public TThemedForm {
    Q_OBJECT
public:
    TFormMensagem(const QString& title, const QString& text, const QString& mode,
                  const QString& style, QWidget* parent = nullptr, EnterAnswers enter = EnterAnswers::Yes);

    // The text itself until a button (or Enter) answers "S" or "N".
    QString answer() const { return m_answer; }
    // Lines the text area shows (at least 1).
    int lineCount() const { return m_lines; }

    QTextEdit* textArea() const { return m_memo; }
    TSpeedButtonColor1* leftButton() const { return m_left; }
    TSpeedButtonColor1* rightButton() const { return m_right; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutForText();
    // Only a question has a "Não" for Enter to answer.
    bool enterAnswersNo() const { return m_enter == EnterAnswers::No && m_mode != "1"; }

    QString m_text, m_mode, m_style;
    EnterAnswers m_enter = EnterAnswers::Yes;
    QString m_answer;
    int m_lines = 1;
    QTextEdit* m_memo = nullptr;
    TSpeedButtonColor1* m_left = nullptr;
    TSpeedButtonColor1* m_right = nullptr;
};
