// A message raised over a window that has its own style sheet (the checkout) keeps the
// message window's colours: its text on the card, not on a band of another colour.
#include "core/data/Session.h"
#include "core/ui/uMensagem.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTextEdit>
#include <gtest/gtest.h>

TEST(MessageColours, TheTextSitsOnTheCardOverAStyledWindow)
{
    // A colour scheme in force, as after the login.
    SalonSession& session = Session();
    const SalonSession saved = session;
    session.CorFormTop = "$00271811";
    session.CorForm = "$006B513D";
    session.CorCard = "$00C0E0F8";
    QDialog styled;
    styled.setObjectName("TFormFecCom");
    styled.setStyleSheet("QDialog#TFormFecCom { background: #D4D0C8; }"
                         "QFrame#Panel1, QFrame#Panel2, QFrame#Panel3 { border: 1px solid #0A246A; background: #ECE9D8; }");
    styled.show();
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(&styled)}) {
        SCOPED_TRACE(parent ? "over a styled window" : "alone");
        TFormMensagem m("ATENÇÃO", "Cliente Não Localizado", "1", "", parent);
        m.show();
        QApplication::processEvents();
        auto* memo = m.findChild<QTextEdit*>("MemoTexto");
        ASSERT_TRUE(memo);
        const QImage card = m.card()->grab().toImage();
        const QImage text = memo->grab().toImage();
        const QColor cardColour = card.pixelColor(card.width() / 2, 2);
        const QColor memoColour = text.pixelColor(text.width() - 3, text.height() - 3);
        EXPECT_EQ(memoColour.name(), cardColour.name());
        m.close();
    }
    session = saved;
}
