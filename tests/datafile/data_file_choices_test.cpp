// Data files that remember the unit system and the option they were saved with, in lines after the
// nine that a nine-line reader never sees.

#include "core/datafile/data_file.h"
#include "core/datafile/data_file_window.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

const DataFileInputs kTurbo{"500", "4", "0.", "0.", "0.", "0."};
// A title, a version, the calculator and the six texts of kTurbo, with no choice lines.
const std::string kNineLines =
    "Cranksmith Calculator Data File\r\nVersion 2.20j\r\n 13 \r\n500\r\n4\r\n0.\r\n0.\r\n0.\r\n0.\r\n";

// A choice that is not set writes no line, so a file without choices is the nine lines alone. The
// options 1, 2 and 3 are written by their button names optqtr, opteight and Option1.
TEST(DataFileChoices, FollowTheNineLinesWhichKeepTheirBytes) {
    const std::pair<DataFileChoices, std::string> cases[] = {
        {{}, ""},
        {{true, std::nullopt}, "Units=Metric\r\n"},
        {{false, std::nullopt}, "Units=English\r\n"},
        {{true, 2}, "Units=Metric\r\nOption=opteight\r\n"},
        {{false, 1}, "Units=English\r\nOption=optqtr\r\n"},
        {{std::nullopt, 3}, "Option=Option1\r\n"},
    };
    for (const auto& [choices, extra] : cases) {
        const EncodedDataFile encoded = EncodeDataFile(13, kTurbo, {}, choices);
        ASSERT_TRUE(encoded.bytes.has_value()) << encoded.error;
        EXPECT_EQ(*encoded.bytes, kNineLines + extra);
        // Read back, and read as a nine-line reader reads it.
        const DataFileContents decoded = DecodeDataFile(*encoded.bytes);
        EXPECT_EQ(decoded.choices, choices);
        EXPECT_EQ(decoded.calculator, std::optional<std::int16_t>(13));
        EXPECT_EQ(decoded.inputs, kTurbo);
    }
}

TEST(DataFileChoices, OnlyLinesAfterTheNinthCountAndOddOnesAreSkipped) {
    // The order of the two lines is free, and unknown or empty lines are passed over. Values must
    // match exactly: "metric" in small letters and the caption "Turbo" count for nothing. A last
    // line without its end still counts, and a lone CR ends a line.
    const std::pair<std::string, DataFileChoices> cases[] = {
        {kNineLines, {}},
        {kNineLines + "Option=Option1\r\nUnits=Metric\r\n", {true, 3}},
        {kNineLines + "Comment=from a later version\r\nUnits=Metric\r\n\r\n", {true, std::nullopt}},
        {kNineLines + "Units=metric\r\nUnits=Imperial\r\nOption=Turbo\r\nOption=\r\n", {}},
        {kNineLines + "Units=Metric", {true, std::nullopt}},
        {kNineLines + "Units=English\rOption=opteight\r", {false, 2}},
        // Lines that stand within the first nine are box texts, not choices.
        {"t\r\nv\r\n 13 \r\nUnits=Metric\r\nOption=opteight\r\n", {}},
    };
    for (const auto& [bytes, choices] : cases)
        EXPECT_EQ(DecodeDataFile(bytes).choices, choices) << bytes;
    // The fourth line of a file is the first box's text, even when it looks like a choice.
    EXPECT_EQ(DecodeDataFile("t\r\nv\r\n 13 \r\nUnits=Metric\r\n").inputs[0], "Units=Metric");
}

// Takes the choices through a whole save and load, from window to bytes and into a second window.
TEST(DataFileChoices, AMetricTurboFileComesBackMetricAndTurboIntoAnEnglishWindow) {
    WindowModel saved;
    saved.ClickMetric();
    saved.SelectCalculator(13);
    saved.TypeInput(1, "500");
    saved.TypeInput(2, "4");
    saved.ChooseOption(2);
    saved.ClickCalculate();
    // Fixed before saving, so that the same 984 after the load shows that units and option both
    // came back: the window must calculate with them, not just show them.
    ASSERT_EQ(saved.panel.txtOutput[1].text, "984");
    const DataFileChoices choices = ChoicesOf(saved);
    EXPECT_EQ(choices, (DataFileChoices{true, 2}));
    const EncodedDataFile encoded = EncodeDataFile(saved.SelectedCalc(), saved.InputTexts(), {}, choices);
    ASSERT_TRUE(encoded.bytes.has_value());

    WindowModel loaded;
    // The second window starts in English units with another calculator and a typed text, so what
    // matches afterwards must come from the file.
    loaded.SelectCalculator(8);
    loaded.TypeInput(2, "450");
    ApplyDataFile(loaded, DecodeDataFile(*encoded.bytes));
    loaded.Activate();
    EXPECT_TRUE(loaded.panel.optMetric.chosen);
    EXPECT_FALSE(loaded.panel.optEnglish.chosen);
    EXPECT_TRUE(loaded.panel.opteight.chosen);
    EXPECT_FALSE(loaded.panel.optqtr.chosen);
    EXPECT_EQ(loaded.SelectedCalc(), 13);
    EXPECT_EQ(loaded.panel.txtOutput[1].text, "984");
    EXPECT_EQ(loaded.panel.txtOutput[2].text, "93.75");
}

TEST(DataFileChoices, ANineLineFileLoadsAsBeforeAndKeepsTheWindowsChoices) {
    WindowModel model;
    model.ClickMetric();
    model.SelectCalculator(13);
    // Option 3 is chosen so that the change to the first button after the load can be seen.
    model.ChooseOption(3);
    ApplyDataFile(model, DecodeDataFile(kNineLines));
    EXPECT_TRUE(model.panel.optMetric.chosen);
    // A load lays the Injector Sizing panel out afresh, which chooses NA, as it always has.
    EXPECT_TRUE(model.panel.optqtr.chosen);

    // A fresh window is English, and a file without a Units line leaves it so. Together with the
    // metric window above, this shows that missing units keep the window's own.
    WindowModel english;
    ApplyDataFile(english, DecodeDataFile(kNineLines));
    EXPECT_TRUE(english.panel.optEnglish.chosen);
    EXPECT_FALSE(english.panel.optMetric.chosen);
}

// Option 2 was chosen for calculator 13 and must not be saved with calculator 8. The units are
// still saved, as false for English.
TEST(DataFileChoices, ACalculatorWithoutOptionButtonsSavesNoOption) {
    WindowModel model;
    model.SelectCalculator(13);
    model.ChooseOption(2);
    model.SelectCalculator(8);
    EXPECT_EQ(ChoicesOf(model), (DataFileChoices{false, std::nullopt}));
}

} // namespace
} // namespace cs
