/*
 * Tests for TThemedForm, the frameless base window whose title band, caption, close button and
 * corner picture sit above a rounded card on a body panel, and whose content goes on the card
 * through addCardWidget. SampleForm builds a small data-entry form the way real forms are built.
 * The fixture puts colour scheme 0 and a window picture in the session. Colours and the picture
 * are taken from the session each time the form is shown or applyLook is called, not when it is
 * built. The tests also cover Enter moving focus like Tab, the amount and upper-case input
 * filters, the fixed layout, rounded masks and the RoundedRegion helper.
 */
#include "UiTestSupport.h"

#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/ThemedForm.h"
#include "core/ui/TransparentPanel.h"
#include "core/ui/UiColors.h"
#include "core/ui/WindowShape.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A small data-entry window as the real ones are built.
class SampleForm : public TThemedForm {
public:
    // Qt's default focus chain follows the order in which widgets are created, so the three
    // fields, then the push button, then the speed button give the order the Enter test walks.
    SampleForm()
    {
        setCaption("CADASTRO DE GRUPOS");
        // A 400 by 260 card gives a 460 by 377 window: 30 on each side across, and 57 of title
        // band plus 30 above, 30 below, down (57 + 30 + 260 + 30 = 377).
        setCardSize(400, 260);
        code = field("EditCodigo");
        name = field("EditNome");
        amount = field("EditValor");
        confirm = new QPushButton("Confirme", this);
        confirm->setObjectName("BitBtnConfirme");
        addCardWidget(confirm);
        save = new TSpeedButtonColor1("Gravar", this);
        save->setObjectName("SpeedButtonColor1");
        addCardWidget(save);
    }
    QLineEdit* field(const char* objectName)
    {
        auto* e = new QLineEdit(this);
        e->setObjectName(objectName);
        addCardWidget(e);
        return e;
    }
    QLineEdit* code;
    QLineEdit* name;
    QLineEdit* amount;
    QPushButton* confirm;
    TSpeedButtonColor1* save;
};

class ThemedForm : public uitest::SessionGuard {
protected:
    void SetUp() override
    {
        SessionGuard::SetUp();
        ApplyColourScheme(Session(), 0);
        Session().ImageUso = WindowPictureResource(0);
    }
};

TEST_F(ThemedForm, EnterMovesOnAndPressesAFocusedButton)
{
    SampleForm f;
    f.enableEnterAsTab();
    // The second call must not install the handling twice, which would make one Enter move two
    // fields.
    f.enableEnterAsTab(); // once is enough; twice changes nothing
    f.show();
    // Keyboard focus only moves inside the active window, so the form is made active before any
    // key is sent.
    QApplication::setActiveWindow(&f);
    QSignalSpy returned(f.code, &QLineEdit::returnPressed);
    QSignalSpy confirmed(f.confirm, &QPushButton::clicked);
    f.code->setFocus();

    QTest::keyClick(f.code, Qt::Key_Return);
    EXPECT_TRUE(f.name->hasFocus());
    QTest::keyClick(f.name, Qt::Key_Enter);
    EXPECT_TRUE(f.amount->hasFocus());
    // The speed button refuses focus, so Enter on the last field skips it and lands on the push
    // button.
    QTest::keyClick(f.amount, Qt::Key_Return);
    // The speed button takes no focus: the push button is next.
    EXPECT_TRUE(f.confirm->hasFocus());
    EXPECT_EQ(confirmed.count(), 0);
    // Enter on a focused push button clicks it and leaves the focus there.
    QTest::keyClick(f.confirm, Qt::Key_Return);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_TRUE(f.confirm->hasFocus());
    // The fields never saw the Enter.
    EXPECT_EQ(returned.count(), 0);
}

TEST_F(ThemedForm, WithoutEnterAsTabFieldsKeepTheirEnter)
{
    SampleForm f;
    // The memo is added after construction. Without Enter as Tab, a line edit gets its own Enter:
    // it emits returnPressed and keeps the focus.
    auto* memo = new QPlainTextEdit(&f);
    f.addCardWidget(memo);
    f.show();
    QApplication::setActiveWindow(&f);
    QSignalSpy returned(f.code, &QLineEdit::returnPressed);
    f.code->setFocus();
    QTest::keyClick(f.code, Qt::Key_Return);
    EXPECT_TRUE(f.code->hasFocus());
    EXPECT_EQ(returned.count(), 1);

    // A memo keeps its new lines even with Enter as Tab.
    f.enableEnterAsTab();
    memo->setFocus();
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "b");
    EXPECT_EQ(memo->toPlainText(), "a\nb");
    EXPECT_TRUE(memo->hasFocus());
}

TEST_F(ThemedForm, AmountFieldTurnsPointIntoComma)
{
    SampleForm f;
    f.installAmountFilter(f.amount);
    QSignalSpy edited(f.amount, &QLineEdit::textEdited);
    f.show();
    f.amount->setFocus();
    QTest::keyClicks(f.amount, "1.5");
    EXPECT_EQ(f.amount->text(), "1,5");
    // The keypad period is turned into a comma as well, and nothing stops a second comma: "1,5"
    // plus keypad period plus "25" gives "1,5,25".
    QTest::keyClick(f.amount, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(f.amount, "25");
    EXPECT_EQ(f.amount->text(), "1,5,25");
    ASSERT_FALSE(edited.isEmpty());
    // The third edit, after "1" and "1,", already carries the comma, so the field never holds a
    // point, even for a moment.
    EXPECT_EQ(edited.at(2).at(0).toString(), "1,5"); // the field saw a typed comma
    // Other fields keep their point.
    QTest::keyClicks(f.name, "a.b");
    EXPECT_EQ(f.name->text(), "a.b");
}

TEST_F(ThemedForm, UpperCaseFieldsStayUpperCase)
{
    SampleForm f;
    f.name->setText("já tinha");
    // Installing the filter upper-cases the text already in the field, and setText is upper-cased
    // afterwards too.
    f.installUpperCaseFilter(f.name);
    EXPECT_EQ(f.name->text(), "JÁ TINHA");
    QSignalSpy edited(f.name, &QLineEdit::textEdited);
    f.show();
    f.name->clear();
    f.name->setFocus();
    uitest::TypeText(f.name, "joão ç1");
    EXPECT_EQ(f.name->text(), "JOÃO Ç1");
    for (const auto& args : edited)
        EXPECT_EQ(args.at(0).toString(), args.at(0).toString().toUpper());
    f.name->setText("maria");
    EXPECT_EQ(f.name->text(), "MARIA");
    f.name->setCursorPosition(2);
    QTest::keyClicks(f.name, "x");
    EXPECT_EQ(f.name->text(), "MAXRIA");
    // Typing in the middle keeps the cursor right after the inserted character.
    EXPECT_EQ(f.name->cursorPosition(), 3);
}

TEST_F(ThemedForm, ColoursAreTakenEachTimeItIsShown)
{
    SampleForm f;
    // Preset: the second scheme.
    EXPECT_EQ(PanelColor(f.titleBand()), ColorFromText("$00271811"));
    EXPECT_EQ(PanelColor(f.body()), ColorFromText("$006B513D"));
    // The late button is created after construction, straight on the card, and is still themed at
    // show; the memo takes the card colour only because it was opted in.
    auto* late = new TSpeedButtonColor1("Novo", f.card());
    auto* memo = new QPlainTextEdit(f.card());
    f.useCardColour(memo);

    f.show();
    EXPECT_EQ(PanelColor(f.titleBand()), ColorFromText("$005E3CD2"));
    EXPECT_EQ(PanelColor(f.body()), ColorFromText("$00948FDB"));
    EXPECT_EQ(PanelColor(f.card()), ColorFromText("$00C8CBF8"));
    EXPECT_EQ(PanelColor(memo), ColorFromText("$00C8CBF8"));
    EXPECT_EQ(uitest::PixelAt(&f, f.width() / 2, 3), ColorFromText("$005E3CD2"));
    for (auto* b : {f.save, late}) {
        EXPECT_EQ(b->backColor(), TextToColor("$006A6AB5"));
        EXPECT_EQ(b->backColorDown(), TextToColor("$00000075"));
        EXPECT_EQ(b->backColorHot(), TextToColor("clMaroon"));
        EXPECT_EQ(b->textColor(), TextToColor("clWindow"));
    }
    // Fields on the card keep their own colour.
    EXPECT_NE(f.name->palette().color(QPalette::Base), ColorFromText("$00C8CBF8"));

    // A scheme changed while the window is hidden shows at the next showing.
    f.hide();
    // The new scheme is not applied while the form is hidden, so the old title colour remains
    // until the next show.
    ApplyColourScheme(Session(), 2);
    Session().CorBotao2 = "$00GG0000"; // not a colour: that colour stays
    EXPECT_EQ(PanelColor(f.titleBand()), ColorFromText("$005E3CD2"));
    f.show();
    EXPECT_EQ(PanelColor(f.titleBand()), ColorFromText("clGray"));
    EXPECT_EQ(PanelColor(f.body()), ColorFromText("clSilver"));
    EXPECT_EQ(f.save->backColor(), TextToColor("clGray"));
    // The down colour keeps its earlier value because the scheme's text for it is not a colour.
    EXPECT_EQ(f.save->backColorDown(), TextToColor("$00000075"));
}

TEST_F(ThemedForm, LayoutCornerPictureAndRoundedCorners)
{
    SampleForm f;
    f.show();
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.size(), QSize(460, 377));
    EXPECT_EQ(f.titleBand()->geometry(), QRect(0, 0, 460, 57));
    EXPECT_EQ(f.card()->size(), QSize(400, 260));
    EXPECT_EQ(f.card()->mapTo(&f, QPoint(0, 0)), QPoint(30, 87));
    EXPECT_EQ(f.captionLabel()->text(), "CADASTRO DE GRUPOS");
    // The close button fills the title band's height at the right edge: 460 − 71 = 389.
    EXPECT_EQ(f.closeButton()->geometry(), QRect(460 - 71, 0, 71, 57));

    // The picture panel covers the top-left 105 by 105, overlapping the title band; the default
    // picture is 93 by 97.
    EXPECT_EQ(f.picturePanel()->geometry(), QRect(0, 0, 105, 105));
    ASSERT_TRUE(f.picture()->isVisible());
    EXPECT_EQ(f.picture()->pixmap().size(), QSize(93, 97));
    // The panel paints nothing: around the picture the title band shows.
    EXPECT_EQ(uitest::PixelAt(&f, 104, 2), ColorFromText("$005E3CD2"));

    // Window and card rounded (25), at their size when shown.
    for (QWidget* w : {static_cast<QWidget*>(&f), f.card()}) {
        // With corner radius 25, the corner pixels fall outside the mask, (12, 0) on the top edge
        // falls inside, and the mask still spans the whole widget.
        const QRegion m = w->mask();
        EXPECT_FALSE(m.contains(QPoint(0, 0)));
        EXPECT_FALSE(m.contains(QPoint(w->width() - 1, w->height() - 1)));
        EXPECT_TRUE(m.contains(QPoint(12, 0)));
        EXPECT_TRUE(m.contains(QPoint(0, w->height() / 2)));
        EXPECT_EQ(m.boundingRect(), w->rect());
    }
    f.setFormSize(600, 500);
    // The mask keeps the size the window had when it was shown: resizing afterwards does not
    // reshape it.
    EXPECT_EQ(f.mask().boundingRect(), QRect(0, 0, 460, 377));

    // A big picture file is fitted in proportion; no picture hides it.
    const QString file = testdb::RootFolder() + "/logo.png";
    QPixmap big(420, 210);
    big.fill(Qt::red);
    ASSERT_TRUE(big.save(file));
    Session().ImageUso = file;
    f.applyLook();
    // 420 by 210 is fitted into 105 wide in proportion: 210 / 4 = 52.5, kept as 52.
    EXPECT_EQ(f.picture()->pixmap().size(), QSize(105, 52));
    Session().ImageUso = testdb::RootFolder() + "/missing.png";
    f.applyLook();
    // A picture file that cannot be loaded hides the picture altogether.
    EXPECT_FALSE(f.picture()->isVisible());
}

TEST_F(ThemedForm, CloseButtonClosesAndEscapeDoesNot)
{
    SampleForm f;
    // Escape must not close the form; only the close button does, and exec then returns Rejected.
    uitest::WhenModalOpens<TThemedForm>([](TThemedForm* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(f.exec(), QDialog::Rejected);
}

TEST(RoundedRegion, CutsEachCornerByAQuarterEllipse)
{
    // With radius 25 on 100 by 60, row 0 runs from x 9 to x 90 and rows 13 to 46 are whole; the
    // region is unchanged by a half turn.
    const QRegion r = RoundedRegion(QSize(100, 60), 25);
    // Row 0 starts 9 pixels in; the middle rows are whole.
    EXPECT_FALSE(r.contains(QPoint(8, 0)));
    EXPECT_TRUE(r.contains(QPoint(9, 0)));
    EXPECT_TRUE(r.contains(QPoint(90, 0)));
    EXPECT_FALSE(r.contains(QPoint(91, 0)));
    EXPECT_FALSE(r.contains(QPoint(91, 59)));
    EXPECT_TRUE(r.contains(QPoint(0, 13)));
    EXPECT_TRUE(r.contains(QPoint(99, 46)));
    EXPECT_FALSE(r.contains(QPoint(0, 0)));
    // Symmetric.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(r.contains(QPoint(x, y)), r.contains(QPoint(99 - x, 59 - y))) << x << "," << y;
    // Radius 0 gives the full rectangle, and a zero width gives an empty region.
    EXPECT_EQ(RoundedRegion(QSize(10, 10), 0), QRegion(0, 0, 10, 10));
    EXPECT_TRUE(RoundedRegion(QSize(0, 10), 25).isEmpty());
}

}
