#pragma once

// Save images on disk, for the tests that open real files.

#include "savebuilder/savebuilder.h"

#include <QFile>
#include <QTemporaryDir>

// Writes the image into the folder under that name and returns its path.
inline QString writeTestSave(const QTemporaryDir& folder, const savebuilder::SaveImage& image,
                             const QString& name = QStringLiteral("Save01.Sav"))
{
    const QString path = folder.filePath(name);
    if (!image.writeTo(path))
        qFatal("cannot write the test save %s", qPrintable(path));
    return path;
}

// The whole file, or nothing when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
