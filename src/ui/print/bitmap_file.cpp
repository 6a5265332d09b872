#include "ui/print/bitmap_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

QString WithDefaultSuffix(const QString& fileName, const QString& defaultSuffix) {
    if (fileName.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + defaultSuffix;
}

std::optional<QString> SavePictureAsBitmap(const Picture& picture, const QString& fileName) {
    if (picture.isNull())
        return QCoreApplication::translate("BitmapFile", "There is no picture to save.");
    if (QFileInfo(fileName).isDir())
        return QCoreApplication::translate("BitmapFile", "It is a folder.");
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, "BMP");
    if (!writer.write(picture.image())) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
