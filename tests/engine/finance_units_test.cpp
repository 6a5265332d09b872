// Monthly Payments and Unit Conversion: the same in both unit systems and no needles.
#include <cmath>

#include <gtest/gtest.h>

#include "core/numbers/numbers.h"
#include "engine_case.h"

namespace cs::test {
namespace {

class FinanceUnits : public ::testing::TestWithParam<EngineCase> {};
TEST_P(FinanceUnits, ShowsResults) {
    ExpectCase(GetParam());
}

std::vector<EngineCase> FinanceUnitsCases() {
    return InBothUnits({
        {.name = "loan",
         .calculator = 14,
         .inputs = {"20000", "6", "5"},
         .outputs = {"386.66", "3199.6", "23199.6"}},
        {.name = "loan at no interest",
         .calculator = 14,
         .inputs = {"12000", "0", "1"},
         .outputs = {"1000", "0", "12000"}},
        // Fewer than one month: a payment but no months counted.
        {.name = "loan under a month",
         .calculator = 14,
         .inputs = {"1000", "10", "0.05"},
         .outputs = {"1677.77", "0", "0"}},
        // 30.6 payments: 30 whole months counted.
        {.name = "loan with part month",
         .calculator = 14,
         .inputs = {"10000", "5", "2.55"},
         .outputs = {"348.75", "462.5", "10462.5"}},
        // F^n overflows: no payment, and the months run with a payment of 0.
        {.name = "loan term overflowing the growth factor",
         .calculator = 14,
         .inputs = {"20000", "6", "1e9"},
         .outputs = {"0", "-20000", "0"}},
        // The number of months itself overflows: it stays 0, F^0 - 1 divides by zero.
        {.name = "loan term overflowing the month count",
         .calculator = 14,
         .inputs = {"20000", "6", "1e308"},
         .outputs = {"0", "0", "0"}},
        // A billion years at a tiny rate: F^n is e, and 12e9 months of 131.83 are counted at once.
        {.name = "loan of a billion years",
         .calculator = 14,
         .inputs = {"1e12", "0.0000001", "1e9"},
         .outputs = {"131.83", "581960000000", "1581960000000"}},
        {.name = "units",
         .calculator = 15,
         .inputs = {"1", "350", "5.7"},
         .outputs = {"347.8", "5.7", "25.4"}},
        {.name = "units all empty", .calculator = 15, .inputs = {}, .outputs = {"0", "0", "0"}},
        {.name = "units negative inch", .calculator = 15, .inputs = {"-1"}, .outputs = {"0", "0", "-25.4"}},
        // Negative results truncate toward minus infinity: -61.02... gives -61.1, -0.00016 gives -0.1.
        {.name = "units negative truncate downwards",
         .calculator = 15,
         .inputs = {"0.", "-0.01", "-1"},
         .outputs = {"-61.1", "-0.1", "0"}},
        {.name = "units text without a number",
         .calculator = 15,
         .inputs = {"abc", "", "x1"},
         .outputs = {"0", "0", "0"}},
        // An input too large for a double: that conversion is skipped, the others run.
        {.name = "units inches too large",
         .calculator = 15,
         .inputs = {"1e400", "350", "5.7"},
         .outputs = {"347.8", "5.7", "was3"}},
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, FinanceUnits, ::testing::ValuesIn(FinanceUnitsCases()),
                         [](const auto& info) { return CaseName(info.param); });

// The month-by-month totals exactly as the loan is paid: T grows by the payment A each month and
// I is T less the loan, for every whole month of the term.
struct Totals {
    double paid = 0, interest = 0;
};
Totals MonthByMonth(double A, double P, double n) {
    Totals t;
    for (double k = 1; k <= n; k += 1) {
        const double pay = A - t.interest;
        t.paid = (t.paid + t.interest) + pay;
        t.interest = t.paid - P;
    }
    return t;
}

// Long terms take a shortcut; it must give what the month-by-month loop gives on both sides of
// the switch-over at 120000 months.
TEST(LoanTotals, LongTermsAgreeWithTheMonthlyLoop) {
    for (const char* rate : {"0", "0.001", "0.05"}) {
        for (const char* years :
             {"9999", "9999.9", "10000", "10000.05", "10000.1", "10000.5", "10001", "10010.25"}) {
            WindowModel m = Selected(14, Units::English);
            m.TypeInput(1, "20000");
            m.TypeInput(2, rate);
            m.TypeInput(3, years);
            m.ClickCalculate();
            const double A = ParseNumber(m.panel.txtOutput[1].text);
            const Totals loop = MonthByMonth(A, 20000, ParseNumber(years) * 12);
            EXPECT_EQ(m.panel.txtOutput[2].text, FormatNumber(RoundHalfEven(loop.interest, 2)))
                << rate << " % over " << years << " years";
            EXPECT_EQ(m.panel.txtOutput[3].text, FormatNumber(RoundHalfEven(loop.paid, 2)))
                << rate << " % over " << years << " years";
        }
    }
}

} // namespace
} // namespace cs::test
