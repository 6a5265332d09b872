#pragma once
// A shown main window on the test's display, driven through its real widgets.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "core/settings/ini_settings_file.h"
#include "core/settings/settings_store.h"
#include "ui/gauge/car_gauge.h"
#include "ui/mainwindow/main_menu_bar.h"
#include "ui/mainwindow/main_window.h"
#include "ui/skin/core_text.h"

inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ", alpha " << c.alpha() << ")";
}

namespace cs::test {

inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

inline QColor ToQColor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

// The colour a widget is drawn with just inside its top left corner: a box's background
// (its caption or text stands right-aligned, away from that spot).
// It is read from the window's own rendering, so a transparent label shows what lies under it.
inline QColor InsideColour(QWidget* w) {
    QWidget* top = w->window();
    const QImage img = top->grab(QRect(w->mapTo(top, QPoint(0, 0)), w->size())).toImage();
    return img.pixelColor(4, 2);
}

class MainWindowTest : public ::testing::Test {
protected:
    // The window over an in-memory settings store; UseIniFile() before Open() for a real file.
    void UseIniFile() {
        iniPath_ = dir_.filePath(QStringLiteral("CSCalc.INI"));
        ini_ = std::make_unique<IniSettingsFile>(iniPath_.toStdString());
    }

    void Open() {
        SettingsStore* store = ini_ ? static_cast<SettingsStore*>(ini_.get()) : &memory_;
        window_ = std::make_unique<MainWindow>(store);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        // QtTest's QTRY macros do not fail a GoogleTest test: wait, then assert.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window_->isActiveWindow(); }))
            << "the window never became active";
    }

    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override { window_.reset(); }

    MainWindow& w() { return *window_; }
    const WindowModel& model() { return window_->model(); }

    QWidget* widget(const QString& name) {
        QWidget* c = window_->control(name);
        EXPECT_NE(c, nullptr) << "no control " << name.toStdString();
        return c;
    }
    QLineEdit* edit(const QString& name) { return qobject_cast<QLineEdit*>(widget(name)); }
    QString text(const QString& name) {
        QWidget* c = widget(name);
        if (auto* e = qobject_cast<QLineEdit*>(c))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(c))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            return b->text();
        return {};
    }
    bool visible(const QString& name) { return widget(name)->isVisible(); }

    // A left click on a control the user can see and use.
    void Click(const QString& name, QPoint at = QPoint()) {
        QWidget* c = widget(name);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isVisible()) << name.toStdString() << " is not visible";
        ASSERT_TRUE(c->isEnabled()) << name.toStdString() << " is disabled";
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, at.isNull() ? c->rect().center() : at);
    }
    // A keypad key: the digit is entered on the release of the mouse button.
    void Key(const QString& name, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* c = widget(name);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isVisible()) << name.toStdString();
        QTest::mousePress(c, button, Qt::NoModifier, c->rect().center());
        QTest::mouseRelease(c, button, Qt::NoModifier, c->rect().center());
    }
    void PressDigits(const QString& digits) {
        for (QChar d : digits)
            Key(QStringLiteral("Number") + d);
    }
    // Clicks into an input box (it empties) and types text on the keyboard.
    void Type(const QString& box, const QString& typed) {
        Click(box);
        QLineEdit* e = edit(box);
        ASSERT_TRUE(e->hasFocus()) << box.toStdString();
        QTest::keyClicks(e, typed);
    }
    void Select(int n) { Click(QStringLiteral("CalcSelet%1").arg(n)); }
    void Metric() { Click(QStringLiteral("Option3")); }
    void English() { Click(QStringLiteral("Option2")); }

    QTemporaryDir dir_;
    MemorySettingsStore memory_;
    QString iniPath_;
    std::unique_ptr<IniSettingsFile> ini_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace cs::test
