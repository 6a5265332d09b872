// Copy Results' text: one "Caption: text" line per box the panel shows, inputs by box number, then
// the results from the top of the panel down, straight from the model's state.

#include <gtest/gtest.h>

#include "core/window/results_text.h"
#include "core/window/window_model.h"

namespace cs {
namespace {

TEST(ResultsText, ABlankPanelGivesNoText) {
    WindowModel m;
    m.StartUp();
    EXPECT_EQ(ResultsText(m), "");
    m.ClickMetric(); // the blank panel's message is not a result
    EXPECT_EQ(ResultsText(m), "");
}

TEST(ResultsText, HorsepowerShowsItsTwoInputsAndItsResult) {
    WindowModel m;
    m.StartUp();
    m.SelectCalculator(8);
    // Before Calculate the boxes hold their empty value.
    EXPECT_EQ(ResultsText(m), "Torque: 0.\nRPM: 0.\nCalculated Horsepower: 0.\n");
    m.ClickInput(2);
    m.TypeInput(2, "450");
    m.ClickInput(3);
    m.TypeInput(3, "5500");
    m.ClickCalculate();
    // 450 x 5500 / 5252 = 471.25..., cut to one decimal.
    EXPECT_EQ(ResultsText(m), "Torque: 450\nRPM: 5500\nCalculated Horsepower: 471.2\n");
}

TEST(ResultsText, ResultsRunFromTheTopOfThePanelDown) {
    // Metric Compression Ratio: the deck clearance entry stands in the top result box (txtOutput3)
    // and comes before the ratio in the bottom one (txtOutput1).
    WindowModel m;
    m.StartUp();
    m.ClickMetric();
    m.SelectCalculator(2);
    const std::string text = ResultsText(m);
    const auto deck = text.find("Deck Clearance: 0.5\n");
    ASSERT_NE(deck, std::string::npos) << text;
    const std::string bottom = m.panel.lblOutput[1].caption + ": " + m.panel.txtOutput[1].text + "\n";
    ASSERT_TRUE(m.panel.txtOutput[1].visible);
    const auto ratio = text.find(bottom);
    ASSERT_NE(ratio, std::string::npos) << text;
    EXPECT_LT(deck, ratio) << text;
    // Every line is an input or a result the panel shows, inputs first.
    EXPECT_EQ(text.rfind(m.panel.lblInput[1].caption + ": ", 0), 0u) << text;
}

} // namespace
} // namespace cs
