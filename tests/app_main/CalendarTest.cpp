/*
 * Tests the calendar window and the stack of application key handlers. The calendar opens on today
 * with Sunday first, and its next and previous buttons move the selection by a month while the
 * title follows. Only the handler on top of the stack sees keys; a scoped handler going away puts
 * the one below back. ReturnTo drops everything installed above a handler, and Restore removes
 * only the one it names.
 */
#include "core/ui/AppKeyHandler.h"
#include "core/ui/Portuguese.h"
#include "core/ui/UnitCalender.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(Calendar, OpensOnTodayStartsOnSundayAndMovesByMonths)
{
    TFormCalender c;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(c.MonthCalendar1->selectedDate(), today);
    EXPECT_EQ(c.MonthCalendar1->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(c.LabelMes->text(), MonthYearTitle(today.month(), today.year()));
    EXPECT_TRUE(c.BtnOk->isDefault());
    EXPECT_TRUE(c.windowFlags() & Qt::WindowStaysOnTopHint);
    // Two steps forward and one back leave the selection one month after today.
    c.BtnProximo->click();
    c.BtnProximo->click();
    c.BtnAnterior->click();
    EXPECT_EQ(c.MonthCalendar1->selectedDate(), today.addMonths(1));
    EXPECT_EQ(c.LabelMes->text(), TFormCalender::MonthTitle(today.addMonths(1)));
    // A fixed date pins the month name with its accent and the "Month, year" form.
    EXPECT_EQ(TFormCalender::MonthTitle(QDate(2026, 3, 9)), "Março, 2026");
}

TEST(AppKeys, OneHandlerInForceAndThePreviousBackWhenAWindowGoes)
{
    QStringList seen;
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto press = [&](int key) { QTest::keyClick(window.windowHandle(), Qt::Key(key)); };
    // Kept so the end can check that every handler installed here was removed.
    const int before = AppKeyHandlers::Depth();

    const int main = AppKeyHandlers::Install([&](const QKeyEvent& k) { seen << "main" + QString::number(k.key()); });
    press(Qt::Key_F3);
    {
        ScopedAppKeyHandler counter(PassAllKeys());
        // Nothing is recorded here: the pass-all handler on top hides main's.
        press(Qt::Key_F3);
        {
            ScopedAppKeyHandler checkout([&](const QKeyEvent&) { seen << "checkout"; });
            press(Qt::Key_F3);
        }
        // The counter's handler is on top again, so this F2 is not recorded either.
        press(Qt::Key_F2);
    }
    // Both scopes have ended, so main records this F2.
    press(Qt::Key_F2);
    EXPECT_EQ(seen, QStringList({"main" + QString::number(Qt::Key_F3), "checkout", "main" + QString::number(Qt::Key_F2)}));

    // A handler left behind is dropped when the main one is put back in force.
    AppKeyHandlers::Install(PassAllKeys());
    AppKeyHandlers::Install(PassAllKeys());
    AppKeyHandlers::ReturnTo(main);
    EXPECT_EQ(AppKeyHandlers::Current(), main);
    // Restoring out of order removes only that handler.
    const int a = AppKeyHandlers::Install(PassAllKeys());
    const int b = AppKeyHandlers::Install(PassAllKeys());
    AppKeyHandlers::Restore(a);
    EXPECT_EQ(AppKeyHandlers::Current(), b);
    AppKeyHandlers::Restore(b);
    AppKeyHandlers::Restore(main);
    EXPECT_EQ(AppKeyHandlers::Depth(), before);
}
