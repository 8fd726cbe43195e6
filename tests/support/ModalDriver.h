#pragma once
// Drives windows that open with exec(): the step runs once the window of the given type is
// the active modal window, from inside its own event loop. Steps may arm further steps for
// the windows they open in turn. A window that never shows fails the test after the time
// allowed and the modal window then in front is closed, so the test cannot hang.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testmodal {

template <typename T>
void WhenModal(std::function<void(T*)> step, int timeoutMs = 10000)
{
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, step, timeoutMs] {
        QWidget* front = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<T*>(front); w && w->isVisible()) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            step(w);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            ADD_FAILURE() << "window " << T::staticMetaObject.className() << " did not open";
            if (front)
                front->close();
        }
    });
    poll->start();
}

} // namespace testmodal
