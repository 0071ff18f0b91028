// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbered backups beside a save, as the writer makes them, each with
// what the editor's own loader reads in it.

#include "system/fileaccess.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace backups {

// What reading a backup found.
enum class Reading {
    NotRead,     // listed, its contents not read yet
    Save,        // the loader reads it as a save
    TooShort,    // smaller than any save
    WrongHeader, // of a save's size, but not beginning as a save does
    TooLarge,    // larger than the editor can keep
    NotAFile,    // a folder, a FIFO or a device under a backup's name
    Unreadable,  // could not be opened or read (a symlink leading nowhere, a fault)
};

// The fingerprint of a file's bytes, to tell a backup that changed after it
// was listed.
uint64_t fingerprint(std::span<const uint8_t> bytes);

struct Backup {
    QString fileName; // the name in the folder, e.g. "Save01.Sav.ba1"
    int number = 0;
    QString path; // the save's folder, in the form of the save's path, and fileName
    Reading reading = Reading::Unreadable;
    // One line: what it holds ("金钱 1234；物品 56项；紫丞(12级) 琴瑚(13级)"),
    // why it cannot be read ("不是存档：文件头不符"), or that it is still to
    // be read.
    QString summary;
    // Where it could not be opened or read: the system's reason.
    QString reason;
    // What the system said of the file, where it could be opened.
    bool described = false;
    int64_t size = 0;
    QDateTime modified;
    // Where it reads as a save: what a restore checks the file against.
    fileaccess::FileIdentity identity;
    uint64_t bytesPrint = 0;

    bool isSave() const { return reading == Reading::Save; }
    bool isRead() const { return reading != Reading::NotRead; }
    bool operator==(const Backup&) const = default;
};

struct BackupList {
    std::vector<Backup> backups; // by number
    // Why the save's folder could not be listed; the list is then empty.
    fileaccess::Status status;
};

// The name of the save's backup number n: the save's name, ".ba" and n.
QString backupNameFor(const QString& savename, int n);

// The number of a backup of the save named `saveFileName` (no folder) that
// `name` is, as backupNameFor makes it: ".ba" and a positive
// decimal without leading zeros that fits an int. Anything else (".ba0",
// ".ba01", ".bax", ".ba1~") is no backup. Names compare as the system
// compares them: ignoring case on Windows.
std::optional<int> backupNumber(const QString& saveFileName, const QString& name);

// Every backup beside the save at `savename` with what the system says of it
// (its size, time and identity), each opened and closed again before the
// next, none of its contents read: each is NotRead, but for one larger than
// any save (TooLarge) and one that cannot be opened or described.
BackupList listBackups(fileaccess::FileSystem& files, const QString& savename);

// The numbers of the backups beside the save at `savename`, in order, from
// one listing of its folder, none of them opened.
fileaccess::Status listBackupNumbers(fileaccess::FileSystem& files, const QString& savename,
                                     std::vector<int>& numbers);

// Reads what the listed backup holds, opened for reading alone and closed
// again: what the system says of it now takes the place of what it said at
// the listing. False when that differs (another file, size or time): the
// file is no longer the one listed.
bool readContents(fileaccess::FileSystem& files, Backup& backup);

// The contents read of the earlier list's backups go to the backups of
// `fresh` that are still the same files, of the same size and time, so that
// only new or changed ones are read again.
void keepContentsRead(BackupList& fresh, const std::vector<Backup>& earlier);

} // namespace backups
