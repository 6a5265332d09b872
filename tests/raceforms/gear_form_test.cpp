// The Gear Chart window's model: box texts in, the table's texts and the chart model out.
#include <gtest/gtest.h>

#include "core/raceforms/gear_form.h"

namespace cs::forms {
namespace {

// The round gearset of the gear table suite: 2.00, 1.25, 1.00 on 4.00 with a 33.6 inch tire,
// mph = RPM / (10 * overall): shifts at 75 and 120 mph landing at 3750 and 4800; 162.5 mph at the
// 6500 redline in 3rd; 65 mph is 2600 RPM.
GearInputs RoundSet() {
    GearInputs in;
    in.ratios = {"2.00", "1.25", "1.00"};
    // One entry serves all the gears while shiftPerGear is off: the table shows 6000 in each row.
    in.shifts = {"6000"};
    in.finalDrive = "4.00";
    in.tire = "33.6";
    in.redline = "6500";
    in.cruise = "65";
    return in;
}

TEST(GearForm, TableTextsAndChart) {
    const GearView v = UpdateGears(RoundSet());
    EXPECT_TRUE(v.problems.empty());
    ASSERT_EQ(v.rows.size(), 3u);
    // 2nd works out as 1.25 * 4.00 = 5.00 overall and 6000 / 50 = 120.0 mph; changing to 3rd
    // leaves 6000 * 4.00 / 5.00 = 4800 RPM, a drop of 1200. 3rd has no gear above it, so its last
    // two texts are empty.
    const char* expected[3][7] = {{"1st", "2.00", "8.00", "6000", "75.0", "3750", "2250"},
                                  {"2nd", "1.25", "5.00", "6000", "120.0", "4800", "1200"},
                                  {"3rd", "1.00", "4.00", "6000", "150.0", "", ""}};
    for (int i = 0; i < 3; ++i) {
        const GearTableRowText& r = v.rows[i];
        EXPECT_EQ((std::vector<std::string>{r.gear, r.ratio, r.overall, r.shiftRpm, r.speedAtShift,
                                            r.rpmAfterShift, r.drop}),
                  (std::vector<std::string>(expected[i], expected[i] + 7)));
    }
    EXPECT_EQ(v.speedUnit, "mph");
    EXPECT_EQ(v.tireDiameter, "33.60 in (853 mm)"); // 33.6 * 25.4 = 853.44
    // The redline, not the shift point, sets the top speed: 6500 / 40 = 162.5, where 3rd shows
    // 150.0 at its shift at 6000.
    EXPECT_EQ(v.topSpeed, "162.5 mph at 6500 RPM in 3rd");
    EXPECT_EQ(v.cruise, "2600 RPM at 65.0 mph");
    ASSERT_TRUE(v.chart.has_value());
    EXPECT_EQ(v.chart->sawtooth.size(), 6u);
    EXPECT_EQ(v.copyText.substr(0, v.copyText.find('\n')),
              "Gear\tRatio\tOverall\tShift RPM\tSpeed at shift (mph)\tRPM after shift\tDrop");
}

TEST(GearForm, CopyTextIsTheTableTabSeparated) {
    // The figures of the table's rows, then the top speed and the cruise lines.
    EXPECT_EQ(UpdateGears(RoundSet()).copyText,
              "Gear\tRatio\tOverall\tShift RPM\tSpeed at shift (mph)\tRPM after shift\tDrop\n"
              "1st\t2.00\t8.00\t6000\t75.0\t3750\t2250\n"
              "2nd\t1.25\t5.00\t6000\t120.0\t4800\t1200\n"
              "3rd\t1.00\t4.00\t6000\t150.0\t\t\n"
              "Top speed at 6500 RPM (mph)\t162.5\n"
              "RPM at 65.0 mph\t2600\n");
    GearInputs noCruise = RoundSet();
    noCruise.cruise = "";
    const std::string text = UpdateGears(noCruise).copyText;
    // The search starts before the closing newline, so it finds the end of the line before and
    // leaves only the last line: with no cruise speed, that is the top speed.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), "Top speed at 6500 RPM (mph)\t162.5\n");
}

TEST(GearForm, MetricAndShiftPointsPerGear) {
    // Per gear: 1st at 5000 is 62.5 mph = 100.6 km/h, landing at 3125 in 2nd.
    GearInputs in = RoundSet();
    in.metric = true;
    in.cruise = "";
    in.shiftPerGear = true;
    // One text per gear, in gear order; 7000 and 6800 lie above the 6500 redline and are still
    // accepted.
    in.shifts = {"5000", "7000", "6800"};
    const GearView v = UpdateGears(in);
    ASSERT_EQ(v.rows.size(), 3u);
    EXPECT_EQ(v.speedUnit, "km/h");
    // The tire text stays 33.6 and still means inches: 62.5 mph * 1.609344 = 100.6 km/h.
    EXPECT_EQ(v.rows[0].speedAtShift, "100.6");
    EXPECT_EQ(v.rows[0].rpmAfterShift, "3125");
    EXPECT_EQ(v.rows[2].shiftRpm, "6800");
    EXPECT_EQ(v.cruise, "");
    EXPECT_EQ(v.chart->speedAxis.title, "Road speed (km/h)");
}

TEST(GearForm, UnfinishedInputsLeaveTheResultsEmptyWithoutComplaint) {
    // The plus sign turns each lambda into a plain function pointer; without it the lambdas have
    // different types and the type of the list could not be deduced.
    for (auto change : {+[](GearInputs& in) { in.tire = ""; }, +[](GearInputs& in) { in.finalDrive = " "; },
                        +[](GearInputs& in) { in.ratios = {}; },
                        +[](GearInputs& in) {
                            in.shiftPerGear = true;
                            in.shifts = {"6000", "6000"}; // 3rd's shift point not typed yet
                        }}) {
        GearInputs in = RoundSet();
        change(in);
        const GearView v = UpdateGears(in);
        // Blank means not typed yet, so no box is marked, but there is no partial table either.
        EXPECT_TRUE(v.problems.empty());
        EXPECT_TRUE(v.rows.empty());
        EXPECT_FALSE(v.chart.has_value());
    }
}

TEST(GearForm, BoxesThatCannotBeUsedSayWhy) {
    struct Case {
        const char* name;
        void (*change)(GearInputs&);
        // The number is the gear, counted from 1, for a ratio box and 0 for a box that exists
        // once.
        GearBoxId box;
        std::string reason;
    };
    const Case cases[] = {
        {"tire text",
         [](GearInputs& in) { in.tire = "big"; },
         {GearBox::Tire, 0},
         "Enter a tire size such as 275/60R15, P235/45ZR17, 31x10.50R15 or 26x8.5, or a diameter such as 26 "
         "in or "
         "660 mm."},
        {"gap in the gears",
         [](GearInputs& in) {
             // The mark goes on box 4, the first filled one after the gap, while the reason names
             // the empty 3rd.
             in.ratios = {"2.00", "1.25", "", "0.80"};
         },
         {GearBox::Ratio, 4},
         "Fill in the gears in order: 3rd is empty."},
        {"ratio not a number",
         [](GearInputs& in) { in.ratios[1] = "1,25"; },
         {GearBox::Ratio, 2},
         "Enter a number."},
        {"zero ratio",
         [](GearInputs& in) { in.ratios[2] = "0"; },
         {GearBox::Ratio, 3},
         "A ratio must be from 0.01 to 100."},
        {"slip",
         [](GearInputs& in) { in.slip = "150"; },
         {GearBox::Slip, 0},
         "The slip must be from 0 to 99 %."},
        {"cruise", [](GearInputs& in) { in.cruise = "fast"; }, {GearBox::Cruise, 0}, "Enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearInputs in = RoundSet();
        c.change(in);
        const GearView v = UpdateGears(in);
        // Exactly one mark: a box that cannot be used does not set off complaints about the
        // others.
        ASSERT_EQ(v.problems.size(), 1u);
        EXPECT_EQ(v.problems.begin()->first, c.box);
        EXPECT_EQ(v.problems.begin()->second, c.reason);
        // Even a cruise speed that cannot be read, which the table itself does not need, empties
        // the whole table; a blank one does not.
        EXPECT_TRUE(v.rows.empty());
    }
}

} // namespace
} // namespace cs::forms
