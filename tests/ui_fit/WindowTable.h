#pragma once
// Every window of the program, as the window tests open them: one line per window, made
// with the rows the fixture of those tests writes (a comanda 12 of client 5, and so on).
#include "../app_main/MainWindowSupport.h"
#include "core/ui/uMensagem.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace fit {

using Make = std::function<std::unique_ptr<QWidget>()>;

struct WindowCase {
    const char* name;
    Make make;
    bool cancelKey = false; // Escape closes it
};

const std::vector<WindowCase>& Windows();

// Opens each window of the table in turn, shown, with every message it shows answered and
// kept in `messages`; hands it to `check`, then closes it and every table it left open.
void ForEachWindow(
    const std::function<void(const WindowCase&, QWidget* window, ScopedMessageAnswerer& messages)>& check);

// True when a message carries words of the database, the driver, the toolkit or the standard
// library, which a user must never read.
bool LooksEnglish(const QString& message);

// A logged-in session (colour scheme and corner picture as start-up sets them) and, before
// each test, the rows the windows of the table open with.
class WindowsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { s_rig.reset(); }
    void SetUp() override;
    void TearDown() override;

    static inline std::unique_ptr<MainWindowRig> s_rig;
};

}
