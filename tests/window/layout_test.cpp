// The calculator panel as each of the fifteen calculators lays it out: after a selection in
// English and in Metric, and after a data file has been loaded; plus the start state and the
// layouts' edge cases.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/catalogue/catalogue.h"
#include "core/window/window_model.h"
#include "window_test_support.h"

namespace cs {
namespace {

using test::Type;

using InCaptions = std::array<const char*, 7>;  // by box 1..6; nullptr: hidden
using OutCaptions = std::array<const char*, 4>; // by box 1..3; nullptr: hidden
using Texts = std::array<const char*, 7>;       // initial input texts by box; nullptr: "0."

// Which option buttons a layout shows: None hides all three, Miles shows optqtr and opteight, Fuel
// shows Option1 as well. Captions and the expected choice for each case are checked in the switch
// of the layout test.
enum class Options { None, Miles, Fuel };

// The expected panel for one calculator. A load has a single set of captions for both unit
// systems, and no initial input texts, because the boxes must then hold what the file held.
struct CalculatorLayout {
    int n;
    // Slot 0 is a filler so that a box number can be used as the index directly. Slots left out at
    // the end of a list become nullptr, so {X, "MPH", "Weight"} expects boxes 3 to 6 hidden.
    InCaptions inEnglish, inMetric, inLoad;
    // Here nullptr does not mean hidden but the default text "0.", so {} expects "0." in all six
    // boxes. {X, X, X, "8"} expects "8" in box 3 and "0." in the others.
    Texts initEnglish, initMetric;
    OutCaptions outEnglish, outMetric, outLoad;
    Options options;
};

// Short so that the table rows stay readable. It fills slot 0 and marks a hidden box that comes
// before a shown one, as in {X, X, "Torque", "RPM"}, where box 1 is hidden and boxes 2 and 3 are
// shown.
constexpr const char* X = nullptr;

// Rows are filled by position, so the lists must keep the order of the struct's members: captions
// in English, Metric and load, initial texts in English and Metric, output captions in the same
// three ways, then the options. A row added here is tested four times without further changes.
const CalculatorLayout kLayouts[] = {
    {1,
     {X, "Bore (in)", "Stroke (in)", "# of Cyl"},
     {X, "Bore(mm)", "Stroke(mm)", "# of Cyl"},
     {X, "Bore", "Stroke", "# of Cyl"},
     {X, X, X, "8"},
     {X, X, X, "4"},
     {X, "Engine Cubic Inches", "Bore / Stroke", "Cubic Inches per Cyl."},
     {X, "Engine Displacement (cc's)", "Bore / Stroke Ratio", "Displacement (cc's) per Cylinder"},
     {X, "Engine Cubic Inches", "Bore / Stroke", "Cubic Inches per Cyl."},
     Options::None},
    {2,
     {X, "Bore (in)", "Stroke (in)", "Chbr cc's", "Gsk Bore (in)", "Gsk+Deck (in)", "Dome cc's"},
     {X, "Bore(mm)", "Stroke(mm)", "Cbr cc's", "Gsk B(mm)", "Gsk T(mm)", "Dome cc's"},
     {X, "Bore", "Stroke", "Cbr cc's", "Gsk Bore", "Gsk Thk", "Dome cc's"},
     {},
     {},
     {X, "Comp Ratio", "Bore / Stroke", "Cu. In. per Cyl"},
     {X, "Comp Ratio", "Bore / Stroke", "Deck Clearance"},
     {X, "Comp Ratio", "Bore / Stroke", "Cu. In. per Cyl"},
     Options::None},
    {3,
     {X, "Stroke (in)", "Rod L (in)", "Deck H (in)"},
     {X, "Stroke(mm)", "Rod L(mm)", "Deck(mm)"},
     {X, "Stroke", "Rod Len.", "Deck Ht."},
     {},
     {},
     {X, "Calculated Compression Height"},
     {X, "Calculated Compression Height (mm)"},
     {X, "Calculated Compression Height"},
     Options::None},
    {4,
     {X, "RPM", "MPH", "Tire Dia (in)"},
     {X, "RPM", "MPH", "Tire Ht (in)"},
     {X, "RPM", "MPH", "Tire Dia."},
     {},
     {},
     {X, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
     {X, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
     {X, "Calculated Gear Ratio", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
     Options::None},
    {5,
     {X, "RPM", "Gear", "Tire Dia (in)"},
     {X, "RPM", "Gear", "Tire Ht (in)"},
     {X, "RPM", "Gear", "Tire Dia."},
     {},
     {},
     {X, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
     {X, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
     {X, "Calculated MPH", "Tire rotations (per second)", "Vehicle Speed (feet per second)"},
     Options::None},
    {6,
     {X, X, "Stroke (in)", "RPM"},
     {X, X, "Stroke(mm)", "RPM"},
     {X, X, "Stroke", "RPM"},
     {},
     {},
     {X, "Average Piston Speed (ft / min)", "Average Piston Speed (ft / sec)"},
     {X, "Average Piston Speed (ft / min)", "Average Piston Speed (meters / min)"},
     {X, "Average Piston Speed (ft / min)", "Average Piston Speed (ft / sec)"},
     Options::None},
    {7,
     {X, X, "Head Flow", "# of Cyl"},
     {X, X, "Head Flow", "# of Cyl"},
     {X, X, "Head Flow", "# of Cyl"},
     {X, X, X, "8"},
     {X, X, X, "4"},
     {X, "Estimated Flywheel Peak HP"},
     {X, "Approximate Estimate for Peak HP"},
     {X, "Approximate Estimate for Peak HP"},
     Options::None},
    {8,
     {X, X, "Torque", "RPM"},
     {X, X, "Torque", "RPM"},
     {X, X, "Torque", "RPM"},
     {},
     {},
     {X, "Calculated Horsepower"},
     {X, "Calculated Horsepower"},
     {X, "Calculated Horsepower"},
     Options::None},
    {9,
     {X, X, "HP", "Torque"},
     {X, X, "HP", "Torque"},
     {X, X, "HP", "Torque"},
     {},
     {},
     {X, "Calculated RPM"},
     {X, "Calculated RPM"},
     {X, "Calculated RPM"},
     Options::None},
    {10,
     {X, X, "Flywheel HP", "Weight (lb)"},
     {X, X, "HP", "Wt (lbs)"},
     {X, X, "HP", "Weight"},
     {},
     {},
     {X, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)"},
     {X, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)"},
     {X, "Calculated ET/MPH (1/4 Mile)", "Calculated ET/MPH (1/8 Mile)"},
     Options::None},
    {11,
     {X, "MPH", "Weight (lb)"},
     {X, "MPH", "Wt (lbs)"},
     {X, "MPH", "Weight"},
     {},
     {},
     {X, "Calculated Flywheel Horsepower"},
     {X, "Calculated Horsepower"},
     {X, "Calculated Horsepower"},
     Options::Miles},
    {12,
     {X, "Max RPM", "Cu. In.", "VE (%)"},
     {X, "Max RPM", "Disp (cc)", "VE (%)"},
     {X, "Max RPM", "Cu. In.", "VE (%)"},
     {},
     {},
     {X, "Carburetor CFM Required"},
     {X, "Intake Flow CFM Required"},
     {X, "Carburetor CFM Required"},
     Options::None},
    {13,
     {X, "Engine HP", "# of Inj's"},
     {X, "Engine HP", "# of Inj's"},
     {X, "Engine HP", "# of Inj's"},
     {X, X, "8"},
     {X, X, "4"},
     {X, "Inj Size(cc/min)", "Inj Size(#/hr)"},
     {X, "Inj Size(cc/min)", "Inj Size(#/hr)"},
     {X, "Inj Size(cc/min)", "Inj Size(#/hr)"},
     Options::Fuel},
    {14,
     {X, "Loan Amt", "Rate (%)", "Years"},
     {X, "Loan Amt", "Rate (%)", "Years"},
     {X, "Loan Amt", "Rate (%)", "Years"},
     {},
     {},
     {X, "Monthly Payment", "Total Interest", "Total Paid"},
     {X, "Monthly Payment", "Total Interest", "Total Paid"},
     {X, "Monthly Payment", "Total Interest", "Total Paid"},
     Options::None},
    {15,
     {X, "Inches", "Cu. In.", "Liter"},
     {X, "Inches", "Cu. In.", "Liter"},
     {X, "Inches", "Cu. In.", "Liter"},
     {},
     {},
     {X, "Cubic Inches", "Liter", "mm"},
     {X, "Cubic Inches", "Liter", "mm"},
     {X, "Cubic Inches", "Liter", "mm"},
     Options::None},
};

// The two notes Intake Flow CFM shows in English, in the labels of the hidden upper outputs.
constexpr const char* kNoteFullRace = "Full Race Engine VE=95-100+";
// Expected in output label 3; the note above belongs in label 2.
constexpr const char* kNoteStock = "Stock VE=85, Modified VE=90-95";

// Texts a data file left in the six boxes; none of them may be reformatted by the layout.
const std::array<std::string, 6> kFileTexts{"4.030", "3.48", " 8 ", "-0", "1e3", "abc"};

// How the layout under test comes about: by a selection or by a load, each with English or Metric
// set beforehand.
enum class Way { English, Metric, LoadEnglish, LoadMetric };

// The names become part of the test names, so they must differ from each other. A new enumerator
// without its own case would fall into the default and produce a second "LoadMetric", which
// googletest rejects as a duplicate name.
const char* WayName(Way w) {
    switch (w) {
    case Way::English:
        return "English";
    case Way::Metric:
        return "Metric";
    case Way::LoadEnglish:
        return "LoadEnglish";
    default:
        return "LoadMetric";
    }
}

bool IsLoad(Way w) {
    return w == Way::LoadEnglish || w == Way::LoadMetric;
}

// Every panel control shown, as some earlier layout may have left it: a new layout must hide
// whatever it does not show itself.
void ShowEverything(Panel& p) {
    for (int b = 1; b <= kInputBoxCount; ++b)
        p.lblInput[b].visible = p.txtInput[b].visible = true;
    for (int o = 1; o <= kOutputBoxCount; ++o)
        p.lblOutput[o].visible = p.txtOutput[o].visible = true;
    p.optqtr.visible = p.opteight.visible = p.Option1.visible = true;
    p.Label1.visible = true;
    // The colour that the Metric deck entry of calculator 2 gives this box. Without it, the colour
    // check could not tell a layout that restores the output colour from one that leaves the box
    // alone.
    p.txtOutput[3].back = kInputColour;
}

// One test case: a row of kLayouts and the way to reach it. The pointer stays valid for the whole
// run because the table has static storage.
struct LayoutParam {
    const CalculatorLayout* layout;
    Way way;
};

// Builds names such as "Metric_2". Googletest accepts only letters, digits and underscores here,
// and the pair of way and number keeps each name unique.
std::string ParamName(const ::testing::TestParamInfo<LayoutParam>& info) {
    return std::string(WayName(info.param.way)) + "_" + std::to_string(info.param.layout->n);
}

// Crosses the fifteen rows with the four ways, which gives 60 cases.
std::vector<LayoutParam> AllLayouts() {
    std::vector<LayoutParam> v;
    // The row must be bound by reference, because its address is stored below. A copy would die at
    // the end of each pass and leave the pointer dangling.
    for (const CalculatorLayout& l : kLayouts)
        for (Way w : {Way::English, Way::Metric, Way::LoadEnglish, Way::LoadMetric})
            v.push_back({&l, w});
    return v;
}

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutParam. It makes a failure print "Metric 2" instead of the raw bytes of the struct.
void PrintTo(const LayoutParam& p, std::ostream* os) {
    *os << WayName(p.way) << " " << p.layout->n;
}

// Holds no state: each case builds its own WindowModel, so cases can run in any order.
class CalculatorLayoutTest : public ::testing::TestWithParam<LayoutParam> {};

// Brings the panel into a deliberately wrong state, applies one layout by selection or load, then
// compares captions, visibility, texts, colours and option buttons with the table row.
TEST_P(CalculatorLayoutTest, ShowsItsBoxesCaptionsTextsAndOptions) {
    const CalculatorLayout& l = *GetParam().layout;
    const Way way = GetParam().way;
    const bool metric = way == Way::Metric || way == Way::LoadMetric;

    WindowModel w;
    // The units must be set before the layout is applied, since the captions and initial texts of
    // a selection depend on them.
    if (metric)
        w.ClickMetric();
    w.ChooseOption(2); // "1/8 mile": only Injector Sizing moves the choice
    // Comes last before the layout, so that nothing in between can hide a control again and make a
    // missing reset pass unnoticed.
    ShowEverything(w.panel);
    if (IsLoad(way)) {
        // Set directly rather than through SelectCalculator, which would run a layout of its own
        // and undo the state prepared above.
        w.panel.SelectedCalc = 3; // whatever was shown before the load
        w.ApplyLoadedFile(static_cast<std::int16_t>(l.n), kFileTexts);
    } else {
        w.SelectCalculator(l.n);
    }
    const Panel& p = w.panel;

    // A load takes its captions from one list whichever units are set; only a selection
    // distinguishes English from Metric.
    const InCaptions& in = IsLoad(way) ? l.inLoad : (metric ? l.inMetric : l.inEnglish);
    const Texts& init = metric ? l.initMetric : l.initEnglish;
    const OutCaptions& out = IsLoad(way) ? l.outLoad : (metric ? l.outMetric : l.outEnglish);

    EXPECT_EQ(p.SelectedCalc, l.n);
    // Only a load records the number in Index. A selection leaves it at its start value, 0.
    EXPECT_EQ(w.Index, IsLoad(way) ? l.n : 0);
    EXPECT_FALSE(p.Label1.visible);

    for (int b = 1; b <= kInputBoxCount; ++b) {
        SCOPED_TRACE("input " + std::to_string(b));
        // Boxes not named in the row are checked as well, since they were made visible beforehand
        // and must now be hidden.
        const bool shown = in[b] != nullptr;
        EXPECT_EQ(p.lblInput[b].visible, shown);
        EXPECT_EQ(p.txtInput[b].visible, shown);
        // The caption of a hidden label is left unchecked; it may still hold the text of an
        // earlier layout.
        if (shown) {
            EXPECT_EQ(p.lblInput[b].caption, in[b]);
        }
        // Hidden boxes are reset too; a load keeps the file's texts exactly.
        const std::string text = IsLoad(way) ? kFileTexts[b - 1] : (init[b] ? init[b] : "0.");
        // File texts count from 0 and boxes from 1, so box 1 is compared with "4.030". For
        // calculator 1 selected in Metric, box 3 must read "4" and box 1 "0.".
        EXPECT_EQ(p.txtInput[b].text, text);
    }

    // A load in English does not count: calculator 12 then shows its single output without the
    // notes.
    const bool notes = l.n == 12 && way == Way::English;
    // Selecting calculator 2 in Metric turns the third output into an entry for the deck
    // clearance. A load in Metric does not, so it is excluded here.
    const bool deckEntry = l.n == 2 && way == Way::Metric;
    for (int o = 1; o <= kOutputBoxCount; ++o) {
        SCOPED_TRACE("output " + std::to_string(o));
        const bool shown = out[o] != nullptr;
        const bool note = notes && o > 1;
        // A note uses the label alone. For calculator 12 in English, labels 2 and 3 are visible
        // while their text boxes stay hidden.
        EXPECT_EQ(p.lblOutput[o].visible, shown || note);
        EXPECT_EQ(p.txtOutput[o].visible, shown);
        if (shown) {
            EXPECT_EQ(p.lblOutput[o].caption, out[o]);
        }
        const bool entry = deckEntry && o == 3;
        // The deck entry starts at 0.5 and has the colour of an input box; the remaining outputs,
        // hidden ones included, start at "0." in the output colour.
        EXPECT_EQ(p.txtOutput[o].text, entry ? "0.5" : "0.");
        EXPECT_EQ(p.txtOutput[o].back, entry ? kInputColour : kOutputColour);
    }
    if (notes) {
        EXPECT_EQ(p.lblOutput[2].caption, kNoteFullRace);
        EXPECT_EQ(p.lblOutput[3].caption, kNoteStock);
    }

    // Option 2 was chosen before the layout. None and Miles must leave that choice in place, even
    // where the button is hidden, while Fuel must move it to the first button.
    switch (l.options) {
    case Options::None:
        EXPECT_FALSE(p.optqtr.visible);
        EXPECT_FALSE(p.opteight.visible);
        EXPECT_FALSE(p.Option1.visible);
        EXPECT_TRUE(p.opteight.chosen);
        break;
    case Options::Miles:
        EXPECT_TRUE(p.optqtr.visible);
        EXPECT_TRUE(p.opteight.visible);
        EXPECT_FALSE(p.Option1.visible);
        EXPECT_EQ(p.optqtr.caption, "1/4 mile");
        EXPECT_EQ(p.opteight.caption, "1/8 mile");
        EXPECT_FALSE(p.optqtr.chosen);
        EXPECT_TRUE(p.opteight.chosen);
        break;
    case Options::Fuel:
        EXPECT_TRUE(p.optqtr.visible);
        EXPECT_TRUE(p.opteight.visible);
        EXPECT_TRUE(p.Option1.visible);
        EXPECT_EQ(p.optqtr.caption, "NA");
        EXPECT_EQ(p.opteight.caption, "Turbo");
        EXPECT_EQ(p.Option1.caption, "SuperCharged");
        EXPECT_TRUE(p.optqtr.chosen);
        EXPECT_FALSE(p.opteight.chosen);
        EXPECT_FALSE(p.Option1.chosen);
        break;
    }
}

// ValuesIn copies the parameters, so the vector returned by AllLayouts may be a temporary.
INSTANTIATE_TEST_SUITE_P(AllCalculators, CalculatorLayoutTest, ::testing::ValuesIn(AllLayouts()), ParamName);

// ---- The catalogue's buttons ----

struct ButtonCase {
    // One button's expected number, caption and place. Columns and rows count from 1.
    int n;
    const char* caption;
    int column, row;
};

// Checks the catalogue record and the window's button for the same number. Numbers do not strictly
// follow the grid: 7 stands in row 3 of column 2 and 8 above it in row 2.
TEST(CalculatorButtons, CaptionsAndGridPlaces) {
    const ButtonCase cases[] = {
        {1, "Displacement", 1, 1},
        {2, "Compression Ratio", 1, 2},
        {3, "Compression Height", 1, 3},
        {4, "Gearing", 1, 4},
        {5, "MPH", 1, 5},
        {6, "Piston Speed", 2, 1},
        {7, "HP from Head Flow", 2, 3},
        {8, "Horsepower", 2, 2},
        {9, "RPM", 2, 4},
        {10, "ET from Power", 2, 5},
        {11, "Power from MPH", 3, 1},
        {12, "Intake Flow CFM", 3, 2},
        {13, "Injector Sizing", 3, 3},
        {14, "Monthly Payments", 3, 4},
        {15, "Unit Conversion", 3, 5},
    };
    WindowModel w;
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // Comparing as std::string compares the text; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_EQ(std::string(RecordNumbered(c.n).caption), c.caption);
        EXPECT_EQ(RecordNumbered(c.n).column, c.column);
        EXPECT_EQ(RecordNumbered(c.n).row, c.row);
        EXPECT_EQ(w.CalcSelet[c.n].caption, c.caption);
        EXPECT_TRUE(w.CalcSelet[c.n].visible);
        EXPECT_TRUE(w.CalcSelet[c.n].enabled);
    }
}

// ---- Start state and the first selection ----

TEST(WindowStart, BannerShownPanelHiddenFileButtonsDisabled) {
    WindowModel w;
    const Panel& p = w.panel;
    EXPECT_EQ(w.SelectedCalc(), 0);
    EXPECT_EQ(w.Index, 0);
    EXPECT_EQ(w.CurrentInput, 0);
    EXPECT_TRUE(w.p1.visible);
    EXPECT_TRUE(w.Timer1.enabled);
    for (const char* name : {"cmdSave", "cmdLoad", "cmdPrint", "cmdExport"}) {
        SCOPED_TRACE(name);
        // ASSERT rather than EXPECT, because the next two lines dereference the result.
        ASSERT_NE(w.Find(name), nullptr);
        EXPECT_TRUE(w.Find(name)->visible);
        EXPECT_FALSE(w.Find(name)->enabled);
    }
    for (int b = 1; b <= kInputBoxCount; ++b) {
        EXPECT_FALSE(p.lblInput[b].visible) << b;
        EXPECT_FALSE(p.txtInput[b].visible) << b;
        EXPECT_EQ(p.txtInput[b].text, "0.") << b;
        EXPECT_EQ(p.txtInput[b].back, kInputColour) << b;
        EXPECT_FALSE(w.PointTyped[b]) << b;
    }
    for (int o = 1; o <= kOutputBoxCount; ++o) {
        EXPECT_FALSE(p.lblOutput[o].visible) << o;
        EXPECT_FALSE(p.txtOutput[o].visible) << o;
        EXPECT_EQ(p.txtOutput[o].text, "0.") << o;
        EXPECT_EQ(p.txtOutput[o].back, kOutputColour) << o;
    }
    EXPECT_FALSE(p.optqtr.visible);
    EXPECT_FALSE(p.opteight.visible);
    EXPECT_FALSE(p.Option1.visible);
    EXPECT_FALSE(p.Label1.visible);
    // The first option is chosen from the start although its button is hidden until a layout shows
    // it.
    EXPECT_TRUE(p.optqtr.chosen);
    EXPECT_EQ(p.optqtr.caption, "1/4 mile");
    EXPECT_TRUE(p.optEnglish.chosen);
    EXPECT_FALSE(p.optMetric.chosen);
    EXPECT_TRUE(w.InNormalMode());
}

// The change is one-way: after the first selection, neither loading a file nor going back to the
// blank panel restores the start state.
TEST(WindowStart, FirstSelectionHidesBannerAndEnablesFileButtonsForGood) {
    WindowModel w;
    w.SelectCalculator(8);
    EXPECT_FALSE(w.p1.visible);
    EXPECT_FALSE(w.Timer1.enabled);
    for (const char* name : {"cmdSave", "cmdLoad", "cmdPrint", "cmdExport"})
        EXPECT_TRUE(w.Find(name)->enabled) << name;
    // A later load or blank panel brings neither back.
    w.ApplyLoadedFile(std::int16_t{5}, {"1", "2", "3", "", "", ""});
    w.SelectCalculator(0);
    EXPECT_FALSE(w.p1.visible);
    EXPECT_FALSE(w.Timer1.enabled);
    for (const char* name : {"cmdSave", "cmdLoad", "cmdPrint", "cmdExport"})
        EXPECT_TRUE(w.Find(name)->enabled) << name;
}

// ---- Edge cases of the layouts ----

TEST(LayoutEdges, CompressionRatioDeckEntryGoesBackToOutputColour) {
    WindowModel w;
    w.ClickMetric();
    w.SelectCalculator(2);
    EXPECT_EQ(w.panel.lblOutput[3].caption, "Deck Clearance");
    EXPECT_EQ(w.panel.txtOutput[3].text, "0.5");
    EXPECT_EQ(w.panel.txtOutput[3].back, kInputColour);
    EXPECT_TRUE(w.panel.txtOutput[3].editable);
    // Calculators 1 and 14 use the third output for a result of their own, while 0 hides it. Both
    // kinds of change must take back the colour, the editing and the 0.5.
    for (int n : {1, 0, 14}) {
        SCOPED_TRACE(n);
        // Brings the deck entry back, since the previous pass has removed it.
        w.SelectCalculator(2);
        w.SelectCalculator(n);
        EXPECT_EQ(w.panel.txtOutput[3].back, kOutputColour);
        EXPECT_FALSE(w.panel.txtOutput[3].editable);
        EXPECT_EQ(w.panel.txtOutput[3].text, "0.");
    }
    // In English the compression ratio shows no deck entry; the input boxes always take typing.
    w.ClickEnglish();
    w.SelectCalculator(2);
    EXPECT_FALSE(w.panel.txtOutput[3].editable);
    for (int b = 1; b <= kInputBoxCount; ++b)
        EXPECT_TRUE(w.panel.txtInput[b].editable) << b;
}

// Both calculators share the same option buttons, so each selection must set the captions anew and
// not rely on what the other left.
TEST(LayoutEdges, InjectorAfterPowerFromMphAndBack) {
    WindowModel w;
    w.SelectCalculator(11);
    w.ChooseOption(2);
    w.SelectCalculator(13);
    EXPECT_EQ(w.panel.optqtr.caption, "NA");
    EXPECT_EQ(w.panel.opteight.caption, "Turbo");
    EXPECT_EQ(w.panel.Option1.caption, "SuperCharged");
    EXPECT_TRUE(w.panel.optqtr.chosen);
    EXPECT_FALSE(w.panel.opteight.chosen);

    w.SelectCalculator(11);
    EXPECT_EQ(w.panel.optqtr.caption, "1/4 mile");
    EXPECT_EQ(w.panel.opteight.caption, "1/8 mile");
    EXPECT_TRUE(w.panel.optqtr.visible);
    EXPECT_TRUE(w.panel.opteight.visible);
    EXPECT_FALSE(w.panel.Option1.visible);
    // The "1/8 mile" choice made at the beginning is not remembered: Injector Sizing moved it to
    // the first button, and it stays there.
    EXPECT_TRUE(w.panel.optqtr.chosen);
    EXPECT_FALSE(w.panel.opteight.chosen);
}

// Power from MPH leaves the choice as it finds it. The third option therefore stays chosen while
// its button is hidden, and neither visible button is marked.
TEST(LayoutEdges, SuperChargedThenPowerFromMphLeavesNeitherMileChosen) {
    WindowModel w;
    w.SelectCalculator(13);
    w.ChooseOption(3);
    w.SelectCalculator(11);
    EXPECT_TRUE(w.panel.optqtr.visible);
    EXPECT_TRUE(w.panel.opteight.visible);
    EXPECT_FALSE(w.panel.Option1.visible);
    EXPECT_FALSE(w.panel.optqtr.chosen);
    EXPECT_FALSE(w.panel.opteight.chosen);
    EXPECT_TRUE(w.panel.Option1.chosen);
}

TEST(LayoutEdges, ChoosingAnOptionClearsTheOtherTwo) {
    WindowModel w;
    w.SelectCalculator(13);
    // Selecting calculator 13 starts with option 1 chosen, so the order 3, 2, 1 makes each step a
    // real change, including the return to 1.
    for (int which : {3, 2, 1}) {
        w.ChooseOption(which);
        EXPECT_EQ(w.panel.optqtr.chosen, which == 1);
        EXPECT_EQ(w.panel.opteight.chosen, which == 2);
        EXPECT_EQ(w.panel.Option1.chosen, which == 3);
    }
}

TEST(LayoutEdges, SelectionResetsEveryTextEvenHidden) {
    WindowModel w;
    // In English this calculator shows all six inputs and all three outputs, so each box can
    // receive a text before the switch to a smaller layout.
    w.SelectCalculator(2);
    for (int b = 1; b <= kInputBoxCount; ++b)
        w.TypeInput(b, "12.5");
    for (int o = 1; o <= kOutputBoxCount; ++o)
        w.TypeOutput(o, "99");
    w.SelectCalculator(8); // shows only inputs 2 and 3 and output 1
    for (int b = 1; b <= kInputBoxCount; ++b)
        EXPECT_EQ(w.panel.txtInput[b].text, "0.") << b;
    for (int o = 1; o <= kOutputBoxCount; ++o)
        EXPECT_EQ(w.panel.txtOutput[o].text, "0.") << o;
}

TEST(LayoutEdges, LoadKeepsFileTextsAndBlanksOutputsUntilActivation) {
    WindowModel w;
    w.SelectCalculator(8);
    // Stands for a result of the previous calculator, which must not remain beside the loaded
    // inputs.
    w.TypeOutput(1, "474.7");
    w.ApplyLoadedFile(std::int16_t{1}, {"4.030", "3.480", "8", "", "", ""});
    EXPECT_EQ(w.panel.txtInput[1].text, "4.030");
    EXPECT_EQ(w.panel.txtInput[2].text, "3.480");
    EXPECT_EQ(w.panel.txtInput[3].text, "8");
    for (int o = 1; o <= kOutputBoxCount; ++o)
        EXPECT_EQ(w.panel.txtOutput[o].text, "0.") << o;
    // The window becoming active again fills in the loaded calculator's outputs.
    w.Activate();
    // Only tests that a result has replaced the "0."; the value itself is not checked here.
    EXPECT_NE(w.panel.txtOutput[1].text, "0.");
    EXPECT_EQ(w.panel.txtInput[1].text, "4.030");
}

TEST(LayoutEdges, CompressionRatioLoadInMetricKeepsTheOutputBox) {
    WindowModel w;
    w.ClickMetric();
    // Leaves the third output editable, coloured as an input and holding "0.5", so the load has
    // all three to undo.
    w.SelectCalculator(2); // the deck entry is shown before the load
    w.ApplyLoadedFile(std::int16_t{2}, {"100", "90", "60", "102", "1", "5"});
    EXPECT_EQ(w.panel.lblOutput[3].caption, "Cu. In. per Cyl");
    EXPECT_TRUE(w.panel.txtOutput[3].visible);
    EXPECT_EQ(w.panel.txtOutput[3].text, "0.");
    EXPECT_EQ(w.panel.txtOutput[3].back, kOutputColour);
    EXPECT_FALSE(w.panel.txtOutput[3].editable);
}

// The third output is the one meant. Activation computes the loaded calculator's first output but
// leaves the third at "0.", although its label and box are shown.
TEST(LayoutEdges, CompressionRatioLoadInMetricNeverWritesTheTopOutput) {
    WindowModel w;
    w.ClickMetric();
    w.SelectCalculator(2);
    w.ApplyLoadedFile(std::int16_t{2}, {"100", "90", "60", "102", "1", "5"});
    w.Activate();
    EXPECT_NE(w.panel.txtOutput[1].text, "0.");
    EXPECT_EQ(w.panel.txtOutput[3].text, "0.");
}

TEST(LayoutEdges, LoadDoesNotEnableTheFileButtons) {
    WindowModel w;
    // No selection comes first. The load hides the banner and stops the timer as a selection
    // would, but the file buttons stay disabled until a calculator is selected.
    w.ApplyLoadedFile(std::int16_t{8}, {"", "400", "5000", "", "", ""});
    for (const char* name : {"cmdSave", "cmdLoad", "cmdPrint", "cmdExport"})
        EXPECT_FALSE(w.Find(name)->enabled) << name;
    EXPECT_FALSE(w.p1.visible);
    EXPECT_FALSE(w.Timer1.enabled);
}

TEST(LayoutEdges, LoadOfNumberOutsideTheCatalogueLeavesPanelBlank) {
    for (std::int16_t n : {std::int16_t{0}, std::int16_t{99}, std::int16_t{-1}}) {
        SCOPED_TRACE(n);
        WindowModel w;
        // Shows that the message can appear at all, so that its absence after the load means
        // something.
        w.SelectCalculator(0); // blank panel with the message shown
        ASSERT_TRUE(w.panel.Label1.visible);
        // Gives the load a filled panel to clear. This selection also hides the message and the
        // banner, which is why the next two lines switch them on by hand.
        w.SelectCalculator(5);
        w.panel.Label1.visible = true;
        w.p1.visible = true;
        w.ApplyLoadedFile(n, {"1", "2", "3", "4", "5", "6"});
        // The number is stored as given, not clamped or replaced by 0, and Index receives it too.
        EXPECT_EQ(w.SelectedCalc(), n);
        EXPECT_EQ(w.Index, n);
        // Differs from SelectCalculator(0), which shows the message: a load hides it even when the
        // number is 0.
        EXPECT_FALSE(w.panel.Label1.visible);
        EXPECT_FALSE(w.p1.visible);
        for (int b = 1; b <= kInputBoxCount; ++b) {
            EXPECT_FALSE(w.panel.lblInput[b].visible) << b;
            EXPECT_FALSE(w.panel.txtInput[b].visible) << b;
        }
        for (int o = 1; o <= kOutputBoxCount; ++o) {
            EXPECT_FALSE(w.panel.lblOutput[o].visible) << o;
            EXPECT_FALSE(w.panel.txtOutput[o].visible) << o;
        }
        EXPECT_FALSE(w.panel.optqtr.visible);
        // The calculation recognises no such number and writes nothing.
        w.Activate();
        for (int o = 1; o <= kOutputBoxCount; ++o)
            EXPECT_EQ(w.panel.txtOutput[o].text, "0.") << o;
    }
}

TEST(LayoutEdges, SelectionOutsideTheCatalogueBlanksThePanel) {
    WindowModel w;
    w.SelectCalculator(4);
    w.SelectCalculator(0);
    EXPECT_TRUE(w.panel.Label1.visible);
    EXPECT_EQ(w.SelectedCalc(), 0);
    // Fills the panel again, so that the second number is tested from a visible layout and not
    // from one already blank.
    w.SelectCalculator(4);
    // One past the last calculator. The panel goes blank as with 0, but without the message, and
    // the number is kept.
    w.SelectCalculator(kCalculatorCount + 1);
    EXPECT_FALSE(w.panel.Label1.visible);
    EXPECT_EQ(w.SelectedCalc(), kCalculatorCount + 1);
    for (int b = 1; b <= kInputBoxCount; ++b)
        EXPECT_FALSE(w.panel.txtInput[b].visible) << b;
    for (int o = 1; o <= kOutputBoxCount; ++o)
        EXPECT_FALSE(w.panel.txtOutput[o].visible) << o;
}

// Sets each value by its own route: the click makes box 2 current, the decimal key marks its point
// as typed, and the load puts 5 into Index. Neither the load nor the later selection may disturb
// the keypad state, and the selection must leave Index at 5.
TEST(LayoutEdges, SelectionsLeaveIndexAndKeypadStateAlone) {
    WindowModel w;
    w.SelectCalculator(1);
    w.ClickInput(2);
    w.ClickDecimal();
    w.ApplyLoadedFile(std::int16_t{5}, {"5000", "3.73", "26", "", "", ""});
    w.SelectCalculator(8);
    EXPECT_EQ(w.Index, 5);
    EXPECT_EQ(w.CurrentInput, 2);
    EXPECT_TRUE(w.PointTyped[2]);
}

// ---- Finding controls by name ----

TEST(FindControl, NamesAndNonNames) {
    WindowModel w;
    // Compares addresses, so Find must return the window's own control and not a copy.
    EXPECT_EQ(w.Find("txtInput3"), &w.panel.txtInput[3]);
    EXPECT_EQ(w.Find("lblOutput1"), &w.panel.lblOutput[1]);
    // Built from the count, so this check of the last valid button keeps its meaning when the
    // catalogue grows.
    const std::string last = "CalcSelet" + std::to_string(kCalculatorCount);
    EXPECT_EQ(w.Find(last), &w.CalcSelet[kCalculatorCount]);
    EXPECT_EQ(w.Find("btnNext7"), &w.btnNext[7]);
    EXPECT_EQ(w.Find("txtLabel4"), &w.txtLabel[4]);
    // The object names that no longer say what the control is find the members that do.
    EXPECT_EQ(w.Find("Option2"), &w.panel.optEnglish);
    EXPECT_EQ(w.Find("Option3"), &w.panel.optMetric);
    EXPECT_EQ(w.Find("btnCalibration"), &w.btnTutorial);
    EXPECT_EQ(w.Find("Command2"), &w.btnCalibrationMode);
    EXPECT_EQ(w.Find("btnUpdate"), &w.btnQuit);
    EXPECT_EQ(w.Find("Label1"), &w.panel.Label1);
    // Kept in a named variable because the list below stores only its c_str() pointer, which must
    // stay valid throughout the loop.
    const std::string pastLast = "CalcSelet" + std::to_string(kCalculatorCount + 1);
    // A name matches only with a complete index within range: a missing number, 0, one past the
    // end, a trailing letter, a minus sign and a number too large for an integer must all give a
    // null pointer.
    for (const char* bad : {"", "txtInput", "txtInput0", "txtInput7", "txtOutput4", pastLast.c_str(),
                            "btnNext8", "txtInput3x", "txtInput-1", "txtInput99999999999999999999", "nosuch"})
        EXPECT_EQ(w.Find(bad), nullptr) << bad;
}

} // namespace
} // namespace cs
