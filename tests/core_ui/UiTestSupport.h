#pragma once
#include "core/data/Session.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace uitest {

// Keeps the shared session as it was before each test.
class SessionGuard : public ::testing::Test {
protected:
    void SetUp() override { m_saved = Session(); }
    void TearDown() override { Session() = m_saved; }

private:
    SalonSession m_saved;
};

// Runs `act` on the modal window of type T once it is open (the caller then enters exec);
// gives up after about two seconds, closing whatever modal window is open.
template <typename T>
void WhenModalOpens(std::function<void(T*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(w);
            return;
        }
        if (triesLeft <= 0) {
            ADD_FAILURE() << "the modal window did not open";
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            return;
        }
        WhenModalOpens<T>(act, triesLeft - 1);
    });
}

// Types text into a widget key by key (QTest::keyClicks takes ASCII only).
inline void TypeText(QWidget* w, const QString& text)
{
    for (QChar ch : text) {
        const int key = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

inline QColor PixelAt(QWidget* w, int x, int y)
{
    return w->grab().toImage().pixelColor(x, y);
}

}
