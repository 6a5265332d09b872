#include "ui/print/bitmap_file.h"

#include "core/fileio/safe_write.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

QString WithDefaultSuffix(const QString& fileName, const QString& defaultSuffix) {
    if (fileName.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + defaultSuffix;
}

std::optional<QString> SavePictureAsBitmap(const Picture& picture, const QString& fileName) {
    if (picture.isNull())
        return QCoreApplication::translate("BitmapFile", "There is no picture to save.");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    if (!writer.write(picture.image()))
        return writer.errorString();
    // The same writer as the data files: whole or not at all, and the system's own reason
    // ("No space left on device") when it fails.
    const QByteArray name = QFile::encodeName(fileName);
    const cs::WriteResult written =
        cs::WriteFileSafely(std::string(name.constData(), std::size_t(name.size())),
                            std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written.ok())
        return QString::fromStdString(written.reason);
    return std::nullopt;
}
