#pragma once
// Drives windows that open with exec(): the step runs once the window of the given type is
// the active modal window, from inside its own event loop. Steps may arm further steps for
// the windows they open in turn. A window that never shows fails the test after the time
// allowed and the modal window then in front is closed, so the test cannot hang.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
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

// While it lives, closes every modal window that comes to the front (a dialog is rejected)
// but `keep`, looking every `intervalMs`; `seen`, when given, is handed each one first. Walks
// that open window after window use it, so that a search or a file dialog opened on the way
// cannot stop them.
class ModalCloser {
public:
    explicit ModalCloser(QWidget* keep, int intervalMs = 20, std::function<void(QWidget*)> seen = {})
        : m_keep(keep), m_seen(std::move(seen))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* front = QApplication::activeModalWidget();
            if (!front || !front->isVisible() || front == m_keep)
                return;
            if (m_seen)
                m_seen(front);
            if (auto* d = qobject_cast<QDialog*>(front))
                d->reject();
            else
                front->close();
        });
        m_timer.start(intervalMs);
    }

private:
    QPointer<QWidget> m_keep;
    std::function<void(QWidget*)> m_seen;
    QTimer m_timer;
};

} // namespace testmodal
