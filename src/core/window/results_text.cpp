#include "core/window/results_text.h"

namespace cs {
namespace {

void AddLine(std::string& out, const Control& label, const Control& box) {
    if (!box.visible)
        return;
    out += label.caption;
    out += ": ";
    out += box.text;
    out += '\n';
}

} // namespace

std::string ResultsText(const WindowModel& model) {
    const Panel& p = model.panel;
    std::string out;
    for (int n = 1; n <= kInputBoxCount; ++n)
        AddLine(out, p.lblInput[n], p.txtInput[n]);
    // lblOutput3 stands at the top of the panel, lblOutput1 at the bottom.
    for (int n = 3; n >= 1; --n)
        AddLine(out, p.lblOutput[n], p.txtOutput[n]);
    return out;
}

} // namespace cs
