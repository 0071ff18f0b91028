// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/savewatcher.h"

#include "savefile/backups.h"
#include "savefile/qtpaths.h"
#include "savefile/saveloader.h"

#include <QFileInfo>

namespace {

constexpr std::chrono::milliseconds DefaultSettleTime(400);
constexpr std::chrono::milliseconds PollInterval(1000);

// Whether Qt names the file of this path.
bool qtCanName(const QString& path)
{
    return !fileaccess::holdsEscapedBytes(path);
}

} // namespace

SaveWatcher::SaveWatcher(fileaccess::FileSystem& files, const SaveDocument& document)
    : m_files(files)
    , m_document(document)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(DefaultSettleTime);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SaveWatcher::somethingMoved);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SaveWatcher::folderChanged);
    connect(&m_settle, &QTimer::timeout, this, &SaveWatcher::lookAgain);
    m_poll.setInterval(PollInterval);
    connect(&m_poll, &QTimer::timeout, this, &SaveWatcher::lookAtTheStamp);
}

// A write between the read and now moved nothing the watcher saw: the
// first look comes as after a move.
void SaveWatcher::watch(const QString& path)
{
    stop();
    m_path = path;
    watchThePaths();
    if (!qtCanName(m_path)) {
        m_stamp = stamp();
        m_poll.start();
    }
    somethingMoved();
}

void SaveWatcher::stop()
{
    m_settle.stop();
    m_poll.stop();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_path.clear();
    m_previous.reset();
    m_looked.reset();
    m_told.reset();
    m_toldLost = false;
}

void SaveWatcher::lookOnceMore()
{
    m_told.reset();
    somethingMoved();
}

// A file put in the save's place by a rename is another file: its name is
// watched anew each time.
void SaveWatcher::watchThePaths()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (qtCanName(folder) && !m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    if (qtCanName(m_path) && !m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

// The first look at once, the second a moment after the last move: a file
// that is being written looks different each time, or moves again before
// the moment is over; it is told once two looks a moment apart find the same.
void SaveWatcher::somethingMoved()
{
    if (m_path.isEmpty())
        return;
    if (!m_settle.isActive()) {
        watchThePaths();
        m_previous = look();
    }
    m_settle.start();
}

// A rename in the folder may have put another file under the save's name;
// a write into another file of the folder leaves the save as it was. Where
// the save itself is not watched, its own writes show in the folder alone.
void SaveWatcher::folderChanged()
{
    if (m_path.isEmpty())
        return;
    if (m_watcher.files().contains(m_path) && m_looked && stamp() == *m_looked)
        return;
    somethingMoved();
}

void SaveWatcher::lookAgain()
{
    if (m_path.isEmpty())
        return;
    watchThePaths();
    Look now = look();
    if (!m_previous || !(*m_previous == now)) {
        m_previous = std::move(now);
        m_settle.start();
        return;
    }
    m_previous.reset();
    tell(now);
}

// The file is opened once, for what the system says of it and for its read.
SaveWatcher::Look SaveWatcher::look()
{
    fileaccess::Status opened;
    const auto file = m_files.openShared(fileaccess::toPath(m_path), opened);
    m_looked = stampOf(file.get());
    saveloader::LoadResult read;
    if (file) {
        read = saveloader::loadFile(*file);
    } else {
        read.status = saveloader::LoadStatus::OpenFailed;
        read.reason = fileaccess::reasonText(opened);
    }
    Look found;
    found.isSave = read.status == saveloader::LoadStatus::Loaded;
    if (!found.isSave) {
        found.status = read.status;
        found.reason = read.reason;
        // A save still being written is refused the same way at each look
        // until it is whole; its size tells the looks apart where the
        // system's word of the write comes after the next look.
        found.size = sizeOnTheDisk();
        return found;
    }
    found.isTheDocument = read.document.saveimage == m_document.saveimage;
    if (!found.isTheDocument)
        found.image = std::move(read.document.saveimage);
    return found;
}

bool SaveWatcher::Stamp::operator==(const Stamp& other) const
{
    return found == other.found && info.size == other.info.size &&
           info.modified == other.info.modified && info.identity == other.info.identity;
}

SaveWatcher::Stamp SaveWatcher::stampOf(const fileaccess::ReadableFile* file)
{
    Stamp now;
    if (file)
        now.found = bool(file->info(now.info));
    now.info.descriptor = -1;
    return now;
}

SaveWatcher::Stamp SaveWatcher::stamp() const
{
    fileaccess::Status status;
    const auto file = m_files.openShared(fileaccess::toPath(m_path), status);
    return stampOf(file.get());
}

void SaveWatcher::lookAtTheStamp()
{
    if (const Stamp now = stamp(); !(now == m_stamp)) {
        m_stamp = now;
        somethingMoved();
    }
}

qint64 SaveWatcher::sizeOnTheDisk() const
{
    if (qtCanName(m_path))
        return QFileInfo(m_path).size();
    const Stamp now = stamp();
    return now.found ? now.info.size : -1;
}

void SaveWatcher::tell(const Look& now)
{
    if (!now.isSave) {
        if (!std::exchange(m_toldLost, true))
            emit saveLost(m_path, now.status, now.reason);
        return;
    }
    m_toldLost = false;
    if (now.isTheDocument) {
        m_told.reset();
        return;
    }
    // The print is made once for each change told.
    const uint64_t print = backups::fingerprint(now.image);
    if (m_told == print)
        return;
    m_told = print;
    emit saveChanged(m_path);
}
