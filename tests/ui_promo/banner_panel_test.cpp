#include "ui/promo/banner_panel.h"

#include "core/promo/banner_text.h"
#include "core/promo/promo_links.h"
#include "modal_driver.h"
#include "recording_opener.h"
#include "ui/promo/painted_picture.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using cs::ui::BannerPanel;

namespace {

const QColor kBannerBlue(147, 192, 230);
// Far lower than the panel, which is 950 pixels high, so only a slice of the panel is visible at a
// time.
constexpr QSize kTopArea(571, 113);

// A stand-in for the main window: the top area Picture1 and the hidden lblURL.
class BannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real pointer moves with QTest::mouseMove: start each test with it out of the way.
        QCursor::setPos(QPoint(1270, 1010));
        window_ = std::make_unique<QWidget>();
        window_->setObjectName(QStringLiteral("frmCalculator"));
        // The skin goes on first, so the colour given to the top area below is not replaced by it.
        cs::ApplySkin(window_.get());
        window_->resize(600, 200);
        picture1_ = new QWidget(window_.get());
        picture1_->setObjectName(QStringLiteral("Picture1"));
        picture1_->setGeometry(QRect(QPoint(8, 12), kTopArea));
        // Set before the panel is built, which is expected to take over this background colour.
        QPalette colours = picture1_->palette();
        colours.setColor(QPalette::Window, kBannerBlue);
        picture1_->setPalette(colours);
        picture1_->setAutoFillBackground(true);
        lblURL_ = new QLabel(window_.get());
        lblURL_->setObjectName(QStringLiteral("lblURL"));
        lblURL_->hide();
        // The panel becomes a child of Picture1, so the window deletes it and banner_ is only a
        // view of it.
        banner_ = new BannerPanel(opener_, lblURL_, picture1_);
    }

    void Show() {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    template <typename T = QWidget> T* Child(const char* name) const {
        // A missing child is reported here but the test goes on, so callers that use the pointer
        // further should check it for null.
        T* child = banner_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Ticks until the element lies wholly inside the visible top area.
    void ScrollIntoView(QWidget* element) {
        // From the start the first wrap takes 930 ticks and a full pass 970, together 1900, so
        // 2000 ticks bring any element past the area. The panel must not be paused, because tick()
        // would then not move it.
        for (int i = 0; i < 2000; ++i) {
            // For example, btnVisitOnline lies 60 below the panel's top and is 33 high. It first
            // fits into the 113 pixel area with the panel at 20, which is 60 ticks after the start
            // at 80.
            const QRect shown(element->mapTo(picture1_, QPoint(0, 0)), element->size());
            if (QRect(QPoint(0, 0), kTopArea).contains(shown))
                return;
            banner_->tick();
        }
        FAIL() << element->objectName().toStdString() << " never scrolled into view";
    }

    // A point of the text, left of every riding element, near the top of the visible area.
    QPoint TextPointInView() const {
        auto* text = Child<QLabel>("lblScroll");
        // Negative once the start of the text has scrolled out at the top; the point then stays 5
        // pixels below the edge of the visible area. At x = 30 it lies left of the leftmost
        // element, which begins at 12 + 128 = 140.
        const int text_top = text->mapTo(picture1_, QPoint(0, 0)).y();
        return text->mapFrom(picture1_, QPoint(30, std::max(text_top, 0) + 5));
    }

    // Members are destroyed in reverse order, so the window with the panel inside goes before the
    // opener the panel was given.
    RecordingOpener opener_;
    std::unique_ptr<QWidget> window_;
    QWidget* picture1_ = nullptr;
    QLabel* lblURL_ = nullptr;
    BannerPanel* banner_ = nullptr;
};

TEST_F(BannerTest, PanelStartsAtItsPlaceInTheTopAreaColours) {
    EXPECT_EQ(banner_->objectName(), QStringLiteral("p1"));
    EXPECT_EQ(banner_->parentWidget(), picture1_);
    // The panel starts with its top 80 pixels down, so it is partly visible from the first moment.
    EXPECT_EQ(banner_->geometry(), QRect(12, 80, 550, 950));
    EXPECT_TRUE(banner_->autoFillBackground());
    EXPECT_EQ(banner_->palette().color(QPalette::Window), kBannerBlue);
}

struct PlaceCase {
    const char* name;
    QRect place;
    const char* caption; // null for the picture
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

// Combines the fixture with parameters, so the cases run on the same prepared window as the plain
// tests.
class BannerPlaces : public BannerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(BannerPlaces, ElementAtItsPlace) {
    QWidget* element = Child(GetParam().name);
    ASSERT_NE(element, nullptr);
    // Positions are relative to the panel, so they hold wherever it has scrolled to.
    EXPECT_EQ(element->geometry(), GetParam().place);
    if (GetParam().caption != nullptr) {
        auto* button = qobject_cast<QPushButton*>(element);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(GetParam().caption));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Riders, BannerPlaces,
    ::testing::Values(PlaceCase{"btnVisitOnline", {160, 60, 225, 33}, "www.cranksmith.example"},
                      PlaceCase{"btnDynoInfo1", {180, 555, 181, 33}, "Engine Dyno Information"},
                      PlaceCase{"Image1", {128, 780, 292, 47}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerTest, PartnerPictureIsFramedAndInvitesAVisit) {
    auto* picture = Child<cs::ui::PaintedPicture>("Image1");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->framed());
    EXPECT_TRUE(picture->toolTip().contains(QStringLiteral("Visit")));
    EXPECT_TRUE(picture->toolTip().contains(QStringLiteral("downloads.example")));
}

TEST_F(BannerTest, TextLabelHoldsTheBannerTextInBoldTwelvePointCentred) {
    auto* text = Child<QLabel>("lblScroll");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->pos(), QPoint(8, 8));
    EXPECT_EQ(text->width(), 532);
    EXPECT_TRUE(text->font().bold());
    EXPECT_EQ(text->font().pointSize(), 12);
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(text->wordWrap());
    EXPECT_FALSE(text->autoFillBackground());
    // The source text uses CR LF line ends, while the label is expected to hold plain LF.
    const QString expected = QString::fromStdString(cs::promo::BannerText()).replace("\r\n", "\n");
    EXPECT_EQ(text->text(), expected);
    // The label does not clip its text, and its last row must still lie inside the 950 pixel
    // panel.
    EXPECT_GE(text->height(), text->heightForWidth(532)) << "the label grows to fit the text";
    EXPECT_LE(text->geometry().bottom(), 950) << "the text fits in the panel";
}

// The runs of blank lines leave room for the riding elements: with them taken away, the rows
// they cover show nothing but the banner's background.
TEST_F(BannerTest, RidingElementsSitInBlankLinesOfTheText) {
    Show();
    const char* const riders[] = {"btnVisitOnline", "btnDynoInfo1", "Image1"};
    for (const char* name : riders)
        Child(name)->hide();
    // grab() renders the whole panel, including what the top area cuts off on the screen, so image
    // rows equal panel rows. Hidden children are left out.
    const QImage image = banner_->grab().toImage();
    for (const char* name : riders) {
        // A hidden widget keeps its geometry, so the place to examine is still known.
        const QRect place = Child(name)->geometry();
        int ink = 0;
        // The full width of the panel is searched, so text beside an element counts as covered
        // too.
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kBannerBlue)
                    ++ink;
        EXPECT_EQ(ink, 0) << name << " covers text";
    }
}

TEST_F(BannerTest, TimerOneTicksEveryThirtyMilliseconds) {
    QTimer* timer = banner_->timer();
    EXPECT_EQ(timer->objectName(), QStringLiteral("Timer1"));
    EXPECT_EQ(timer->interval(), 30);
    EXPECT_TRUE(timer->isActive());
    Show();
    // No tick() is called here: only the running timer can take the panel above its starting
    // place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner_->y() < 80; })) << "the timer moves the panel";
}

// The timer is active here too, but it cannot fire because the test never processes events. The
// positions therefore depend only on the ticks made by hand.
TEST_F(BannerTest, EachTickMovesThePanelUpOnePixelAndWrapsInTheSameTick) {
    const int start = banner_->y();
    ASSERT_EQ(start, 80);
    banner_->tick();
    EXPECT_EQ(banner_->pos(), QPoint(12, 79));
    // With the tick above these make 929 ticks, and 80 - 929 = -849. The next one would reach -850
    // and puts the panel at 120 instead, so -850 is never seen.
    for (int i = 1; i < 929; ++i)
        banner_->tick();
    EXPECT_EQ(banner_->y(), -849);
    banner_->tick();
    EXPECT_EQ(banner_->pos(), QPoint(12, 120));
    for (int i = 0; i < 970; ++i)
        banner_->tick();
    EXPECT_EQ(banner_->y(), 120) << "a full pass from 120 is 970 ticks";
    // The widget's position must agree with the scroll state it is taken from.
    EXPECT_EQ(banner_->y(), banner_->scroll().top());
}

class BannerPause : public BannerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BannerPause, PointerOverARiderStopsTheTimerAndOverTheTextRestartsIt) {
    Show();
    QWidget* rider = Child(GetParam());
    ASSERT_NE(rider, nullptr);
    ScrollIntoView(rider);
    // The pointer really moves, so its events arrive through the window system.
    QTest::mouseMove(rider, rider->rect().center());
    // The mouse event is delivered by the event loop, so the pause is awaited rather than expected
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !banner_->timer()->isActive(); }));
    EXPECT_FALSE(banner_->scroll().running());
    const int held = banner_->y();
    // Pausing must hold against a direct tick() as well, not just stop the timer.
    banner_->tick();
    EXPECT_EQ(banner_->y(), held) << "a paused banner holds still";

    // Moving over the text is what resumes the scrolling, so the point must be on the visible text
    // and not on an element.
    QTest::mouseMove(Child("lblScroll"), TextPointInView());
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner_->timer()->isActive(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner_->y() != held; })) << "scrolling resumes";
}

INSTANTIATE_TEST_SUITE_P(Riders, BannerPause, ::testing::Values("btnVisitOnline", "btnDynoInfo1", "Image1"));

TEST_F(BannerTest, LeavingARiderWithoutCrossingTheTextKeepsItPaused) {
    Show();
    QWidget* rider = Child("btnVisitOnline");
    ScrollIntoView(rider);
    QTest::mouseMove(rider, rider->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !banner_->timer()->isActive(); }));
    // Picture1 covers x 8 to 578 and y 12 to 124, so this point is on the window but not on the
    // panel or its text.
    QTest::mouseMove(window_.get(), QPoint(590, 190)); // outside the top area
    // Waits until the element has noticed the pointer leaving; checking the timer earlier would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rider->underMouse(); }));
    EXPECT_FALSE(banner_->timer()->isActive());
}

// Each state the user can be in when he starts working.
struct HideCase {
    const char* name;
    // Ticks made by hand before hiding; the timer may add a few while the window is being shown.
    int ticks;
    bool paused;
    friend void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }
};

class BannerHide : public BannerTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(BannerHide, HiddenForGood) {
    Show();
    for (int i = 0; i < GetParam().ticks; ++i)
        banner_->tick();
    if (GetParam().paused) {
        QWidget* rider = Child("btnVisitOnline");
        ScrollIntoView(rider);
        QTest::mouseMove(rider, rider->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !banner_->timer()->isActive(); }));
    }
    // Taken directly before hiding with no events processed in between, so the timer cannot change
    // it.
    const int top = banner_->y();
    auto* text = Child<QLabel>("lblScroll");

    banner_->hideForGood();
    EXPECT_FALSE(banner_->isVisible());
    EXPECT_FALSE(banner_->timer()->isActive());

    banner_->tick();
    EXPECT_EQ(banner_->y(), top);
    // A hidden label gets no pointer events from the window system, so enter and move are sent to
    // it directly. Over a visible text they would restart a paused banner.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(text, &enter);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), text->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(text, &move);
    EXPECT_FALSE(banner_->timer()->isActive()) << "nothing restarts a hidden banner";
    EXPECT_FALSE(banner_->isVisible());

    // Showing a parent also shows its children, except those that were hidden explicitly. This
    // checks that the panel is one of the exceptions.
    window_->hide();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_FALSE(banner_->isVisible()) << "showing the window again does not bring it back";
    EXPECT_FALSE(banner_->timer()->isActive());
}

// 400 ticks bring the panel to about 80 - 400 = -320. With 1200 it wraps after 930, and the other
// 270 take it from 120 to about -150.
INSTANTIATE_TEST_SUITE_P(States, BannerHide,
                         ::testing::Values(HideCase{"RightAfterStartUp", 0, false},
                                           HideCase{"Scrolling", 400, false}, HideCase{"Paused", 0, true},
                                           HideCase{"SecondPass", 1200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name of the element serves as the test name too, which works because it has only letters and
// digits.
struct LinkCase {
    const char* rider;
    const char* url;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.rider; }
};

class BannerLinks : public BannerTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(BannerLinks, ClickOpensItsAddressOnceThroughLblUrl) {
    Show();
    QWidget* rider = Child(GetParam().rider);
    ScrollIntoView(rider);
    ClickWidget(rider);
    // Fatal, because front() on an empty list is undefined; the exact size also catches a click
    // handled twice.
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_EQ(opener_.opened.front(), QUrl(QString::fromLatin1(GetParam().url)));
    // The address is left in the label, which must stay hidden all the while.
    EXPECT_EQ(lblURL_->text(), QString::fromLatin1(GetParam().url));
    EXPECT_FALSE(lblURL_->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Riders, BannerLinks,
                         ::testing::Values(LinkCase{"btnVisitOnline",
                                                    "https://www.cranksmith.example/index.htm"},
                                           LinkCase{"Image1", "https://downloads.example"}),
                         [](const auto& info) { return std::string(info.param.rider); });

TEST_F(BannerTest, DynoInformationButtonShowsTheDynoWindowModally) {
    Show();
    QWidget* button = Child("btnDynoInfo1");
    ScrollIntoView(button);
    int requests = 0;
    QObject::connect(banner_, &BannerPanel::dynoInfoRequested, [&] { ++requests; });
    bool shown = false;
    // Set up before the click, since the window is modal and the click may not return until it is
    // closed. Closing it from here lets the test go on.
    OnModalNamed(QStringLiteral("frmDynoMain"), [&](QWidget* w) {
        shown = true;
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        w->close();
    });
    ClickWidget(button);
    EXPECT_TRUE(shown);
    // One click asks for the window once, and no address may be opened on the way.
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(opener_.opened.empty());
}

} // namespace
