#pragma once

#include "ui/print/picture.h"

#include <QString>
#include <optional>

// The file name a save dialog with the given default suffix (without its dot) returns for a typed
// name: the suffix is added when the name has no extension of its own.
QString WithDefaultSuffix(const QString& fileName, const QString& defaultSuffix);

// Writes the picture as a Windows bitmap (BMP) file. The file is replaced in one step: on any failure
// the old file, if there was one, is left as it was and no partial file remains. Returns the reason
// when it failed.
std::optional<QString> SavePictureAsBitmap(const Picture& picture, const QString& fileName);
