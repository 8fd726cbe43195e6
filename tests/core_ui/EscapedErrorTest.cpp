// An error a window's handler let through stops at the application object: the user reads it
// in the program's words, and the window and the event loop go on.
#include "core/data/ConnectionFailure.h"
#include "core/data/Sql.h"
#include "core/ui/SalonApplication.h"
#include "core/ui/uMensagem.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// One kind of failure: a label for the trace, a callable that throws from inside a click handler,
// and the exact text the user must be shown.
struct Case {
    const char* what;
    std::function<void()> fail;
    QString said;
};

TEST(EscapedError, IsToldInPortugueseAndTheWindowGoesOn)
{
    // The cases are a lost connection, a refused login, another database refusal whose text ends
    // with the SQL statement, and an exception not raised by the database, which gets only a
    // general sentence.
    const std::vector<Case> cases = {
        {"server away", [] { throw DatabaseError("Error writing data to the connection.\nSELECT 1 FROM X"); },
         ServerGoneText()},
        {"password refused", [] { throw DatabaseError::LoginRefused("SELECT 1 FROM X"); }, LoginRefusedText()},
        {"other refusal",
         [] {
             // The expected text keeps the constraint message but drops the "Erro no banco de
             // dados:" prefix, the "Unable to execute statement" tail and the statement line after
             // the newline.
             throw DatabaseError("Erro no banco de dados: violation of PRIMARY or UNIQUE KEY constraint "
                                 "\"PK_X\" on table \"X\" Unable to execute statement\nINSERT INTO X VALUES (?)");
         },
         "A operação não foi concluída:\r\nviolation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\""},
        {"not the database's", [] { throw std::out_of_range("vector::_M_range_check"); },
         "A operação não foi concluída: ocorreu um erro no programa."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answerer records the message instead of opening a window, so the click returns at
        // once and exactly one call must be recorded.
        ScopedMessageAnswerer messages;
        QPushButton button("Gravar");
        QObject::connect(&button, &QPushButton::clicked, c.fail);
        button.show();
        // The counter is static and grows over all the cases, so each case reads it first and
        // expects exactly one more.
        const int before = SalonApplication::EscapedErrors();
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(SalonApplication::EscapedErrors(), before + 1);
        ASSERT_EQ(messages.calls().size(), 1);
        EXPECT_EQ(messages.calls()[0].text, c.said);
        EXPECT_FALSE(messages.calls()[0].text.contains("INSERT")) << "the statement was shown";
        EXPECT_TRUE(button.isVisible());
        bool ticked = false;
        // A zero-delay timer fires only while the event loop still runs after the exception; the
        // 20 ms wait gives it that chance.
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        QTest::qWait(20);
        EXPECT_TRUE(ticked) << "the event loop stopped";
    }
}

} // namespace
