/*
 * Finds the active modal window by polling with single-shot timers, which the window's own event
 * loop serves while the test is blocked in the call that opened it.
 */
#include "modal_driver.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr int kPollMs = 10;
// 1000 waits of 10 ms give the window about 10 seconds to appear.
constexpr int kMaxPolls = 1000;

void Poll(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action, int polls) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && match(modal)) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(modal)) << modal->objectName().toStdString();
        action(modal);
        if (modal->isVisible()) {
            ADD_FAILURE() << "window still open after the action: " << modal->objectName().toStdString();
            modal->close();
        }
        return;
    }
    // Whatever modal window is up instead gets closed, so that the blocked call returns and the
    // test can end with the failure.
    if (polls >= kMaxPolls) {
        ADD_FAILURE() << "the expected modal window did not appear";
        if (modal != nullptr)
            modal->close();
        return;
    }
    QTimer::singleShot(kPollMs, [match = std::move(match), action = std::move(action), polls]() mutable {
        Poll(std::move(match), std::move(action), polls + 1);
    });
}

} // namespace

void OnModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action) {
    // A zero timer fires from the next event loop to run, so the caller can go on and open the
    // window first.
    QTimer::singleShot(0, [match = std::move(match), action = std::move(action)]() mutable {
        Poll(std::move(match), std::move(action), 0);
    });
}

void OnModalNamed(const QString& objectName, std::function<void(QWidget*)> action) {
    OnModal([objectName](QWidget* w) { return w->objectName() == objectName; }, std::move(action));
}

void ClickWidget(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}
