#pragma once

#include "ui/print/picture.h"

#include <QString>
#include <optional>

// The file name a save dialog with the given default suffix (without its dot) returns for a typed
// name: the suffix is added when the name has no extension of its own.
QString WithDefaultSuffix(const QString& fileName, const QString& defaultSuffix);

// Writes the picture as a Windows bitmap (BMP) file through WriteFileSafely (core/fileio): the file
// is replaced whole or left as it was, and only a regular file is ever replaced. Returns the reason
// when it failed: the system's text for the error ("No space left on device"), or "it is a folder,
// not a regular file" and the like.
std::optional<QString> SavePictureAsBitmap(const Picture& picture, const QString& fileName);
