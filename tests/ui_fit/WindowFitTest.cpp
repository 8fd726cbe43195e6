// Every window opened offscreen on a 1366x768 screen, as the salon's workstations show them:
// each caption, label, button, tab and grid header shows its whole text, no two visible
// controls overlap, the title is clear of the corner picture and the window fits the screen.
//
// A new window gets one line in the table of WindowTable.cpp; a window with a cancel key says so in the
// line, and Escape closes it (every other window stays open on Escape).
#include "FitChecks.h"
#include "WindowTable.h"

#include "../app_main/MainWindowSupport.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/uMensagem.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using fit::WindowCase;

using WindowFit = fit::WindowsFixture;

TEST_F(WindowFit, TheScreenIsTheSalonsOwn)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
}

TEST_F(WindowFit, EveryWindowShowsItsWholeTextWithoutOverlaps)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    fit::ForEachWindow([&](const WindowCase& c, QWidget* w, ScopedMessageAnswerer&) {
        EXPECT_LE(w->frameGeometry().width(), screen.width());
        EXPECT_LE(w->frameGeometry().height(), screen.height());
        const QStringList problems = fit::Problems(w);
        EXPECT_TRUE(problems.isEmpty()) << c.name << ":\n  " << problems.join("\n  ").toStdString();
    });
}

TEST_F(WindowFit, TheMainWindowShowsItsWholeRibbon)
{
    s_rig->window->ShowMain();
    QApplication::processEvents();
    const QStringList problems = fit::Problems(s_rig->window.get());
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

} // namespace

namespace {

TEST_F(WindowFit, EscapeClosesOnlyAWindowWithACancelKey)
{
    fit::ForEachWindow([](const WindowCase& c, QWidget* w, ScopedMessageAnswerer&) {
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_EQ(w->isVisible(), !c.cancelKey) << c.name;
    });
}

} // namespace

namespace {

// Not a check: writes each window of the table as a picture into $SALON_SHOTS, to look at.
//   SALON_SHOTS=/tmp/shots ./tests/test_ui_fit --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
TEST_F(WindowFit, DISABLED_PicturesOfEveryWindow)
{
    const QString folder = qEnvironmentVariable("SALON_SHOTS", QDir::tempPath() + "/salon-shots");
    QDir().mkpath(folder);
    fit::ForEachWindow([&](const WindowCase& c, QWidget* w, ScopedMessageAnswerer&) {
        w->grab().save(folder + "/" + c.name + ".png");
    });
    s_rig->window->ShowMain();
    QApplication::processEvents();
    s_rig->window->grab().save(folder + "/TFormPrincipal.png");
}

} // namespace
