/*
 * Opens the information windows modally and drives them as a user would, checking their look,
 * navigation, order links and screen shots. A test that shows a window first queues an action
 * through OnModalNamed, then calls a blocking Show function. The action runs inside the window's
 * event loop, checks and clicks, and closes the window so that the call can return. The fixture
 * supplies the parent window, a recording opener and the address label, and the parameterised
 * suites build on it.
 */
#include "ui/promo/info_windows.h"

#include "modal_driver.h"
#include "recording_opener.h"
#include "ui/skin/skin.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cs::ui;

const QUrl kOrder(QStringLiteral("https://www.cranksmith.example/Order.htm"));

class InfoWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        main_ = std::make_unique<QWidget>();
        main_->setObjectName(QStringLiteral("frmCalculator"));
        cs::ApplySkin(main_.get());
        main_->resize(400, 300);
        // main_ owns the label, so the plain pointer is valid as long as main_ lives. Hiding it
        // explicitly keeps it hidden when the parent is shown below.
        lblURL_ = new QLabel(main_.get());
        lblURL_->hide();
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    }

    // Returns once the window has closed, so the action that closes it must be queued beforehand.
    // 1 picks the first window and any other number the second, in step with MainName.
    void ShowMain(int which) {
        if (which == 1)
            ShowDynoMain(main_.get(), opener_, lblURL_);
        else
            ShowDynoMain2(main_.get(), opener_, lblURL_);
    }

    static QString MainName(int which) {
        return which == 1 ? QStringLiteral("frmDynoMain") : QStringLiteral("frmDynoMain2");
    }

    // A missing child is reported here but null is still returned, since ASSERT macros don't work
    // in a function that returns a value. Callers assert on the result or pass it to ClickWidget,
    // which does.
    static QWidget* Find(QWidget* window, const QString& name) {
        QWidget* child = window->findChild<QWidget*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString() << " in " << window->objectName().toStdString();
        return child;
    }

    // Members are destroyed in reverse order, so main_ and its children go while opener_, which
    // the windows were given by reference, still exists.
    RecordingOpener opener_;
    std::unique_ptr<QWidget> main_;
    QLabel* lblURL_ = nullptr;
};

struct WindowCase {
    // Serves both as the object name to wait for and as the test name's suffix, so it must also be
    // a valid GoogleTest name.
    const char* name;
    std::function<void(QWidget*, LinkOpener&, QLabel*)> show;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class InfoWindows : public InfoWindowTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(InfoWindows, OpensModalFixedCentredSkinnedAndCloses) {
    const QString name = QString::fromLatin1(GetParam().name);
    bool shown = false;
    OnModalNamed(name, [&](QWidget* w) {
        shown = true;
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed size";
        EXPECT_GT(w->width(), 200);
        EXPECT_TRUE(w->styleSheet().contains(cs::SkinStyleSheet())) << "the program's skin";
        const QPoint screen_centre = w->screen()->availableGeometry().center();
        const QPoint centre = w->geometry().center();
        // Manhattan length adds the horizontal and vertical offsets: 25 pixels across and 15 down
        // make 40 and pass, 30 and 15 make 45 and fail.
        EXPECT_LE((centre - screen_centre).manhattanLength(), 40) << "centred on the screen";
        EXPECT_LE(w->width(), w->screen()->availableGeometry().width());
        EXPECT_LE(w->height(), w->screen()->availableGeometry().height());
        ClickWidget(Find(w, "btnClose"));
    });
    GetParam().show(main_.get(), opener_, lblURL_);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The lambdas drop the opener and label, which the screen shot windows don't take, so that all
// cases fit one signature.
INSTANTIATE_TEST_SUITE_P(
    Windows, InfoWindows,
    ::testing::Values(
        WindowCase{"frmDynoMain", ShowDynoMain}, WindowCase{"frmDynoMain2", ShowDynoMain2},
        WindowCase{"frmDynoScreen1", [](QWidget* p, LinkOpener&, QLabel*) { ShowDynoScreen1(p); }},
        WindowCase{"frmDynoScreen2", [](QWidget* p, LinkOpener&, QLabel*) { ShowDynoScreen2(p); }},
        WindowCase{"frmDynoScreen22", [](QWidget* p, LinkOpener&, QLabel*) { ShowDynoScreen22(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoWindowTest, WindowsAreBuiltOnlyWhenOpened) {
    EXPECT_TRUE(main_->findChildren<QDialog*>().isEmpty());
    // Creating is not showing: nothing blocks here. The returned pointer owns the dialog, so
    // reset() destroys it and the search below main_ must find none.
    auto window = CreateDynoMain(main_.get(), opener_, lblURL_);
    EXPECT_EQ(window->objectName(), QStringLiteral("frmDynoMain"));
    EXPECT_FALSE(window->isVisible());
    window.reset();
    EXPECT_TRUE(main_->findChildren<QDialog*>().isEmpty()) << "a closed window is gone";
}

struct NavigationCase {
    int main;
    const char* control;
    const char* opens;
    friend void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.control << " -> " << c.opens; }
};

class InfoNavigation : public InfoWindowTest, public ::testing::WithParamInterface<NavigationCase> {};

// The actions nest because the click on the control blocks in the second window's event loop. The
// inner action is therefore queued before that click; it closes the second window, ClickWidget
// returns, and the outer action goes on to close the main one. The reference to main stays valid
// because the outer action is still running.
TEST_P(InfoNavigation, ControlOpensItsWindowOverTheMainOne) {
    const NavigationCase& c = GetParam();
    QStringList seen;
    OnModalNamed(MainName(c.main), [&](QWidget* main) {
        seen << main->objectName();
        OnModalNamed(QString::fromLatin1(c.opens), [&](QWidget* sub) {
            seen << sub->objectName();
            EXPECT_EQ(sub->parentWidget(), main);
            ClickWidget(Find(sub, "btnClose"));
        });
        ClickWidget(Find(main, c.control));
        EXPECT_TRUE(main->isVisible()) << "back on the main information window";
        ClickWidget(Find(main, "btnClose"));
    });
    ShowMain(c.main);
    EXPECT_EQ(seen, QStringList({MainName(c.main), QString::fromLatin1(c.opens)}));
}

INSTANTIATE_TEST_SUITE_P(Controls, InfoNavigation,
                         ::testing::Values(NavigationCase{1, "btnScreenShots2", "frmDynoScreen1"},
                                           NavigationCase{1, "imgDyno", "frmDynoScreen1"},
                                           NavigationCase{1, "btnScreenShots1", "frmDynoScreen2"},
                                           NavigationCase{2, "btnScreenShots", "frmDynoScreen22"},
                                           NavigationCase{2, "imgDyno", "frmDynoScreen22"}));

struct OrderCase {
    int main;
    const char* button;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.button; }
};

class InfoOrder : public InfoWindowTest, public ::testing::WithParamInterface<OrderCase> {};

// An ASSERT inside the action leaves the lambda, not the test. The driver then reports the window
// as still open and closes it, and the count of opened addresses below fails too, as nothing was
// clicked.
TEST_P(InfoOrder, OrderOnlineOpensTheOrderPageOnce) {
    OnModalNamed(MainName(GetParam().main), [&](QWidget* main) {
        auto* button = qobject_cast<QPushButton*>(Find(main, GetParam().button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Order Online"));
        ClickWidget(button);
        EXPECT_TRUE(main->isVisible()) << "the window stays open";
        ClickWidget(Find(main, "btnClose"));
    });
    ShowMain(GetParam().main);
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_EQ(opener_.opened.front(), kOrder);
    EXPECT_EQ(lblURL_->text(), kOrder.toString());
}

INSTANTIATE_TEST_SUITE_P(Buttons, InfoOrder,
                         ::testing::Values(OrderCase{1, "btnOrderOnline1"}, OrderCase{1, "btnOrderOnline2"},
                                           OrderCase{2, "btnOrderOnline"}));

TEST_F(InfoWindowTest, ScreenShotButtonsAreCaptioned) {
    for (int which : {1, 2}) {
        // ShowMain returns before the loop goes on, so the windows come one after the other and
        // the captured loop variable is still alive when the action reads it.
        OnModalNamed(MainName(which), [&](QWidget* main) {
            int shots = 0;
            for (QPushButton* button : main->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("Screen Shots"))
                    ++shots;
            EXPECT_EQ(shots, which == 1 ? 2 : 1);
            ClickWidget(Find(main, "btnClose"));
        });
        ShowMain(which);
    }
}

// A way to open full-screen shot `number` from the shots window, and a click that closes it.
struct FullScreenCase {
    int number;
    const char* control; // "btnFullScreen" or "imgShot", followed by the number
    Qt::MouseButton button;
    bool in_corner;
    friend void PrintTo(const FullScreenCase& c, std::ostream* os) { *os << c.control << c.number; }
};

// Two cases for each shot: its button, then a left click in the centre to close, and its picture,
// then a right click in the corner. This shows that closing depends on neither mouse button nor
// position.
std::vector<FullScreenCase> FullScreenCases() {
    std::vector<FullScreenCase> cases;
    for (int n = kFirstFullScreenShot; n <= kLastFullScreenShot; ++n) {
        cases.push_back({n, "btnFullScreen", Qt::LeftButton, false});
        cases.push_back({n, "imgShot", Qt::RightButton, true});
    }
    return cases;
}

class FullScreenShots : public InfoWindowTest, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenShots, OpenFromTheShotsWindowFillTheScreenAndCloseOnAClick) {
    const FullScreenCase& c = GetParam();
    const int number = c.number;
    // The number ties three names together: 3, for instance, would give frmDynoScreen3,
    // btnFullScreen3 and imgShot3.
    const QString full_name = QStringLiteral("frmDynoScreen%1").arg(number);
    bool closed_by_click = false;
    OnModalNamed(QStringLiteral("frmDynoScreen1"), [&](QWidget* shots) {
        OnModalNamed(full_name, [&](QWidget* full) {
            QScreen* screen = full->screen();
            // The window system may apply the full-screen geometry after the window appears, so
            // this keeps processing events until it matches or the wait times out.
            EXPECT_TRUE(QTest::qWaitFor([&] { return full->geometry() == screen->geometry(); }))
                << "fills the screen";
            EXPECT_TRUE(full->windowState() & Qt::WindowFullScreen);
            QWidget* picture = Find(full, "imgFullScreen");
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(
                picture->toolTip(),
                QStringLiteral("Click your mouse button anywhere on this screen to return to the main menu"));
            const QPoint at = c.in_corner ? QPoint(2, 2) : picture->rect().center();
            QTest::mouseClick(picture, c.button, {}, at);
            // Read before the action returns, because Poll closes a window that is still visible
            // and would hide the difference. The click itself must close the window, not a later
            // event.
            closed_by_click = !full->isVisible();
        });
        ClickWidget(Find(shots, QString::fromLatin1(c.control) + QString::number(number)));
        ClickWidget(Find(shots, "btnClose"));
    });
    ShowDynoScreen1(main_.get());
    EXPECT_TRUE(closed_by_click);
}

INSTANTIATE_TEST_SUITE_P(Shots, FullScreenShots, ::testing::ValuesIn(FullScreenCases()),
                         [](const auto& info) {
                             return std::string(info.param.control) + std::to_string(info.param.number);
                         });

TEST_F(InfoWindowTest, ShotsWindowShowsFourCaptionedShots) {
    OnModalNamed(QStringLiteral("frmDynoScreen1"), [&](QWidget* shots) {
        for (int n = kFirstFullScreenShot; n <= kLastFullScreenShot; ++n) {
            auto* button = qobject_cast<QPushButton*>(Find(shots, QStringLiteral("btnFullScreen%1").arg(n)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QStringLiteral("View Full Screen"));
            QWidget* picture = Find(shots, QStringLiteral("imgShot%1").arg(n));
            ASSERT_NE(picture, nullptr);
            EXPECT_LT(button->geometry().top(), picture->geometry().top())
                << "the button is above its picture";
        }
        int captions = 0;
        // Captions are told apart from other labels by their dynamic role property.
        for (QLabel* label : shots->findChildren<QLabel*>())
            if (label->property("role").toString() == QStringLiteral("caption"))
                ++captions;
        EXPECT_EQ(captions, 4);
        ClickWidget(Find(shots, "btnClose"));
    });
    ShowDynoScreen1(main_.get());
}

} // namespace
