// The Calibrate from Time Slip window's model and its Apply on the main window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/raceforms/slip_form.h"
#include "core/settings/settings_store.h"
#include "core/window/window_model.h"

namespace cs::forms {
namespace {

// 400 HP, 3200 lb, slip 12.50 @ 108.0: 10208 and 9823, worked by hand in the time slip suite.
SlipInputs Slip400() {
    SlipInputs in;
    in.boxes = {
        {SlipBox::Hp, "400"}, {SlipBox::Weight, "3200"}, {SlipBox::Et, "12.50"}, {SlipBox::Mph, "108.0"}};
    in.current = {10000, 10000, 10350, 10000};
    return in;
}

TEST(SlipForm, ListsEachFactorWithItsChange) {
    const SlipView v = UpdateSlip(Slip400());
    EXPECT_TRUE(v.problems.empty());
    ASSERT_TRUE(v.canApply);
    const char* expected[4][4] = {{"1/4 ET", "10208", "+2.1 %", "shows 12.50"},
                                  {"1/4 MPH", "9823", "-1.8 %", "shows 108.0"},
                                  {"1/8 ET", "10350", "+3.5 %", "kept: not on the slip"},
                                  {"1/8 MPH", "10000", "0.0 %", "kept: not on the slip"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.rows[i].name, expected[i][0]);
        EXPECT_EQ(v.rows[i].factor, expected[i][1]);
        EXPECT_EQ(v.rows[i].percent, expected[i][2]);
        EXPECT_EQ(v.rows[i].note, expected[i][3]);
        EXPECT_FALSE(v.rows[i].clamped);
    }
    EXPECT_EQ(v.summary, "Apply stores these factors and moves the calibration bars.");
}

TEST(SlipForm, SaysWhichFactorsWereClamped) {
    SlipInputs in = Slip400();
    in.boxes[SlipBox::Et] = "20";
    const SlipView v = UpdateSlip(in);
    ASSERT_TRUE(v.canApply);
    EXPECT_TRUE(v.rows[0].clamped);
    EXPECT_EQ(v.rows[0].factor, "15000");
    EXPECT_EQ(v.rows[0].note, "out of range, clamped: shows 18.37 for 20.00");
    // The figures alone, for the command line's own words.
    EXPECT_EQ(v.rows[0].shown, "18.37");
    EXPECT_EQ(v.rows[0].target, "20.00");
    EXPECT_FALSE(v.rows[1].clamped);
    EXPECT_EQ(v.rows[2].note, "kept: not on the slip");
    EXPECT_EQ(v.rows[2].shown, "");
    EXPECT_EQ(v.rows[2].target, "");
    EXPECT_EQ(v.summary,
              "1 factor could not reach the slip within 5000 to 15000; Apply stores the clamped value.");
}

TEST(SlipForm, WhatIsMissingOrWrong) {
    struct Case {
        const char* name;
        std::vector<std::pair<SlipBox, const char*>> changes;
        std::vector<std::pair<SlipBox, const char*>> problems;
        const char* summary;
    };
    const Case cases[] = {
        {"hp not a number",
         {{SlipBox::Hp, "4OO"}},
         {{SlipBox::Hp, "Enter a number."}},
         "Correct the marked boxes."},
        {"zero weight",
         {{SlipBox::Weight, "0"}},
         {{SlipBox::Weight, "Enter a number above 0."}},
         "Correct the marked boxes."},
        {"mph of zero",
         {{SlipBox::Mph, "0"}},
         {{SlipBox::Mph, "Enter a number above 0 and below 1000."}},
         "Correct the marked boxes."},
        {"no hp yet", {{SlipBox::Hp, ""}}, {}, "Enter the car's flywheel HP and weight."},
        {"no figures yet",
         {{SlipBox::Et, ""}, {SlipBox::Mph, " "}},
         {},
         "Enter the ET and MPH from the time slip."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlipInputs in = Slip400();
        for (const auto& [box, text] : c.changes)
            in.boxes[box] = text;
        const SlipView v = UpdateSlip(in);
        EXPECT_FALSE(v.canApply);
        ASSERT_EQ(v.problems.size(), c.problems.size());
        for (const auto& [box, reason] : c.problems)
            EXPECT_EQ(v.problems.at(box), reason);
        EXPECT_EQ(v.summary, c.summary);
        EXPECT_EQ(v.rows[2].factor, "10350"); // the factors now in use stay listed
    }
}

TEST(SlipForm, ApplyStoresMovesTheBarsAndRecalculates) {
    MemorySettingsStore store;
    WindowModel w(&store);
    w.StartUp();
    w.SelectCalculator(10);
    w.TypeInput(2, "400");
    w.TypeInput(3, "3200");
    w.ClickCalculate();
    EXPECT_EQ(w.panel.txtOutput[1].text, "12.24 @ 110");

    const SlipView v = UpdateSlip(Slip400());
    ASSERT_TRUE(ApplySlipCalibration(w, &store, v.calibration));
    // The same writes as moving bars 1 and 2 to these positions: the key and the 20-character field.
    const std::vector<std::pair<std::string, std::string>> writes{
        {"etfactor", WindowModel::FactorField(10208)}, {"mphfactor", WindowModel::FactorField(9823)}};
    EXPECT_EQ(store.writes, writes);
    EXPECT_EQ(w.VScroll[1].position, 10208);
    EXPECT_EQ(w.VScroll[2].position, 9823);
    EXPECT_EQ(w.VScroll[3].position, 10000); // kept: the slip had no eighth mile
    EXPECT_EQ(w.Factor(1), 10208);
    EXPECT_EQ(w.Factor(2), 9823);
    EXPECT_EQ(w.panel.txtOutput[1].text, "12.5 @ 108");
}

TEST(SlipForm, ApplyLeavesAnotherCalculatorsBoxesAlone) {
    // The bars' own change handling would put the sample car into empty boxes; Apply does not.
    MemorySettingsStore store;
    store.failWrites = true;
    WindowModel w(&store);
    w.StartUp();
    w.SelectCalculator(8);
    const std::string before = w.panel.txtInput[2].text;
    const SlipView v = UpdateSlip(Slip400());
    EXPECT_FALSE(ApplySlipCalibration(w, &store, v.calibration)); // the write failed: said so
    EXPECT_EQ(w.panel.txtInput[2].text, before);
    EXPECT_EQ(w.Factor(1), 10208); // the factor changes all the same, as with a bar
}

} // namespace
} // namespace cs::forms
