// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Save images on disk, for the tests that open real files.

#include "savebuilder.h"
#include "saveformat/savelayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Where the test saves put their first character block, and block k.
inline constexpr int32_t B1 = savebuilder::TypicalFirstBlock;
inline constexpr int32_t characterBlock(int k)
{
    return B1 + (k - 1) * savelayout::CharacterStride;
}

// Character k (from 1) as the test saves hold it: every value tells the
// characters apart.
inline savebuilder::Character loadedCharacter(int k)
{
    savebuilder::Character c;
    c.hp = 100 + k;
    c.mp = 20 + k;
    c.attr = {10 + k, 20 + k, 30 + k, 40 + k, 50 + k};
    c.level = 10 + k;
    c.points = k;
    c.sockets[0].soul[0] = 1400 + k;
    return c;
}

// Characters 1 to count, each made by `character`.
inline std::vector<savebuilder::Character>
party(int count, savebuilder::Character (*character)(int) = loadedCharacter)
{
    std::vector<savebuilder::Character> characters;
    for (int k = 1; k <= count; ++k)
        characters.push_back(character(k));
    return characters;
}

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

// A file in `folder` named by these bytes, which need not be UTF-8 as Qt
// would write the name (a GBK name left by an unzip). POSIX only: Windows
// names are UTF-16.
inline bool writeFileNamedByBytes(const QString& folder, const QByteArray& name,
                                  const QByteArray& contents = QByteArrayLiteral("x"))
{
    const std::filesystem::path path =
        std::filesystem::path(QFile::encodeName(folder).toStdString()) / name.toStdString();
    std::ofstream file(path, std::ios::binary);
    return bool(file.write(contents.constData(), contents.size()));
}

// The whole file named by these bytes in `folder`, or nothing when it cannot
// be read. POSIX only.
inline QByteArray bytesOfFileNamedByBytes(const QString& folder, const QByteArray& name)
{
    const std::filesystem::path path =
        std::filesystem::path(QFile::encodeName(folder).toStdString()) / name.toStdString();
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return file.bad() ? QByteArray() : QByteArray::fromStdString(bytes);
}

// Removes the folder and all in it, names that are not UTF-8 too, which Qt
// cannot name to remove.
inline void removeFolderByBytes(const QString& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(folder).toStdString()),
                                ignored);
}
