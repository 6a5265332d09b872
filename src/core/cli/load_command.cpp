/*
 * Adds the load subcommand, which shows the results of a saved data file. Its callback settles on
 * one file name, reads the file, checks the calculator number, fills a WindowModel, lets Activate
 * calculate and prints the panel. ShownInputCaptions stands beside it for saving: calc's --save
 * passes its captions to SaveDataFile.
 */
#include "core/cli/load_command.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "core/catalogue/catalogue.h"
#include "core/cli/panel_print.h"
#include "core/cli/stored_factors.h"
#include "core/cli/subcommand.h"
#include "core/datafile/data_file.h"
#include "core/datafile/data_file_window.h"
#include "core/fileio/message_text.h"

namespace cs {

// Box b goes to place b - 1, and a hidden box leaves its place empty, so the places do not shift.
// Visibility comes from the layout, so the calculator must be selected first.
std::array<std::string, 6> ShownInputCaptions(const WindowModel& model) {
    std::array<std::string, 6> names;
    for (int b = 1; b <= 6; ++b)
        if (model.panel.txtInput[b].visible)
            names[b - 1] = model.panel.lblInput[b].caption;
    return names;
}

Subcommand AddLoadCommand(CLI::App& program) {
    struct Options {
        std::string file;
        bool metric = false;
        bool json = false;
    };
    // Shared with the callback, because the parser fills these fields only after this function has
    // returned.
    auto o = std::make_shared<Options>();
    CLI::App* load = program.add_subcommand("load", "A saved data file's calculator and results");
    load->footer(
        "A saved data file's calculator and results: reads FILE as the Load window does, lays the\n"
        "panel out for its calculator, calculates as the window does when it becomes active again and\n"
        "prints like `cranksmith calc`.");
    ShownAsNeeded(load->add_option("FILE", o->file, "The calculator data file (.dat)"))->type_name("");
    load->add_flag("--metric", o->metric,
                   "Metric units (English without it) for a file that does not say its units");
    load->add_flag("--json", o->json, "Print JSON");
    load->allow_extras();

    return {load, [o](CommandContext& ctx) {
                std::vector<std::string> files;
                if (!o->file.empty())
                    files.push_back(o->file);
                // A name after "--" is taken as the file as well, which lets it start with '-'.
                files.insert(files.end(), ctx.afterDashes.begin(), ctx.afterDashes.end());
                if (files.empty())
                    return ReportUsage(ctx, "load", "no data file given");
                if (files.size() > 1)
                    return ReportUsage(ctx, "load", "unexpected argument " + Quoted(files[1]));
                // Stored back so that the messages below name the right file even when it came
                // after "--".
                o->file = files.front();
                const LoadResult loaded = LoadDataFile(o->file);
                if (!loaded.contents)
                    return ReportFailure(ctx, "load", loaded.error);
                const auto calculator = loaded.contents->calculator;
                // The window shows a blank panel for these; a script is told.
                if (!calculator)
                    return ReportFailure(ctx, "load",
                                         EscapeControls(o->file) + ": line 3 holds no calculator number");
                // Stops a number outside the catalogue before any model is built for it.
                if (*calculator < 1 || *calculator > kCalculatorCount)
                    return ReportFailure(ctx, "load",
                                         EscapeControls(o->file) + ": calculator " +
                                             std::to_string(*calculator) + " is not one of 1.." +
                                             std::to_string(kCalculatorCount));
                WindowModel model;
                // Sets the units for a file that does not state them. This must come before
                // ApplyDataFile, which replaces them when the file does.
                model.panel.optEnglish.chosen = !o->metric;
                model.panel.optMetric.chosen = o->metric;
                const Factors f = StoredFactors(ctx.settingsFile);
                // The factors are in place before Activate, so that its calculation uses them.
                model.panel.etfactor = f[0];
                model.panel.mphfactor = f[1];
                model.panel.etfactor8 = f[2];
                model.panel.mphfactor8 = f[3];
                // A file that says its unit system and option is shown in them, whatever --metric says.
                ApplyDataFile(model, *loaded.contents);
                // Calculates from the texts ApplyDataFile has put in, so it stands between filling
                // the model and printing it.
                model.Activate();
                PrintPanel(model, o->json, ctx.out);
                return kExitDone;
            }};
}

} // namespace cs
