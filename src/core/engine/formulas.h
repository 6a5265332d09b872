#pragma once
// The formulas of the fifteen calculators, one function each, run on the panel's boxes in the
// unit system given. A formula writes only output box texts and gauge values; each of its steps
// stands alone (see steps.h). Which boxes must hold numbers first is the calculator record's
// business (core/catalogue), not the formula's.

#include "core/panel/panel.h"

namespace cs::engine {

using Formula = void (*)(Panel& panel, bool english);

void Displacement(Panel& p, bool english);
void CompressionRatio(Panel& p, bool english);
void CompressionHeight(Panel& p, bool english);
void Gearing(Panel& p, bool english);
void Mph(Panel& p, bool english);
void PistonSpeed(Panel& p, bool english);
void HpFromHeadFlow(Panel& p, bool english);
void Horsepower(Panel& p, bool english);
void Rpm(Panel& p, bool english);
void EtFromPower(Panel& p, bool english);
void PowerFromMph(Panel& p, bool english);
void IntakeFlowCfm(Panel& p, bool english);
void InjectorSizing(Panel& p, bool english);
void MonthlyPayments(Panel& p, bool english);
void UnitConversion(Panel& p, bool english);

// The two ET/MPH texts of ET from Power from the HP and weight boxes and the four factors, as the
// calibration bars recompute them: only txtOutput1 and txtOutput2 change, no gauge.
void EtTexts(Panel& p);

} // namespace cs::engine
