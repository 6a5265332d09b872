// The calculator records as a whole: what every record must hold for the program to treat it as
// the others (a new record that breaks one of these fails here, not somewhere in the window).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/catalogue/catalogue.h"

namespace cs::test {
namespace {

std::string Hyphenated(const char* caption) {
    std::string s;
    for (const char* p = caption; *p; ++p)
        s.push_back(*p == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    return s;
}

TEST(Catalogue, RecordsStandInNumberOrderAndAreFoundByNumber) {
    int n = 0;
    for (const CalculatorRecord& r : AllCalculators()) {
        ++n;
        EXPECT_EQ(NumberOf(r.id), n);
        EXPECT_EQ(&RecordNumbered(n), &r);
        EXPECT_EQ(&RecordOf(r.id), &r);
    }
    EXPECT_EQ(n, kCalculatorCount);
    for (int outside : {0, -1, kCalculatorCount + 1}) {
        EXPECT_FALSE(CalculatorNumbered(outside).has_value()) << outside;
        EXPECT_THROW(RecordNumbered(outside), std::out_of_range) << outside;
        EXPECT_EQ(InputBoxesOf(outside).count, 0) << outside;
    }
}

// Each button has a cell of its own inside the grid, and the grid has no row left empty.
TEST(Catalogue, ButtonsFillTheGridOneACell) {
    std::set<std::pair<int, int>> cells;
    int lastRow = 0;
    for (const CalculatorRecord& r : AllCalculators()) {
        SCOPED_TRACE(r.caption);
        EXPECT_GE(r.column, 1);
        EXPECT_LE(r.column, kButtonColumns);
        EXPECT_GE(r.row, 1);
        EXPECT_LE(r.row, kButtonRows);
        EXPECT_TRUE(cells.insert({r.column, r.row}).second) << "cell shared";
        lastRow = std::max(lastRow, r.row);
    }
    EXPECT_EQ(lastRow, kButtonRows);
    EXPECT_GE(kButtonColumns * kButtonRows, kCalculatorCount);
}

// The command line and the batch name a calculator by its number or its caption: every one of
// them must lead back to its own record.
TEST(Catalogue, EveryCalculatorIsFoundByNumberAndByCaption) {
    for (const CalculatorRecord& r : AllCalculators()) {
        SCOPED_TRACE(r.caption);
        const int n = NumberOf(r.id);
        EXPECT_EQ(CalculatorFromName(std::to_string(n)), n);
        EXPECT_EQ(CalculatorFromName(r.caption), n);
        EXPECT_EQ(CalculatorFromName(Hyphenated(r.caption)), n);
    }
    EXPECT_FALSE(CalculatorFromName(std::to_string(kCalculatorCount + 1)).has_value());
}

// Names match whole words: blanks or hyphens only between words (and blanks around the name);
// marks inside a word, words run together and numbers broken up name nothing.
TEST(Catalogue, CalculatorNamesMatchWholeWordsOnly) {
    const int et = NumberOf(Calculator::EtFromPower);
    for (const char* name : {"et-from-power", "ET from Power", " et  from - power ", "ET-FROM-POWER"})
        EXPECT_EQ(CalculatorFromName(name), et) << name;
    EXPECT_EQ(CalculatorFromName(" 10 "), 10);
    for (const char* name : {"etfrompower", "et_from_power", "-et-from-power", "et-from-power-",
                             "et.from.power", "1-5", "-5", "1 5", "", " ", "-"})
        EXPECT_FALSE(CalculatorFromName(name).has_value()) << name;
    EXPECT_EQ(CalculatorCommandName(et), "et-from-power");
}

// A record's parts agree with one another: the guard reads only boxes the calculator shows, an
// input gauge stands for a shown box, a load shows the boxes a selection shows, and the selection
// lays out exactly the inputs it lists, each box once.
TEST(Catalogue, EachRecordsLayoutsGuardAndGaugesAgree) {
    for (const CalculatorRecord& r : AllCalculators()) {
        SCOPED_TRACE(r.caption);
        const int n = NumberOf(r.id);
        const SelectionLayout& l = r.selection;
        ASSERT_GE(l.inputCount, 1);
        ASSERT_LE(l.inputCount, kInputBoxCount);
        std::set<int> shown;
        for (int i = 0; i < l.inputCount; ++i) {
            const InputRow& row = l.inputs[static_cast<std::size_t>(i)];
            EXPECT_GE(row.box, 1);
            EXPECT_LE(row.box, kInputBoxCount);
            EXPECT_TRUE(shown.insert(row.box).second) << "box " << row.box << " listed twice";
            EXPECT_NE(row.english, nullptr) << "box " << row.box;
            EXPECT_NE(row.metric, nullptr) << "box " << row.box;
        }
        const ShownBoxes boxes = InputBoxesOf(n);
        EXPECT_EQ(std::set<int>(boxes.boxes, boxes.boxes + boxes.count), shown);

        for (int b = 1; b <= kInputBoxCount; ++b) {
            if (r.guarded[static_cast<std::size_t>(b)]) {
                EXPECT_TRUE(shown.count(b)) << "the guard reads box " << b << ", which is not shown";
            }
            EXPECT_EQ(r.load.inputs[static_cast<std::size_t>(b)] != nullptr, shown.count(b) == 1)
                << "box " << b;
        }
        bool anyOutput = false;
        for (int o = 1; o <= kOutputBoxCount; ++o) {
            const auto k = static_cast<std::size_t>(o);
            anyOutput = anyOutput || l.outEnglish[k] != nullptr;
            EXPECT_EQ(l.outEnglish[k] != nullptr, l.outMetric[k] != nullptr) << "output " << o;
        }
        EXPECT_TRUE(anyOutput) << "no result box";
        for (int g = 1; g <= kGaugeCount; ++g) {
            const GaugeRole& role = r.gauges[static_cast<std::size_t>(g)];
            if (role.inputBox != 0) {
                EXPECT_TRUE(shown.count(role.inputBox)) << "Car" << g << " stands for a hidden box";
            }
            EXPECT_FALSE(role.inputBox != 0 && role.output) << "Car" << g << " is input and result";
        }
        EXPECT_NE(r.formula, nullptr);
    }
}

// Selecting a calculator shows exactly the boxes its record lists, in both unit systems.
TEST(Catalogue, LayOutSelectionShowsTheRecordsBoxes) {
    for (const bool english : {true, false}) {
        for (const CalculatorRecord& r : AllCalculators()) {
            SCOPED_TRACE(std::string(r.caption) + (english ? " English" : " Metric"));
            Panel p;
            p.optEnglish.chosen = english;
            p.optMetric.chosen = !english;
            LayOutSelection(p, NumberOf(r.id));
            const ShownBoxes boxes = InputBoxesOf(NumberOf(r.id));
            const std::set<int> listed(boxes.boxes, boxes.boxes + boxes.count);
            for (int b = 1; b <= kInputBoxCount; ++b) {
                EXPECT_EQ(p.txtInput[static_cast<std::size_t>(b)].visible, listed.count(b) == 1)
                    << "box " << b;
                EXPECT_EQ(p.lblInput[static_cast<std::size_t>(b)].visible, listed.count(b) == 1)
                    << "box " << b;
            }
        }
    }
}

} // namespace
} // namespace cs::test
