#pragma once

#include <QString>

namespace cs::help {

// The one message the help ever shows: "Help File '<path>' not found.", path as given.
QString helpFileNotFoundText(const QString& helpFile);

// Shows text in a modal message box titled "Cranksmith Calculator", with the information icon and
// a single OK button, and returns when the user has closed it.
void showHelpInformation(const QString& text);

} // namespace cs::help
