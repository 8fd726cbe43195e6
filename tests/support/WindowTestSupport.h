#pragma once
// Small helpers of the window tests: a child widget found by its object name, a click on a
// named button and a window shown and made active.
#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace wintest {

// The child of `w` with that object name; a missing one fails the test (and gives null).
template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

inline void click(QWidget* w, const char* name)
{
    auto* b = child<QAbstractButton>(w, name);
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

inline void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

}  // namespace wintest
