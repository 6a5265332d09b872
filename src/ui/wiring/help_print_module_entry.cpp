// The one symbol the module exports: the program resolves it by name after loading the module.
#include "ui/wiring/help_print_module.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT cs::HelpPrintModule* cranksmith_help_print_module(QWidget* mainWindow,
                                                                           const QString& programFolder) {
    return cs::makeHelpPrintModule(mainWindow, programFolder).release();
}
