// The Calibrate from Time Slip window as the user drives it: the fitted factors follow the typing,
// a box that cannot be used says why beside it, a clamped factor is shown as one, and Apply stores
// the factors through the main window's model exactly as the calibration bars would.
#include "ui/racewindows/slip_calibration_window.h"

#include "core/settings/settings_store.h"
#include "core/window/window_model.h"
#include "race_window_test_support.h"
#include "ui/racewindows/race_window_kit.h"

namespace cs {
namespace {

using test::Find;
using test::Type;

class SlipCalibrationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.StartUp();
        window = SlipCalibrationWindow::open(&owner, {10000, 10000, 10350, 10000},
                                             [this](const SlipCalibration& c) {
                                                 ++applied;
                                                 return forms::ApplySlipCalibration(model, &store, c);
                                             });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // 400 HP, 3200 lb and a slip of 12.50 @ 108.0: factors 10208 (+2.1 %) and 9823 (-1.8 %), worked
    // by hand in the time slip suite; the eighth-mile factors are not on the slip and stay.
    void typeSlip400() {
        Type(window, "txtHp", "400");
        Type(window, "txtWeight", "3200");
        Type(window, "txtEt", "12.50");
        Type(window, "txtMph", "108.0");
    }

    QStringList row(int i) {
        QStringList cells;
        for (const char* prefix : {"lblFactorName", "lblFactor", "lblPercent", "lblNote"})
            cells << Find<QLabel>(window, (prefix + std::to_string(i)).c_str())->text();
        return cells;
    }

    QWidget owner;
    MemorySettingsStore store;
    WindowModel model{&store};
    SlipCalibrationWindow* window = nullptr;
    int applied = 0;
};

TEST_F(SlipCalibrationWindowTest, FactorsFollowTheTyping) {
    auto* apply = Find<QPushButton>(window, "cmdApply");
    EXPECT_EQ(Find<QLabel>(window, "lblSummary")->text(), "Enter the car's flywheel HP and weight.");
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(row(3), QStringList({"1/8 ET", "10350", "+3.5 %", ""})); // the factors in use, before a fit
    typeSlip400();
    EXPECT_EQ(row(1), QStringList({"1/4 ET", "10208", "+2.1 %", "shows 12.50"}));
    EXPECT_EQ(row(2), QStringList({"1/4 MPH", "9823", "-1.8 %", "shows 108.0"}));
    EXPECT_EQ(row(3), QStringList({"1/8 ET", "10350", "+3.5 %", "kept: not on the slip"}));
    EXPECT_EQ(row(4), QStringList({"1/8 MPH", "10000", "0.0 %", "kept: not on the slip"}));
    EXPECT_EQ(Find<QLabel>(window, "lblSummary")->text(),
              "Apply stores these factors and moves the calibration bars.");
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(applied, 0); // nothing stored before Apply
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(SlipCalibrationWindowTest, AClampedFactorIsShownAsOne) {
    typeSlip400();
    // 400 HP at 3200 lb cannot run 20 s inside the range: 15000 shows 18.37.
    Type(window, "txtEt", "20");
    EXPECT_EQ(row(1),
              QStringList({"1/4 ET", "15000", "+50.0 %", "out of range, clamped: shows 18.37 for 20.00"}));
    EXPECT_EQ(Find<QLabel>(window, "lblNote1")->property("role").toString(), "problem");
    EXPECT_EQ(Find<QLabel>(window, "lblNote2")->property("role").toString(), "");
    EXPECT_EQ(Find<QLabel>(window, "lblSummary")->text(),
              "1 factor could not reach the slip within 5000 to 15000; Apply stores the clamped value.");
    EXPECT_GE(
        ContrastRatio(Find<QLabel>(window, "lblNote1")->palette().color(QPalette::WindowText), skin::kNavy),
        4.5);
    test::ExpectTextsWhole(window);
}

TEST_F(SlipCalibrationWindowTest, ApplyStoresAsTheBarsDoAndMovesThem) {
    typeSlip400();
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return applied == 1; }, 2000));
    // The same writes as moving bars 1 and 2: the key and the 20-character field; nothing for the
    // factors the slip does not have.
    const std::vector<std::pair<std::string, std::string>> writes{
        {"etfactor", WindowModel::FactorField(10208)}, {"mphfactor", WindowModel::FactorField(9823)}};
    EXPECT_EQ(store.writes, writes);
    EXPECT_EQ(model.VScroll[1].position, 10208);
    EXPECT_EQ(model.VScroll[2].position, 9823);
    EXPECT_EQ(model.Factor(1), 10208);
    EXPECT_EQ(Find<QLabel>(window, "lblApplied")->text(),
              "Applied: the calibration bars hold the new factors, stored in CSCalc.INI.");
    // The window now starts from the applied factors: the same fit, nothing more to change.
    EXPECT_EQ(row(1), QStringList({"1/4 ET", "10208", "+2.1 %", "shows 12.50"}));

    // A settings file that cannot be written: the user is told the factors will not last.
    store.failWrites = true;
    Type(window, "txtEt", "12.40");
    QTest::mouseClick(Find<QPushButton>(window, "cmdApply"), Qt::LeftButton);
    EXPECT_EQ(applied, 2);
    auto* message = Find<QLabel>(window, "lblApplied");
    EXPECT_EQ(message->text(),
              "The new factors are in use, but CSCalc.INI could not be written: they will be lost "
              "when the program ends.");
    EXPECT_EQ(message->property("role").toString(), "problem");
}

TEST_F(SlipCalibrationWindowTest, ReasonBesideTheBoxThatCannotBeUsed) {
    const test::BoxProblem cases[] = {
        {"txtHp", "4OO", "lblHpProblem", "Enter a number."},
        {"txtWeight", "0", "lblWeightProblem", "Enter a number above 0."},
        {"txtMph", "0", "lblMphProblem", "Enter a number above 0 and below 1000."},
        {"txtEt8", "7..1", "lblEt8Problem", "Enter a number."},
    };
    for (const test::BoxProblem& c : cases) {
        SCOPED_TRACE(c.box);
        typeSlip400();
        Type(window, "txtEt8", "");
        test::ExpectReasonBeside(window, c);
        EXPECT_FALSE(Find<QPushButton>(window, "cmdApply")->isEnabled());
        EXPECT_EQ(Find<QLabel>(window, "lblSummary")->text(), "Correct the marked boxes.");
        test::ExpectTextsWhole(window);
    }
}

TEST_F(SlipCalibrationWindowTest, KeyboardTooltipsAndReadableWholeTexts) {
    typeSlip400();
    Type(window, "txtMph8", "x");
    test::ExpectTextsWhole(window);
    test::ExpectCaptionsReadable(window);
    test::ExpectTooltips(window);
    Type(window, "txtMph8", "");
    test::ExpectTabReachesAll(window, Find<QLineEdit>(window, "txtHp"));
    QTest::keyClick(window, Qt::Key_8, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(window, "txtEt8"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(applied, 0); // closing applies nothing
    EXPECT_EQ(SlipCalibrationWindow::open(&owner, {10000, 10000, 10000, 10000}, {}), window);
    EXPECT_EQ(Find<QLineEdit>(window, "txtHp")->text(), "400");
}

} // namespace
} // namespace cs
