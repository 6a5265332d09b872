/*
 * Steps a BannerScroll by hand through Tick(), with no clock, and reads back its top and its
 * running and visible states. Each test builds its own banner, so tick counts start from the first
 * place, 80. While running, a tick lowers the top by one until the wrap sends it to 120; the
 * pointer over a rider stops that and the pointer over the text starts it again. Hide() ends both
 * for good.
 */
#include "core/promo/banner_scroll.h"

#include <gtest/gtest.h>

namespace cs::promo {
namespace {

void Ticks(BannerScroll& scroll, int n) {
    for (int i = 0; i < n; ++i)
        scroll.Tick();
}

TEST(BannerScroll, StartsAtItsStartPlaceRunningAndVisible) {
    BannerScroll scroll;
    EXPECT_EQ(scroll.top(), 80);
    EXPECT_TRUE(scroll.running());
    EXPECT_TRUE(scroll.visible());
}

struct TickCase {
    int ticks;
    int top;
    friend void PrintTo(const TickCase& c, std::ostream* os) { *os << c.ticks << " ticks -> " << c.top; }
};

class BannerScrollTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(BannerScrollTicks, TopAfterTicksFromStartUp) {
    BannerScroll scroll;
    Ticks(scroll, GetParam().ticks);
    EXPECT_EQ(scroll.top(), GetParam().top) << "after " << GetParam().ticks << " ticks";
}

// The first pass runs from 80 for 930 ticks; every later pass from 120 for 970 ticks. The top
// never stays at -850: the tick that reaches it puts the panel back at 120.
INSTANTIATE_TEST_SUITE_P(Passes, BannerScrollTicks,
                         ::testing::Values(TickCase{1, 79}, TickCase{80, 0}, TickCase{929, -849},
                                           TickCase{930, 120}, TickCase{931, 119}, TickCase{930 + 969, -849},
                                           TickCase{930 + 970, 120}, TickCase{930 + 970 * 5, 120},
                                           TickCase{930 + 970 * 5 + 500, -380}));

TEST(BannerScroll, TopStaysBetweenWrapAndReentryOverManyPasses) {
    BannerScroll scroll;
    int wraps = 0;
    int previous = scroll.top();
    for (int i = 0; i < 10'000; ++i) {
        scroll.Tick();
        ASSERT_GT(scroll.top(), -850);
        ASSERT_LE(scroll.top(), 120);
        // A rise can only be the wrap, so it must go from -849 straight to 120; a tick without one
        // must take off exactly one.
        if (scroll.top() > previous) {
            EXPECT_EQ(scroll.top(), 120);
            EXPECT_EQ(previous, -849);
            ++wraps;
        } else {
            EXPECT_EQ(scroll.top(), previous - 1);
        }
        previous = scroll.top();
    }
    // The first wrap comes at tick 930, and the 9070 ticks left hold 9 whole passes of 970, so
    // there are 10 wraps.
    EXPECT_EQ(wraps, 1 + (10'000 - 930) / 970);
}

// 10 ticks take the top from 80 to 70, the 25 paused ones count for nothing, and 3 more after the
// resume give 67.
TEST(BannerScroll, PointerOverARiderPausesAndOverTheTextResumes) {
    BannerScroll scroll;
    Ticks(scroll, 10);
    scroll.PointerOverRider();
    EXPECT_FALSE(scroll.running());
    Ticks(scroll, 25);
    EXPECT_EQ(scroll.top(), 70) << "a paused banner holds still";

    scroll.PointerOverRider();
    EXPECT_FALSE(scroll.running()) << "moving on over a rider keeps it paused";

    scroll.PointerOverText();
    EXPECT_TRUE(scroll.running());
    Ticks(scroll, 3);
    EXPECT_EQ(scroll.top(), 67);

    scroll.PointerOverText();
    EXPECT_TRUE(scroll.running()) << "moving over the text while running changes nothing";
    EXPECT_TRUE(scroll.visible());
}

TEST(BannerScroll, PauseAndResumeAroundTheWrap) {
    BannerScroll scroll;
    Ticks(scroll, 929);
    scroll.PointerOverRider();
    // Ticks during a pause are not saved up: the top waits one step short of the wrap, and the
    // first tick after the resume makes it.
    Ticks(scroll, 5);
    EXPECT_EQ(scroll.top(), -849);
    scroll.PointerOverText();
    scroll.Tick();
    EXPECT_EQ(scroll.top(), 120);
}

// Each way to the gone state: from running, from paused, and after some passes.
struct HideCase {
    const char* name;
    int ticks_before;
    bool paused_before;
    friend void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }
};

class BannerScrollHide : public ::testing::TestWithParam<HideCase> {};

TEST_P(BannerScrollHide, GoneForGood) {
    BannerScroll scroll;
    Ticks(scroll, GetParam().ticks_before);
    if (GetParam().paused_before)
        scroll.PointerOverRider();
    // Taken after the pause, so the last check compares with the place at the moment of hiding: 80
    // at start-up, -220 after 300 ticks, -450 after 1500.
    const int top = scroll.top();

    scroll.Hide();
    EXPECT_FALSE(scroll.visible());
    EXPECT_FALSE(scroll.running());

    // 2000 is not a whole number of passes, so a banner that went on moving would not end up at
    // the same top by chance.
    Ticks(scroll, 2000);
    scroll.PointerOverText();
    EXPECT_FALSE(scroll.running()) << "the pointer cannot restart a hidden banner";
    Ticks(scroll, 10);
    scroll.PointerOverRider();
    scroll.PointerOverText();
    scroll.Hide();
    EXPECT_FALSE(scroll.visible());
    EXPECT_FALSE(scroll.running());
    EXPECT_EQ(scroll.top(), top);
}

INSTANTIATE_TEST_SUITE_P(States, BannerScrollHide,
                         ::testing::Values(HideCase{"AtStartUp", 0, false}, HideCase{"Running", 300, false},
                                           HideCase{"Paused", 300, true},
                                           HideCase{"SecondPass", 1500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace cs::promo
