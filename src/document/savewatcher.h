// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "savefile/saveloader.h"
#include "state/savedocument.h"
#include "system/fileaccess.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>

// Watches the open save for another program's writes: its name and its
// folder, since a program may put a new file in its place by a rename. No
// file stays open: each look reads the save as an open reads it. A change is
// told once what is on the disk has stood still for a moment, and only when
// it is no longer the image the editor read or last wrote: a touch, or the
// editor's own save, is no change. Qt watches a name by its UTF-8: a save
// whose path holds a byte that is no UTF-8 is looked at now and then instead,
// by what the system says of it, since its folder sees no write in place.
class SaveWatcher : public QObject {
    Q_OBJECT

public:
    SaveWatcher(fileaccess::FileSystem& files, const SaveDocument& document);

    // Watches the save at `path` from now on, and looks at it once: a change
    // since the document was read is told as any other.
    void watch(const QString& path);
    void stop();
    // Forgets the change last told and looks again: where the save still
    // holds another save's bytes than the document's, it is told once more.
    void lookOnceMore();
    // How long the disk must stand still before a change is told.
    void setSettleTime(std::chrono::milliseconds time) { m_settle.setInterval(time); }

signals:
    // The save holds another save's bytes; told once for each new content.
    void saveChanged(const QString& path);
    // The save is gone, is no plain file or no save (why: the read's status,
    // and the system's reason where it failed to open); told once until it
    // is a save again.
    void saveLost(const QString& path, saveloader::LoadStatus status, const QString& reason);

private:
    // What one look found: the reading's outcome and, for a save that is not
    // the document, its bytes.
    struct Look {
        bool isSave = false;
        bool isTheDocument = false;
        fileaccess::Bytes image;
        saveloader::LoadStatus status = saveloader::LoadStatus::Loaded;
        QString reason;
        qint64 size = -1; // of a file that is no save, which may still be growing
        bool operator==(const Look&) const = default;
    };

    void somethingMoved();
    void folderChanged();
    void lookAgain();
    Look look();
    void tell(const Look& now);
    void watchThePaths();
    // What the system says of the file under the save's name now: told
    // apart by size, time and identity, without reading it.
    struct Stamp {
        bool found = false;
        fileaccess::FileInfo info;
        bool operator==(const Stamp& other) const;
    };
    static Stamp stampOf(const fileaccess::ReadableFile* file);
    Stamp stamp() const;
    void lookAtTheStamp();
    qint64 sizeOnTheDisk() const;

    fileaccess::FileSystem& m_files;
    const SaveDocument& m_document;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    // For a save whose name Qt cannot watch.
    QTimer m_poll;
    Stamp m_stamp;
    // What the system said of the save at the last look: a change of another
    // file in the folder leaves it as it was.
    std::optional<Stamp> m_looked;
    QString m_path;
    std::optional<Look> m_previous; // the last look, to see the disk stand still
    std::optional<uint64_t> m_told; // the content last told as changed
    bool m_toldLost = false;
};
