#include "core/cli/load_command.h"

#include "core/cli/panel_print.h"
#include "core/datafile/data_file.h"

namespace cs {

std::array<std::string, 6> ShownInputCaptions(const WindowModel& model) {
    std::array<std::string, 6> names;
    for (int b = 1; b <= 6; ++b)
        if (model.panel.txtInput[b].visible)
            names[b - 1] = model.panel.lblInput[b].caption;
    return names;
}

int RunLoadCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    bool metric = false, json = false, optionsEnded = false;
    std::string file;
    bool haveFile = false;
    for (const std::string& a : args) {
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == "--metric") {
            metric = true;
        } else if (!optionsEnded && a == "--json") {
            json = true;
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            err << "cranksmith load: unknown option \"" << a << "\"\n";
            return 2;
        } else if (!haveFile) {
            file = a;
            haveFile = true;
        } else {
            err << "cranksmith load: more than one file given\n";
            return 2;
        }
    }
    if (!haveFile) {
        err << "cranksmith load: no data file given (cranksmith load FILE [--metric] [--json])\n";
        return 2;
    }
    const LoadResult loaded = LoadDataFile(file);
    if (!loaded.contents) {
        err << "cranksmith load: " << loaded.error << '\n';
        return 1;
    }
    WindowModel model;
    model.panel.Option2.chosen = !metric;
    model.panel.Option3.chosen = metric;
    model.ApplyLoadedFile(loaded.contents->calculator, loaded.contents->inputs);
    model.Activate();
    PrintPanel(model, json, out);
    return 0;
}

} // namespace cs
