#include "core/ui/MaskedField.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A date field beside another field, in a window shown as the program shows its windows.
class DateFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        date = new QLineEdit(&window);
        date->setMinimumWidth(110);
        layout->addWidget(other);
        layout->addWidget(date);
        SetDateMask(date);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        other->setFocus();
    }
    void clickAt(int x) { QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(x, date->height() / 2)); }

    QWidget window;
    QLineEdit* other = nullptr;
    QLineEdit* date = nullptr;
};

// Wherever the click lands in the empty field, the digits typed next fill the date from its
// first place; without the rule a click at the right leaves the cursor where they are dropped.
TEST_F(DateFieldTest, AClickIntoTheEmptyFieldStartsTheTypingAtItsFirstPlace)
{
    const struct {
        const char* where;
        double at; // fraction of the field's width
    } clicks[] = {{"left", 0.05}, {"middle", 0.5}, {"right half", 0.7}, {"right edge", 0.97}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.where);
        date->clear();
        other->setFocus();
        clickAt(static_cast<int>(date->width() * c.at));
        EXPECT_TRUE(date->hasFocus());
        QTest::keyClicks(date, "100326");
        EXPECT_EQ(date->text().toStdString(), "10/03/26");
        // Clicked again while it has the focus and was emptied, the same.
        date->clear();
        clickAt(static_cast<int>(date->width() * c.at));
        QTest::keyClicks(date, "311226");
        EXPECT_EQ(date->text().toStdString(), "31/12/26");
    }
}

// A field with digits in it keeps the cursor where the click puts it, so a date can be
// corrected in its middle.
TEST_F(DateFieldTest, AClickIntoAFilledFieldPlacesTheCursorUnderTheMouse)
{
    date->setText("10/03/26");
    clickAt(date->width() - 3);
    EXPECT_EQ(date->cursorPosition(), 8);
}

} // namespace
