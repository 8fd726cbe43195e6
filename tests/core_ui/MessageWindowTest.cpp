/*
 * Tests for the themed message window TFormMensagem and the platform question and warning boxes,
 * reached through ShowMessageForm, AskPlatformQuestion and ShowPlatformWarning. Where a call
 * blocks on a modal window, uitest::WhenModalOpens registers a callback beforehand that receives
 * the window once it opens, and clicks, types or closes it. Mode "2" gives two buttons and mode
 * "1" one; the style argument picks the header colour, and the session's scheme or its absence
 * picks the rest of the look. While a ScopedMessageAnswerer is alive, it takes the place of the
 * windows, returns scripted answers and records every call.
 */
#include "UiTestSupport.h"

#include "core/data/Session.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiColors.h"
#include "core/ui/uMensagem.h"

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>

namespace {

class MessageWindow : public uitest::SessionGuard {
protected:
    void SetUp() override
    {
        SessionGuard::SetUp();
        // Each test starts with colour scheme 1 and the first window picture in the session, set
        // after the base fixture has run.
        ApplyColourScheme(Session(), 1);
        Session().ImageUso = WindowPictureResource(0);
    }
};

struct DriveCase {
    const char* name;
    const char* mode;
    std::function<void(TFormMensagem*)> act;
    const char* expected; // nullptr: the text itself
};

TEST_F(MessageWindow, AnswersByButtonKeyOrClose)
{
    const QString text = "Deseja Excluir Este Registro ?";
    // Return and keypad Enter answer like the right button, "S"; closing the window or pressing
    // Escape gives no answer, and the call then returns the message text itself.
    const std::vector<DriveCase> cases = {
        {"Sim clicked", "2", [](TFormMensagem* f) { QTest::mouseClick(f->rightButton(), Qt::LeftButton); }, "S"},
        {"Não clicked", "2", [](TFormMensagem* f) { QTest::mouseClick(f->leftButton(), Qt::LeftButton); }, "N"},
        {"Ok clicked", "1", [](TFormMensagem* f) { QTest::mouseClick(f->rightButton(), Qt::LeftButton); }, "S"},
        {"Enter asks Sim", "2", [](TFormMensagem* f) { QTest::keyClick(f, Qt::Key_Return); }, "S"},
        {"keypad Enter", "1", [](TFormMensagem* f) { QTest::keyClick(f, Qt::Key_Enter); }, "S"},
        {"closed", "2", [](TFormMensagem* f) { f->close(); }, nullptr},
        {"Escape is no answer", "2",
         [](TFormMensagem* f) {
             // Escape must leave the window open, so the case closes it itself; otherwise
             // ShowMessageForm would never return.
             QTest::keyClick(f, Qt::Key_Escape);
             EXPECT_TRUE(f->isVisible());
             f->close();
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback must be registered before ShowMessageForm, because that call does not
        // return until the window is answered.
        uitest::WhenModalOpens<TFormMensagem>(c.act);
        const QString answer = ShowMessageForm("ATENÇÃO", text, c.mode, "1");
        EXPECT_EQ(answer, c.expected ? QString(c.expected) : text);
    }
}

TEST_F(MessageWindow, ButtonsFollowTheMode)
{
    TFormMensagem ask("ATENÇÃO", "x", "2", "");
    ask.show();
    EXPECT_TRUE(ask.leftButton()->isVisible());
    EXPECT_EQ(ask.leftButton()->text(), "Não");
    EXPECT_EQ(ask.rightButton()->text(), "Sim");
    // Both buttons are 167 by 44 and share a row at y 66, one at x 8 and the other at x 256.
    EXPECT_EQ(ask.leftButton()->geometry(), QRect(8, 66, 167, 44));
    EXPECT_EQ(ask.rightButton()->geometry(), QRect(256, 66, 167, 44));

    TFormMensagem inform("ATENÇÃO", "x", "1", "");
    inform.show();
    EXPECT_FALSE(inform.leftButton()->isVisible());
    EXPECT_EQ(inform.rightButton()->text(), "Ok");
}

TEST_F(MessageWindow, HeightGrowsNineteenPixelsPerLine)
{
    struct Case {
        QString text;
        int lines;
    };
    const QString longLine = QString("palavra ").repeated(20);
    // "\r\n" and "\n" each break a line, and empty text still takes one line; the 160-character
    // line must wrap.
    const std::vector<Case> cases = {
        {"Cliente gravado.", 1},
        {"", 1},
        {"Faça backup do sistema regularmente\r\nUtilize o aplicativo instalado junto com o programa", 2},
        {"uma\ndois\r\ntrês", 3},
        {longLine, 0}, // wraps: at least two lines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TFormMensagem f("ATENÇÃO", c.text, "1", "");
        f.show();
        if (c.lines > 0)
            EXPECT_EQ(f.lineCount(), c.lines);
        else
            EXPECT_GE(f.lineCount(), 2);
        // Worked numbers: one line gives a height of 19 + 223 = 242, and three lines give 57 + 223
        // = 280.
        EXPECT_EQ(f.height(), f.lineCount() * 19 + 223);
        EXPECT_EQ(f.width(), 494); // 492 inside a one-pixel border
        EXPECT_EQ(f.textArea()->height(), f.lineCount() * 19);
        // The buttons stay below the text.
        EXPECT_GT(f.rightButton()->y(), f.textArea()->geometry().bottom());
        EXPECT_LE(f.rightButton()->geometry().bottom(), f.card()->height());
    }
}

TEST_F(MessageWindow, StyleColoursTheHeaderAndTitleIsUpperCase)
{
    // "ALERTA" in either case, and "1", give the fixed alert header; any other style, empty
    // included, gives the scheme's CorFormTop colour.
    const QColor alert(176, 48, 0);
    const QColor scheme = ColorFromText(Session().CorFormTop);
    struct Case {
        const char* style;
        QColor header;
    };
    for (const auto& c : {Case{"ALERTA", alert}, Case{"alerta", alert}, Case{"1", alert}, Case{"NORMAL", scheme},
                          Case{"", scheme}, Case{"2", scheme}}) {
        SCOPED_TRACE(c.style);
        // The title is trimmed and upper-cased: "  atenção " becomes "ATENÇÃO".
        TFormMensagem f("  atenção ", "x", "2", c.style);
        f.show();
        EXPECT_EQ(uitest::PixelAt(f.titleBand(), 200, 5), c.header);
        EXPECT_EQ(f.captionLabel()->text(), "ATENÇÃO");
    }
}

TEST_F(MessageWindow, TakesTheSchemeOrKeepsItsBuiltInLook)
{
    ApplyColourScheme(Session(), 0);
    {
        TFormMensagem f("ATENÇÃO", "x", "2", "");
        f.show();
        EXPECT_EQ(PanelColor(f.titleBand()), ColorFromText("$005E3CD2"));
        EXPECT_EQ(PanelColor(f.card()), ColorFromText("$00C8CBF8"));
        EXPECT_EQ(f.rightButton()->backColor(), TextToColor("$006A6AB5"));
        EXPECT_EQ(f.rightButton()->backColorDown(), TextToColor("$00000075"));
        EXPECT_EQ(f.leftButton()->backColorHot(), TextToColor("clMaroon"));
        EXPECT_EQ(f.leftButton()->textColor(), TextToColor("clWindow"));
        EXPECT_TRUE(f.picture()->isVisible());
        // The card is rounded, the window square inside its border.
        EXPECT_FALSE(f.card()->mask().isEmpty());
        EXPECT_FALSE(f.card()->mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(f.mask().isEmpty());
    }
    // Before the main window exists (the second-instance notice) there is no scheme.
    Session() = SalonSession();
    TFormMensagem f("ATENÇÃO", "Ja existe uma copia do programa em execução.", "1", "");
    f.show();
    EXPECT_EQ(PanelColor(f.titleBand()), QColor(176, 48, 0));
    EXPECT_EQ(PanelColor(f.body()), ColorFromText("$006B513D"));
    EXPECT_EQ(PanelColor(f.card()), ColorFromText("$00FCFAF8"));
    EXPECT_EQ(f.rightButton()->backColor(), TextToColor("clBtnFace"));
    EXPECT_FALSE(f.picture()->isVisible());
}

TEST_F(MessageWindow, AnswererAnswersWithoutAWindowAndRecords)
{
    {
        // The scripted answers are used in order, "S" then "N", and only by the calls this
        // answerer receives.
        ScopedMessageAnswerer answers({"S", "N"});
        EXPECT_EQ(ShowMessageForm("ATENÇÃO", "primeira", "2", "1"), "S");
        {
            // An inner answerer takes over, and gives the calls back when it ends.
            ScopedMessageAnswerer inner([](const MessageCall& c) { return c.mode == "1" ? "S" : "N"; });
            EXPECT_EQ(ShowMessageForm("ATENÇÃO", "interna", "2", ""), "N");
            EXPECT_EQ(inner.texts(), QStringList{"interna"});
        }
        EXPECT_EQ(ShowMessageForm("ATENÇÃO", "segunda", "2", ""), "N");
        // Answers used up: as if closed without a button.
        EXPECT_EQ(ShowMessageForm("ATENÇÃO", "terceira", "1", ""), "terceira");
        EXPECT_FALSE(AskPlatformQuestion("Excluir", "Deseja Excluir Este Registro ?"));
        ShowPlatformWarning("Selecione uma composição primeiro.");

        // The inner answerer's call is not in this list: while nested, only the innermost answerer
        // records.
        ASSERT_EQ(answers.calls().size(), 5);
        EXPECT_EQ(answers.texts(), (QStringList{"primeira", "segunda", "terceira", "Deseja Excluir Este Registro ?",
                                                "Selecione uma composição primeiro."}));
        const MessageCall& first = answers.calls()[0];
        EXPECT_EQ(first.kind, MessageCall::Kind::Form);
        EXPECT_EQ(first.title, "ATENÇÃO");
        EXPECT_EQ(first.mode, "2");
        EXPECT_EQ(first.style, "1");
        EXPECT_EQ(answers.calls()[3].kind, MessageCall::Kind::PlatformQuestion);
        EXPECT_EQ(answers.calls()[3].title, "Excluir");
        EXPECT_EQ(answers.calls()[4].kind, MessageCall::Kind::PlatformWarning);
    }
    ScopedMessageAnswerer yes({"S"});
    EXPECT_TRUE(AskPlatformQuestion("Excluir", "Deseja Excluir Este Registro ?"));
}

TEST_F(MessageWindow, AnswererGoneTheWindowShowsAgain)
{
    { ScopedMessageAnswerer answers({"S"}); }
    bool opened = false;
    uitest::WhenModalOpens<TFormMensagem>([&opened](TFormMensagem* f) {
        opened = true;
        QTest::mouseClick(f->leftButton(), Qt::LeftButton);
    });
    EXPECT_EQ(ShowMessageForm("ATENÇÃO", "x", "2", ""), "N");
    EXPECT_TRUE(opened);
}

TEST_F(MessageWindow, PlatformQuestionDefaultsToNo)
{
    // Return presses the default button, which is No unless the third argument asks for Yes.
    uitest::WhenModalOpens<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_FALSE(AskPlatformQuestion("Excluir", "Deseja Excluir Este Registro ?"));
    uitest::WhenModalOpens<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Excluir");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_TRUE(AskPlatformQuestion("Excluir", "Deseja Excluir Este Registro ?", true));
}

}
