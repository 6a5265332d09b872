/*
 * Runs one calculator case against the window model and compares everything it shows. Prepare
 * selects the calculator and fills boxes, needles, option and factors with known contents;
 * ExpectCase then clicks Calculate and checks outputs, needles and inputs. The other functions
 * build case tables and test names.
 */
#include "engine_case.h"

#include <cctype>

#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"

namespace cs::test {

WindowModel Prepare(const EngineCase& c) {
    WindowModel m = Selected(c.calculator, c.units);
    const ShownBoxes shown = InputBoxesOf(c.calculator);
    EXPECT_LE(static_cast<int>(c.inputs.size()), shown.count) << c.name;
    // The check above does not stop the test, so the loop has its own bound and never reads past
    // the shown boxes.
    for (std::size_t i = 0; i < c.inputs.size() && static_cast<int>(i) < shown.count; ++i)
        m.TypeInput(shown.boxes[i], c.inputs[i]);
    // For calculator 2 in Metric the third output box holds the deck clearance, an input, so it
    // gets no prior text and is filled only from c.deck.
    const bool deckBox = c.calculator == 2 && c.units == Units::Metric;
    for (int o = 1; o <= kOutputBoxCount; ++o)
        if (!(deckBox && o == 3))
            m.TypeOutput(o, kPriorText[o - 1]);
    if (c.deck)
        m.TypeOutput(3, *c.deck);
    // A needle the calculation leaves alone still stands at kKept afterwards, which is what cases
    // expect for it.
    for (int g = 1; g <= kGaugeCount; ++g)
        m.panel.Car[g].value = kKept;
    // Option 0 leaves the choice as selecting the calculator made it.
    if (c.option != 0)
        m.ChooseOption(c.option);
    m.panel.etfactor = c.factors[0];
    m.panel.mphfactor = c.factors[1];
    m.panel.etfactor8 = c.factors[2];
    m.panel.mphfactor8 = c.factors[3];
    return m;
}

void ExpectCase(const EngineCase& c) {
    WindowModel m = Prepare(c);
    m.ClickCalculate();
    for (int o = 1; o <= kOutputBoxCount; ++o)
        EXPECT_EQ(m.panel.txtOutput[o].text, c.outputs[o - 1]) << c.name << ": txtOutput" << o;
    for (int g = 1; g <= kGaugeCount; ++g)
        EXPECT_DOUBLE_EQ(m.panel.Car[g].value, c.gauges[g - 1]) << c.name << ": Car" << g;
    // The calculation never touches the inputs.
    const ShownBoxes shown = InputBoxesOf(c.calculator);
    for (std::size_t i = 0; i < c.inputs.size() && static_cast<int>(i) < shown.count; ++i)
        EXPECT_EQ(m.panel.txtInput[shown.boxes[i]].text, c.inputs[i]) << c.name;
}

// The suffix keeps the twin's test name different from the English one, as GoogleTest needs unique
// names.
EngineCase InMetric(EngineCase c) {
    c.units = Units::Metric;
    c.name += " metric";
    return c;
}

// Each case is followed by its Metric twin with the same inputs and expected results, so it suits
// only calculators whose numbers do not depend on the units.
std::vector<EngineCase> InBothUnits(std::vector<EngineCase> english) {
    std::vector<EngineCase> all;
    for (auto& c : english) {
        all.push_back(c);
        all.push_back(InMetric(c));
    }
    return all;
}

const std::vector<Typical>& TypicalInputs() {
    // Metric reads the same texts as millimetres, cc and so on.
    static const std::vector<Typical> all{
        {1, {"4", "3.48", "8"}, {1, 2, 3}},
        {2, {"86", "86", "50", "87", "1.2", "5"}, {1, 2, 3, 4, 5}},
        {3, {"3.48", "5.7", "9.025"}, {1, 2, 3}},
        {4, {"6000", "120", "26"}, {1, 2, 3}},
        {5, {"6000", "3.73", "26"}, {1, 2, 3}},
        {6, {"88.4", "6500"}, {2, 3}},
        {7, {"250", "8"}, {2, 3}},
        {8, {"450", "5500"}, {2, 3}},
        {9, {"400", "350"}, {2, 3}},
        {10, {"400", "3200"}, {2, 3}},
        {11, {"120", "3000"}, {1, 2}},
        {12, {"6500", "350", "85"}, {1, 2, 3}},
        {13, {"400", "8"}, {1, 2}},
        {14, {"20000", "6", "5"}, {1, 3}},
        {15, {"1", "350", "5.7"}, {}},
    };
    return all;
}

// GoogleTest allows only letters, digits and underscores in these names. Names that differ only in
// punctuation become equal: "a b" and "a-b" both give "a_b".
std::string CaseName(const EngineCase& c) {
    std::string s;
    for (char ch : c.name)
        s.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
    return s;
}

} // namespace cs::test
