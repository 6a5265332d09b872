// ET/MPH calibration: the start-up load of the four factors, the bars' change handling, Restore
// Defaults, and the calibration mode's screens.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings_store.h"
#include "core/window/window_model.h"
#include "window_test_support.h"

namespace cs {
namespace {

using test::ExpectNormal;
using Writes = std::vector<std::pair<std::string, std::string>>;

// The value field the settings file gets: a blank, the number, blanks up to 20 characters.
std::string Field(const std::string& number) {
    std::string s = " " + number;
    // The count is unsigned, so the number may have at most 19 characters; a longer one would wrap
    // it round instead of giving zero blanks. "10500" makes 6 characters with its leading blank
    // and gets 14 more.
    s.append(20 - s.size(), ' ');
    return s;
}

// Indexed by bar number, with an empty entry 0 because the bars count from 1. The order is the
// quarter mile's ET and MPH, then the eighth mile's, which is not the order Restore Defaults
// writes in.
const char* const kKeys[] = {"", "etfactor", "mphfactor", "etfactor8", "mphfactor8"};

// Each test gets its own empty store and a new window model on top of it, so no factor, write or
// box text carries over from one test to the next.
class Calibration : public ::testing::Test {
protected:
    // Puts the value straight into the map the model reads from and leaves the list of writes
    // alone, so a test can still expect no writes. Call it before StartUp, which is where the
    // factors are read.
    void Store(const char* key, const char* value) { store.values[{"INI_FILE", key}] = value; }
    // Calibration mode with the bars shown and the ET from Power panel set up.
    void ToBars() {
        // Both calls are needed in this order: the first opens the intro, the second shows the
        // bars. The second also sets the input boxes back to "0.", so HP and weight have to be
        // typed after ToBars, not before.
        w.ClickCalibration();
        w.StartCalibration();
    }
    void HpAndWeight(const char* hp, const char* weight) {
        w.TypeInput(2, hp);
        w.TypeInput(3, weight);
    }
    std::string Out(int o) const { return w.panel.txtOutput[o].text; }

    // Declared before the model, which holds a pointer to it: members are built in this order and
    // destroyed in reverse, so the store outlives its user.
    MemorySettingsStore store;
    WindowModel w{&store};
};

// The first check spells the field out in full, blank by blank, so the Field helper used by the
// other tests is itself held to a literal.
TEST_F(Calibration, FactorFieldIsTwentyCharacters) {
    EXPECT_EQ(WindowModel::FactorField(10500), " 10500              ");
    EXPECT_EQ(WindowModel::FactorField(10500).size(), 20u);
    EXPECT_EQ(WindowModel::FactorField(5000), Field("5000"));
}

TEST_F(Calibration, StartUpWithoutStoredValues) {
    w.StartUp();
    for (int bar = 1; bar <= 4; ++bar) {
        EXPECT_EQ(w.VScroll[bar].position, 10000) << bar;
        EXPECT_EQ(w.Factor(bar), 10000.0) << bar;
    }
    // With HP and weight missing, a bar that moves puts 500 and 3000 into boxes 2 and 3. Finding
    // "0." there together with no writes shows that no bar moved at all.
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(w.panel.txtInput[2].text, "0."); // no change handling ran
    EXPECT_EQ(w.panel.txtInput[3].text, "0.");
}

// Without a store there is nothing to read, and start-up has to end with the same bars and factors
// as with an empty file.
TEST(CalibrationWithoutFile, StartUpWithoutASettingsStore) {
    WindowModel w;
    w.StartUp();
    for (int bar = 1; bar <= 4; ++bar) {
        EXPECT_EQ(w.VScroll[bar].position, 10000) << bar;
        EXPECT_EQ(w.Factor(bar), 10000.0) << bar;
    }
}

TEST_F(Calibration, StartUpWithSeveralStoredValuesWritesNothing) {
    // The second bar that moves finds the sample inputs the first one put in place; start-up still
    // stores nothing, so values the bars cannot show stay in the file as the user left them.
    Store("etfactor", "12000.5");
    Store("etfactor8", "99999");
    Store("mphfactor", "10350");
    w.StartUp();
    EXPECT_TRUE(store.writes.empty());
    // The bar holds whole numbers only, so 12000.5 stands at 12000 while the factor keeps its
    // half. Likewise 99999 leaves its bar at the upper end, 15000, but is used unclamped as the
    // factor.
    EXPECT_EQ(w.VScroll[1].position, 12000);
    EXPECT_EQ(w.VScroll[3].position, 15000);
    EXPECT_EQ(w.VScroll[2].position, 10350);
    EXPECT_EQ(w.Factor(1), 12000.5);
    EXPECT_EQ(w.Factor(3), 99999.0);
    EXPECT_EQ(w.Factor(2), 10350.0);
    EXPECT_EQ(w.panel.txtInput[2].text, "500");
    EXPECT_EQ(w.panel.txtInput[3].text, "3000");
    // After start-up a move stores as usual.
    w.SetScrollPosition(4, 10005);
    // The sample inputs left by start-up count as HP and weight, so this first move by hand is
    // stored at once. The list holds this one key only: the odd values read for the other bars are
    // still not written back.
    EXPECT_EQ(store.writes, (Writes{{"mphfactor8", Field("10005")}}));
}

// The parameter is the bar number. The fixture already derives from Test, so only the parameter
// interface is added; TestWithParam would bring in a second Test base.
class StartUpKey : public Calibration, public ::testing::WithParamInterface<int> {};

TEST_P(StartUpKey, OneStoredValueMovesItsOwnBarOnly) {
    const int bar = GetParam();
    Store(kKeys[bar], "10350");
    w.StartUp();
    // All four bars are checked, not just the one stored, so a key read into the wrong bar fails
    // here.
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(w.VScroll[b].position, b == bar ? 10350 : 10000) << b;
        EXPECT_EQ(w.Factor(b), b == bar ? 10350.0 : 10000.0) << b;
    }
    // The bar's change handling found no HP and weight: it put in the sample inputs, stored nothing.
    EXPECT_EQ(w.panel.txtInput[2].text, "500");
    EXPECT_EQ(w.panel.txtInput[3].text, "3000");
    // The sample inputs go into the boxes while these are still hidden: start-up fills in texts
    // but brings up no panel.
    EXPECT_FALSE(w.panel.txtInput[2].visible);
    EXPECT_TRUE(store.writes.empty());
}

INSTANTIATE_TEST_SUITE_P(Bars, StartUpKey, ::testing::Values(1, 2, 3, 4));

// Position and factor are expected separately because they can differ: the position is rounded and
// clamped, the factor is not. For "4999" the bar stands at 5000 and the factor is 4999.
struct StoredCase {
    const char* stored;
    std::int16_t position;
    double factor;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredCase. Failures then show the stored text instead of raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << "\"" << c.stored << "\"";
}

class StartUpStored : public Calibration, public ::testing::WithParamInterface<StoredCase> {};

// A stored value the bars cannot show: the factor is the value read when that is a positive finite
// number, otherwise 10000, and the bar stands where the factor is, clamped into 5000..15000.
TEST_P(StartUpStored, BarClampedFactorAsRead) {
    const StoredCase& c = GetParam();
    Store("etfactor", c.stored);
    w.StartUp();
    EXPECT_EQ(w.VScroll[1].position, c.position);
    EXPECT_EQ(w.Factor(1), c.factor);
    for (int b = 2; b <= 4; ++b) {
        EXPECT_EQ(w.VScroll[b].position, 10000) << b;
        EXPECT_EQ(w.Factor(b), 10000.0) << b;
    }
    EXPECT_TRUE(store.writes.empty());
}

// Halves go to the even neighbour: 12000.5 gives 12000 but 12001.5 gives 12002. A number followed
// by letters counts up to the letters. "1e400" overflows a double and so falls back to 10000,
// while "1e300" is finite and kept. The last value has 22 digits; its first 19 are 1 and eighteen
// zeros, hence 1e18.
INSTANTIATE_TEST_SUITE_P(
    Values, StartUpStored,
    ::testing::Values(StoredCase{"99999", 15000, 99999}, StoredCase{"abc", 10000, 10000},
                      StoredCase{"", 10000, 10000}, StoredCase{"-5", 10000, 10000},
                      StoredCase{"0", 10000, 10000}, StoredCase{"1e300", 15000, 1e300},
                      StoredCase{"1e400", 10000, 10000}, StoredCase{"4999", 5000, 4999},
                      StoredCase{"12000.5", 12000, 12000.5}, StoredCase{"12001.5", 12002, 12001.5},
                      StoredCase{"  10400  ", 10400, 10400}, StoredCase{"10200abc", 10200, 10200},
                      // Only 19 characters are read: "0000000000000000012".
                      StoredCase{"0000000000000000012345", 5000, 12},
                      StoredCase{"1000000000000000000001", 15000, 1000000000000000000.0}));

// A stored factor the bars cannot show reads as 10000, so the first arrow click on its bar moves
// the factor one step from 10000 (10005), not from the bottom of the bar (5005, a 50 % cut).
TEST_F(Calibration, FirstArrowClickAfterAnUnusableStoredValueMovesFromTheFactor) {
    for (const char* stored : {"abc", "", "-5", "0", "1e400"}) {
        SCOPED_TRACE(std::string("stored \"") + stored + "\"");
        // A separate store and model for each text, in place of the fixture's, so that neither the
        // factor nor the write of one round reaches the next.
        MemorySettingsStore s;
        s.values[{"INI_FILE", "mphfactor"}] = stored;
        WindowModel m{&s};
        m.StartUp();
        ASSERT_EQ(m.Factor(2), 10000.0);
        m.ClickCalibration();
        m.StartCalibration();
        // Needed before the move: without HP and weight the click would only put in the sample
        // inputs, and neither store nor change the factor.
        m.TypeInput(2, "500");
        m.TypeInput(3, "3000");
        m.SetScrollPosition(2, static_cast<std::int16_t>(m.VScroll[2].position + m.VScroll[2].smallStep));
        EXPECT_EQ(s.writes, (Writes{{"mphfactor", " 10005              "}}));
        EXPECT_EQ(m.Factor(2), 10005.0);
    }
}

// ---- The bars' change handling ----

struct BarCase {
    int bar;
    const char* quarter; // txtOutput1 with that bar at 10500
    const char* eighth;  // txtOutput2
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << "VScroll" << c.bar;
}

class BarChange : public Calibration, public ::testing::WithParamInterface<BarCase> {};

// The outputs are expected right after the move, without a click on Calculate: the change handling
// recomputes them itself.
TEST_P(BarChange, WithHpAndWeightStoresAndRecomputes) {
    const BarCase& c = GetParam();
    ToBars();
    HpAndWeight("500", "3000");
    // Copies taken before the move, to compare the needles with afterwards.
    const Gauge car2 = w.panel.Car[2], car4 = w.panel.Car[4];
    w.SetScrollPosition(c.bar, 10500);
    EXPECT_EQ(store.writes, (Writes{{kKeys[c.bar], Field("10500")}}));
    for (int b = 1; b <= 4; ++b)
        EXPECT_EQ(w.Factor(b), b == c.bar ? 10500.0 : 10000.0) << b;
    EXPECT_EQ(Out(1), c.quarter);
    EXPECT_EQ(Out(2), c.eighth);
    // No gauge is fed and no other box touched.
    EXPECT_EQ(w.panel.Car[2].value, car2.value);
    EXPECT_EQ(w.panel.Car[4].value, car4.value);
    EXPECT_EQ(w.panel.txtInput[2].text, "500");
    EXPECT_EQ(w.panel.txtInput[3].text, "3000");
    EXPECT_EQ(Out(3), "0.");
}

TEST_P(BarChange, WithoutHpOrWeightPutsSampleInputsThenStoresTheNextMove) {
    const BarCase& c = GetParam();
    ToBars();
    w.TypeInput(2, "450"); // a weight still missing
    // This move is used up by the sample inputs: they replace even the 450 already typed, and
    // neither the factor nor the file follows the bar.
    w.SetScrollPosition(c.bar, 10300);
    EXPECT_EQ(w.panel.txtInput[2].text, "500");
    EXPECT_EQ(w.panel.txtInput[3].text, "3000");
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(w.Factor(c.bar), 10000.0);
    EXPECT_EQ(Out(1), "0.");
    // Now both numbers are there, so this move is handled in full. The outputs equal those of the
    // test above because the sample inputs are the same 500 and 3000.
    w.SetScrollPosition(c.bar, 10500);
    EXPECT_EQ(store.writes, (Writes{{kKeys[c.bar], Field("10500")}}));
    EXPECT_EQ(w.Factor(c.bar), 10500.0);
    EXPECT_EQ(Out(1), c.quarter);
    EXPECT_EQ(Out(2), c.eighth);
}

TEST_P(BarChange, FailedWriteStillChangesTheFactor) {
    const BarCase& c = GetParam();
    store.failWrites = true;
    ToBars();
    HpAndWeight("500", "3000");
    w.SetScrollPosition(c.bar, 10500);
    // The store lists the attempt even though it fails, so one entry means the write was tried
    // exactly once. The factor and the outputs do not depend on its success.
    EXPECT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(w.Factor(c.bar), 10500.0);
    EXPECT_EQ(Out(1), c.quarter);
}

TEST_P(BarChange, SamePositionRunsNoChangeHandling) {
    const BarCase& c = GetParam();
    ToBars();
    // The bar already stands at 10000. Had the handling run, the missing HP and weight would have
    // turned the "0." into 500.
    w.SetScrollPosition(c.bar, 10000);
    EXPECT_EQ(w.panel.txtInput[2].text, "0.");
    EXPECT_TRUE(store.writes.empty());
}

// A bar at 10500 multiplies its own number by 10500 / 10000 = 1.05 and leaves the other three
// alone. From 11.12 @ 121 and 7.13 @ 96.8: 11.12 becomes 11.68, 121 becomes 127.1, 7.13 becomes
// 7.49 and 96.8 becomes 101.6.
INSTANTIATE_TEST_SUITE_P(Bars, BarChange,
                         ::testing::Values(BarCase{1, "11.68 @ 121", "7.13 @ 96.8"},
                                           BarCase{2, "11.12 @ 127.1", "7.13 @ 96.8"},
                                           BarCase{3, "11.12 @ 121", "7.49 @ 96.8"},
                                           BarCase{4, "11.12 @ 121", "7.13 @ 101.6"}));

TEST_F(Calibration, OneArrowClickOnTheQuarterMileEtBar) {
    ToBars();
    HpAndWeight("500", "3000");
    w.ClickCalculate();
    ASSERT_EQ(Out(1), "11.12 @ 121");
    ASSERT_EQ(Out(2), "7.13 @ 96.8");
    // One small step is 5, a factor of 1.0005: 11.12 * 1.0005 = 11.126, shown as 11.13. The sum is
    // promoted to int, hence the cast back to the bar's 16 bits.
    w.SetScrollPosition(1, static_cast<std::int16_t>(w.VScroll[1].position + w.VScroll[1].smallStep));
    EXPECT_EQ(store.writes, (Writes{{"etfactor", " 10005              "}}));
    EXPECT_EQ(w.Factor(1), 10005.0);
    EXPECT_EQ(Out(1), "11.13 @ 121");
    EXPECT_EQ(Out(2), "7.13 @ 96.8");
}

TEST_F(Calibration, BarsStayWithinTheirRange) {
    ToBars();
    HpAndWeight("500", "3000");
    // A move is clamped before the factor is taken from it, so 16000 gives a factor of 15000. This
    // differs from start-up, where a stored 99999 stays the factor.
    w.SetScrollPosition(2, 16000);
    EXPECT_EQ(w.VScroll[2].position, 15000);
    EXPECT_EQ(w.Factor(2), 15000.0);
    w.SetScrollPosition(2, 100);
    EXPECT_EQ(w.VScroll[2].position, 5000);
    EXPECT_EQ(w.Factor(2), 5000.0);
}

TEST_F(Calibration, BarCaptionsReadDownwards) {
    // One character to a line, with an empty line between the distance and ET or MPH. The captions
    // are in place from construction but stay hidden until calibration starts.
    const char* captions[] = {"", "1\n/\n4\n\nE\nT", "1\n/\n4\n\nM\nP\nH", "1\n/\n8\n\nE\nT",
                              "1\n/\n8\n\nM\nP\nH"};
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(w.txtLabel[b].text, captions[b]) << b;
        EXPECT_EQ(w.txtLabel[b].back, kMessageBack) << b;
        EXPECT_FALSE(w.txtLabel[b].visible) << b;
    }
}

TEST_F(Calibration, BarSteps) {
    // Bar 1 is the exception: its large step is 500, or 5 % of the default 10000, against 25, or
    // 0.25 %, for the other three.
    EXPECT_EQ(w.VScroll[1].largeStep, 500);
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(w.VScroll[b].smallStep, 5) << b;
        if (b > 1) {
            EXPECT_EQ(w.VScroll[b].largeStep, 25) << b;
        }
    }
}

// ---- Restore Defaults ----

const Writes kDefaultWrites{{"etfactor", Field("10000")},
                            {"etfactor8", Field("10000")},
                            {"mphfactor", Field("10000")},
                            {"mphfactor8", Field("10000")}};

TEST_F(Calibration, RestoreDefaultsWithBarsAtDefaultRunsNoChangeHandling) {
    ToBars();
    w.RestoreDefaults();
    // These four writes come from Restore Defaults itself, both ET keys first. The bars already
    // stand at 10000, so none moves and nothing is added.
    EXPECT_EQ(store.writes, kDefaultWrites);
    EXPECT_EQ(w.panel.txtInput[2].text, "0.");
    EXPECT_EQ(w.panel.txtInput[3].text, "0.");
    EXPECT_TRUE(w.InNormalMode());
    EXPECT_FALSE(w.VScroll[1].visible);
}

TEST_F(Calibration, RestoreDefaultsAfterMovesWithEmptyBoxesLeavesSampleInputs) {
    Store("mphfactor", "11000");
    w.StartUp();
    ToBars();
    // Start-up had put in the sample inputs, but setting up the panel cleared them. The restore
    // must start from empty boxes for the samples seen below to be its own work.
    ASSERT_EQ(w.panel.txtInput[2].text, "0.");
    w.RestoreDefaults();
    EXPECT_EQ(store.writes, kDefaultWrites);
    EXPECT_EQ(w.VScroll[2].position, 10000);
    EXPECT_EQ(w.Factor(2), 10000.0);
    EXPECT_EQ(w.panel.txtInput[2].text, "500");
    EXPECT_EQ(w.panel.txtInput[3].text, "3000");
}

TEST_F(Calibration, RestoreDefaultsAfterMovesWithHpAndWeightStoresAgain) {
    ToBars();
    HpAndWeight("500", "3000");
    w.SetScrollPosition(3, 9000);
    w.SetScrollPosition(1, 10500);
    // Drops the writes of the two moves above, so that the list compared holds only those of the
    // restore.
    store.writes.clear();
    w.RestoreDefaults();
    Writes expected = kDefaultWrites;
    // With HP and weight present each bar that moves back stores once more, after the four
    // defaults. The order is by bar number, 1 then 3, although bar 3 was moved first. Bars 2 and 4
    // never moved and add nothing.
    expected.push_back({"etfactor", Field("10000")});  // VScroll1 moves back
    expected.push_back({"etfactor8", Field("10000")}); // VScroll3
    EXPECT_EQ(store.writes, expected);
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(w.VScroll[b].position, 10000) << b;
        EXPECT_EQ(w.Factor(b), 10000.0) << b;
    }
    EXPECT_EQ(Out(1), "11.12 @ 121");
    EXPECT_EQ(Out(2), "7.13 @ 96.8");
    EXPECT_EQ(store.values.at({"INI_FILE", "etfactor"}), Field("10000"));
}

// ---- The modes ----

constexpr const char* kIntro =
    "Due to various levels of chassis design, it may be necessary to calibrate the ET and MPH "
    "calculations. Remember, the default settings can always be restored.";

void ExpectIntro(const WindowModel& w) {
    for (int n = 1; n <= kCalculatorCount; ++n)
        EXPECT_FALSE(w.CalcSelet[n].visible) << "CalcSelet" << n;
    EXPECT_TRUE(w.txtHelpTitle.visible);
    EXPECT_EQ(w.txtHelpTitle.text, "Calibration Mode");
    EXPECT_TRUE(w.txtCalibrationMsg.visible);
    EXPECT_EQ(w.txtCalibrationMsg.text, kIntro);
    EXPECT_TRUE(w.btnNext[5].visible);
    EXPECT_EQ(w.btnNext[5].caption, "Start Calibration");
    EXPECT_FALSE(w.btnNext[6].visible);
    EXPECT_FALSE(w.VScroll[1].visible);
}

TEST_F(Calibration, CalibrationButtonToggles) {
    ExpectNormal(w);
    w.ClickCalibration();
    ExpectIntro(w);
    w.ClickCalibration();
    ExpectNormal(w);
    // A third press shows that leaving puts back enough state for the intro to open again
    // complete.
    w.ClickCalibration();
    ExpectIntro(w);
}

TEST_F(Calibration, StartCalibrationShowsBarsAndSetsUpEtFromPower) {
    w.SelectCalculator(12);
    test::Type(w, {{1, "6000"}, {2, "350"}, {3, "90"}});
    w.ClickCalculate();
    const Gauge car5 = w.panel.Car[5];
    // Makes sure the calculation really coloured gauge 5; otherwise finding it unchanged at the
    // end would prove nothing.
    ASSERT_EQ(car5.border, kOutputColour);
    // Switched on by hand so that the later check for a hidden Label1 tests the set-up and not
    // just its initial state.
    w.panel.Label1.visible = true;
    w.ClickCalibration();
    w.StartCalibration();

    for (int b = 1; b <= 4; ++b) {
        EXPECT_TRUE(w.VScroll[b].visible) << b;
        EXPECT_TRUE(w.txtLabel[b].visible) << b;
    }
    EXPECT_EQ(w.txtLabel[1].text, "1\n/\n4\n\nE\nT");
    EXPECT_FALSE(w.btnNext[5].visible);
    EXPECT_TRUE(w.btnNext[6].visible);
    EXPECT_TRUE(w.btnNext[7].visible);
    EXPECT_EQ(w.btnNext[6].caption, "Finished");
    EXPECT_EQ(w.btnNext[7].caption, "Restore Defaults");
    EXPECT_TRUE(w.txtCalibrationMsg.visible);
    EXPECT_EQ(w.txtCalibrationMsg.text, "");
    EXPECT_TRUE(w.txtHelpTitle.visible);

    const Panel& p = w.panel;
    EXPECT_EQ(w.SelectedCalc(), 10);
    EXPECT_FALSE(p.Label1.visible);
    EXPECT_FALSE(w.p1.visible);
    EXPECT_FALSE(w.Timer1.enabled);
    for (int b = 1; b <= kInputBoxCount; ++b) {
        // Only HP and weight are shown, yet all the boxes must read "0.", including those filled
        // for calculator 12 above.
        const bool shown = b == 2 || b == 3;
        EXPECT_EQ(p.lblInput[b].visible, shown) << b;
        EXPECT_EQ(p.txtInput[b].visible, shown) << b;
        EXPECT_EQ(p.txtInput[b].text, "0.") << b;
    }
    EXPECT_EQ(p.lblInput[2].caption, "HP");
    EXPECT_EQ(p.lblInput[3].caption, "Weight");
    for (int o = 1; o <= kOutputBoxCount; ++o) {
        EXPECT_EQ(p.txtOutput[o].visible, o < 3) << o;
        EXPECT_EQ(p.lblOutput[o].visible, o < 3) << o;
        EXPECT_EQ(p.txtOutput[o].text, "0.") << o;
    }
    EXPECT_EQ(p.lblOutput[1].caption, "Calculated ET/MPH (1/4 Mile)");
    EXPECT_EQ(p.lblOutput[2].caption, "Calculated ET/MPH (1/8 Mile)");
    EXPECT_FALSE(p.optqtr.visible);
    EXPECT_FALSE(p.opteight.visible);
    EXPECT_FALSE(p.Option1.visible);

    // Entry 0 is a filler, as the gauges count from 1. Gauge 4 is the only one of these four that
    // can be dragged, and it carries the input colour.
    const Rgb borders[] = {{}, kIdleGauge, kOutputColour, kIdleGauge, kInputColour};
    const double needles[] = {0, 0, 0, 200, 200};
    for (int g = 1; g <= 4; ++g) {
        EXPECT_EQ(p.Car[g].border, borders[g]) << "Car" << g;
        EXPECT_EQ(p.Car[g].allowDrag, g == 4) << "Car" << g;
        EXPECT_EQ(p.Car[g].value, needles[g]) << "Car" << g;
    }
    // Setting up the panel leaves gauge 5 as the earlier calculation left it, border and needle
    // alike.
    EXPECT_EQ(p.Car[5].border, car5.border);
    EXPECT_EQ(p.Car[5].value, car5.value);
}

TEST_F(Calibration, PanelStaysUsableAndKeptAfterFinished) {
    ToBars();
    w.ClickInput(2);
    for (int d : {4, 5, 0})
        w.ReleaseNumber(d);
    w.TypeInput(3, "3000");
    w.ClickCalculate();
    EXPECT_NE(Out(1), "0.");
    // Dragging the HP gauge rounds 500.2 to 500 in the box, replacing the 450 from the keypad, and
    // recomputes the outputs without Calculate.
    w.GaugeNeedleMoved(4, 500.2);
    EXPECT_EQ(w.panel.txtInput[2].text, "500");
    EXPECT_EQ(Out(1), "11.12 @ 121");
    w.FinishCalibration();
    ExpectNormal(w);
    EXPECT_EQ(w.SelectedCalc(), 10);
    EXPECT_EQ(w.panel.txtInput[2].text, "500");
    EXPECT_EQ(Out(1), "11.12 @ 121");
    EXPECT_TRUE(w.panel.txtInput[2].visible);
}

TEST_F(Calibration, LeavingFromEveryScreen) {
    struct Leave {
        const char* name;
        void (*act)(WindowModel&);
    } leaves[] = {
        {"Calibration button", [](WindowModel& m) { m.ClickCalibration(); }},
        {"Tutorial button", [](WindowModel& m) { m.ClickTutorial(); }},
    };
    for (const Leave& l : leaves) {
        // Each way out is tried from the intro and from the bars, on a new model without a store.
        for (bool bars : {false, true}) {
            SCOPED_TRACE(std::string(l.name) + (bars ? " from the bars" : " from the intro"));
            WindowModel m;
            m.ClickCalibration();
            if (bars)
                m.StartCalibration();
            l.act(m);
            ExpectNormal(m);
        }
    }
}

TEST_F(Calibration, CalibrationButtonDuringTheTutorialReturnsToNormal) {
    for (int step = 0; step <= 3; ++step) {
        SCOPED_TRACE(step);
        WindowModel m;
        m.ClickTutorial();
        // Walks to the tutorial page under test; at step 0 no Next is clicked and the tutorial has
        // only just opened. From each page the Calibration button must end the tutorial, not open
        // the calibration intro.
        for (int k = 1; k <= step; ++k)
            m.ClickNext(k);
        m.ClickCalibration();
        ExpectNormal(m);
    }
}

} // namespace
} // namespace cs
