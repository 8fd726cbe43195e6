/*
 * Test support for the main window: MainWindowRig makes a TFormPrincipal whose login, picture
 * choice, calculator and calendar hooks answer from the rig's fields and count their calls, and it
 * answers the restricted-operation window from reauthAnswer for as long as the rig lives.
 * FakeWindows registers openers that record the classes they open and removes them in its
 * destructor. ResetSession replaces the session with a default one.
 */
#pragma once
#include "app/UnitPrincipal.h"
#include "app/WindowRegistry.h"
#include "core/data/Session.h"
#include "core/ui/UnitAcessos.h"

#include <QHash>
#include <QStringList>
#include <memory>

// A main window for tests: the login, the restricted-operation window, the picture dialog,
// the calculator and the calendar are answered by the test.
struct MainWindowRig {
    LoginAnswer loginAnswer;
    int loginCalls = 0;
    Reauthentication reauthAnswer;
    int reauthCalls = 0;
    QString pictureAnswer;
    QStringList calculatorCommands;
    int calendarCalls = 0;
    std::unique_ptr<TFormPrincipal> window;
    RestrictedAccessAnswerer previousAnswerer;

    // The restricted-operation window answers reauthAnswer.
    MainWindowRig()
    {
        // SetRestrictedAccessAnswerer hands back the answerer it replaced; it is kept so the
        // destructor can put it back.
        previousAnswerer = SetRestrictedAccessAnswerer([this] {
            ++reauthCalls;
            return reauthAnswer;
        });
    }
    ~MainWindowRig()
    {
        // The window is destroyed first, while the rig's answerer and hooks are still in place.
        window.reset();
        SetRestrictedAccessAnswerer(previousAnswerer);
    }

    PrincipalHooks hooks(bool realCalendar = false)
    {
        PrincipalHooks h = DefaultPrincipalHooks();
        h.login = [this](QWidget*) {
            ++loginCalls;
            return loginAnswer;
        };
        h.choosePicture = [this](QWidget*) { return pictureAnswer; };
        h.startCalculator = [this](const QString& c) {
            calculatorCommands << c;
            return true;
        };
        // With realCalendar the default hook is kept, so the real calendar window opens.
        if (!realCalendar)
            h.openCalendar = [this](QWidget*) { ++calendarCalls; };
        return h;
    }

    TFormPrincipal& make(bool realCalendar = false)
    {
        // A second call destroys the window made before and replaces it.
        window = std::make_unique<TFormPrincipal>(hooks(realCalendar));
        return *window;
    }
};

// Puts fake openers in place of windows and takes them away afterwards.
struct FakeWindows {
    QStringList opened;
    QStringList registered;

    void add(const QString& windowClass, std::function<void()> also = {})
    {
        registered << windowClass;
        // The opener captures this, so it must not outlive the FakeWindows; the destructor
        // unregisters every class added.
        RegisterWindow(windowClass, [this, windowClass, also](QWidget*) {
            opened << windowClass;
            if (also)
                also();
        });
    }
    ~FakeWindows()
    {
        // A class added several times is listed several times and unregistered once for each.
        for (const QString& c : registered)
            UnregisterWindow(c);
    }
};

inline void ResetSession()
{
    Session() = SalonSession{};
}
