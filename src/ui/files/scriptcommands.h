// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands a script runs without a window, on the same open save as the
// window: a save's values as a file, the differences of two saves, and a
// file of values taken into a save.

#include "catalog/catalog.h"
#include "system/fileaccess.h"

#include <QString>
#include <optional>

namespace scriptcommands {

inline constexpr int Done = 0;
inline constexpr int Refused = 1; // a refusal or a failed save
inline constexpr int WrongArguments = 2;

// What a command printed, and how it ended.
struct Outcome {
    int status = Done;
    QByteArray out;
    QString err;
};

// The file of values of the save at `save`; written to `output` where one
// is named, else printed.
Outcome exportValues(fileaccess::FileSystem& files, const Catalogue& catalogue, const QString& save,
                     const QString& output);
// Writes a file of values at `path`, whole or not at all: why it could not, else nothing.
std::optional<QString> writeValuesFile(const QString& path, const QByteArray& text);

// The differences of the save at `save` from `other` (a save or a file of
// values), one line each, grouped as the comparison groups them.
Outcome diff(fileaccess::FileSystem& files, const Catalogue& catalogue, const QString& save,
             const QString& other);

// Takes every difference the file of values at `file` holds into the save
// at `save` as the comparison's take-all does, then saves it (after a
// numbered backup where asked), unless only trying.
struct ImportOptions {
    bool backup = false;
    bool dryRun = false;
};
Outcome importValues(fileaccess::FileSystem& files, const Catalogue& catalogue, const QString& file,
                     const QString& save, ImportOptions options);

} // namespace scriptcommands
