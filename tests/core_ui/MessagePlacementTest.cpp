// Where a message opens: over the main window, or over the window that asks where there is no
// main window (the backup program).
#include "UiTestSupport.h"

#include "core/ui/MessagePlacement.h"
#include "core/ui/ThemedForm.h"
#include "core/ui/uMensagem.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <functional>

namespace {

// The centre of the modal message that `show` opens, read once it is on screen.
template <typename Message>
QPoint CentreOf(const std::function<void()>& show)
{
    QPoint centre;
    uitest::WhenModalOpens<Message>([&centre](Message* m) {
        centre = m->frameGeometry().center();
        m->close();
    });
    show();
    return centre;
}

// Each kind of message the program shows.
const struct {
    const char* what;
    std::function<QPoint(QWidget* asking)> centre;
} kMessages[] = {
    {"message window",
     [](QWidget* asking) {
         return CentreOf<TFormMensagem>([asking] { ShowMessageForm("ATENÇÃO", "Selecione.", "1", "", asking); });
     }},
    {"platform warning",
     [](QWidget* asking) {
         return CentreOf<QMessageBox>([asking] { ShowPlatformWarning("Selecione uma composição primeiro.", asking); });
     }},
    {"platform question",
     [](QWidget* asking) {
         return CentreOf<QMessageBox>(
             [asking] { AskPlatformQuestion("Excluir", "Deseja Excluir Este Registro ?", false, asking); });
     }},
};

// A window that asks, towards the screen's top left, and a main window over the rest.
class MessagePlacement : public uitest::SessionGuard {
protected:
    void SetUp() override
    {
        SessionGuard::SetUp();
        desk = QGuiApplication::primaryScreen()->availableGeometry();
        asking.setFormSize(300, 200);
        asking.move(desk.topLeft() + QPoint(110, 40));
        asking.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&asking));
        main.setGeometry(desk.adjusted(desk.width() / 4, desk.height() / 4, 0, 0));
    }
    static int distance(QPoint a, QPoint b) { return (a - b).manhattanLength(); }

    QRect desk;
    TThemedForm asking;
    QMainWindow main;
};

TEST_F(MessagePlacement, AMessageOpensOverTheMainWindow)
{
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_GT(distance(main.frameGeometry().center(), asking.frameGeometry().center()), 100);
    for (const auto& m : kMessages)
        EXPECT_LE(distance(m.centre(&asking), main.frameGeometry().center()), 2) << m.what;
}

TEST_F(MessagePlacement, WithoutAMainWindowItOpensOverTheWindowThatAsks)
{
    // The main window made but not shown yet (the login), or none at all (the backup program).
    for (const auto& m : kMessages)
        EXPECT_LE(distance(m.centre(&asking), asking.frameGeometry().center()), 2) << m.what;
}

// Near the screen's edge, or larger than the screen, a message keeps its top left on it.
TEST_F(MessagePlacement, AMessageStaysOnTheScreen)
{
    const QSize big(desk.width() * 3 / 4, desk.height() * 3 / 4);
    const QRect placed(MessagePosition(big, &asking), big);
    EXPECT_TRUE(desk.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_EQ(MessagePosition(desk.size() + QSize(50, 50), &asking), desk.topLeft());
}

} // namespace
