// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The native file system with faults on demand, counting what was asked of it.
// It can also play a kill: after operation k on the disk it stops, and every
// later operation fails without touching anything, cleanup included, so that
// the disk holds what a kill at that moment leaves.

#include "system/fileaccess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Faults {
    int failingWrite = 0;      // the nth writeAt, from 1, fails; 0 for none
    bool partialWrite = false; // the failing write puts half its bytes first, as a full disk does
    // The nth writeAt, from 1, reports success and stores other bytes, as a
    // file system that corrupts writes; 0 for none.
    int corruptedWrite = 0;
    std::string writeReason = "Input/output error";
    int failingRead = 0; // the nth readAt of any file, from 1, fails; 0 for none
    std::string readReason = "Input/output error";
    bool readsFail = false; // every readAt fails, for readReason
    // The kind of a failing read, and of a failing open for reading.
    fileaccess::Error readError = fileaccess::Error::Other;
    std::string openReason;        // no file can be opened for reading, for this reason
    bool unknownSize = false;      // the size of a file opened for reading is not known
    int failingFlush = 0;          // with flushReason: the nth flush fails; 0 for every one
    std::string flushReason;       // a failing flush, when not empty
    std::string closeReason;       // a close that releases the file yet reports a failure
    std::string createReason;      // no new file can be made in the folder, for this reason
    std::string publishReason;     // a backup that cannot be given its name
    std::string publishSyncReason; // the backup is named, the folder's sync then fails
    std::string replaceReason;     // a rename over the save that fails
    std::string replaceSyncReason; // the save is replaced, the folder's sync then fails
    // The save is replaced, yet the rename reports this failure and the new
    // file stranded in the save's place, as after a failed swap back.
    std::string strandedReason;
    std::string statReason;            // the system says nothing of the opened save
    std::string removeReason;          // a file this program made cannot be removed
    std::string listReason;            // the folder's names cannot be listed
    std::vector<std::string> unlisted; // names the folder's listing leaves out
    // Right before the rename over the save, another program saves these
    // bytes by writing a new file and renaming it over the save, as soon as
    // the system lets it (on Windows, once the save is let go); empty for none.
    std::string renamedOverBy;
    // Each time a reading of a file is let go, another program writes the next
    // of these over that file, as a game that saves while the editor reads.
    std::vector<std::string> writtenAfterReading;
    // Each reading of a file finds the next of these in place of what the
    // file holds, and the last one from then on: a file another program is
    // still writing where the system tells of no write, as on a network share.
    std::vector<std::string> foundByReadings;
    bool cannotReplace = false;         // no new file can stand in for the save: writes go in place
    bool renameOverOpenRefused = false; // as Windows may: no rename over a file still open
    int killAfter = 0; // the kill follows this operation on the disk, from 1; 0 for none
};

struct FileCalls {
    int sharedOpens = 0;
    int exclusiveOpens = 0; // successful ones
    int reads = 0;
    int writes = 0;
    int flushes = 0;
    int closes = 0;                      // of the save's exclusive opening
    int operations = 0;                  // creates, writes, flushes, renames and removes
    bool renamedOver = false;            // the other program of Faults::renamedOverBy has saved
    std::size_t writtenAfterReading = 0; // how many of Faults::writtenAfterReading were written
    std::size_t foundByReadings = 0;     // how many readings took one of Faults::foundByReadings
    // The system renamed over no open file: the save was let go for the rename.
    bool renameOverOpenRefused = false;
    fileaccess::Path stranded; // the file a rename of Faults::strandedReason said it stranded
};

// Counts one operation on the disk; false when the program is dead by now.
class KillSwitch {
public:
    KillSwitch(const Faults& faults, FileCalls& calls)
        : m_faults(faults)
        , m_calls(calls)
    {
    }
    bool dead() const { return m_faults.killAfter > 0 && m_calls.operations >= m_faults.killAfter; }
    bool operate()
    {
        if (dead())
            return false;
        ++m_calls.operations;
        return true;
    }
    static fileaccess::Status killed() { return fileaccess::Status::failure("killed"); }

private:
    const Faults& m_faults;
    FileCalls& m_calls;
};

// A file opened for reading, as the loader opens a save.
class FaultyReadable final : public fileaccess::ReadableFile {
public:
    FaultyReadable(std::unique_ptr<fileaccess::ReadableFile> inner, fileaccess::Path path,
                   const Faults& faults, FileCalls& calls)
        : m_inner(std::move(inner))
        , m_path(std::move(path))
        , m_faults(faults)
        , m_calls(calls)
    {
        if (const auto& found = m_faults.foundByReadings; !found.empty())
            m_found = found[std::min(m_calls.foundByReadings++, found.size() - 1)];
    }
    ~FaultyReadable() override
    {
        m_inner.reset(); // let go first
        if (m_calls.writtenAfterReading < m_faults.writtenAfterReading.size()) {
            const std::string& bytes = m_faults.writtenAfterReading[m_calls.writtenAfterReading++];
            std::ofstream(m_path, std::ios::binary | std::ios::trunc)
                .write(bytes.data(), std::streamsize(bytes.size()));
        }
    }
    int64_t size() const override
    {
        if (m_faults.unknownSize)
            return -1;
        return m_found ? int64_t(m_found->size()) : m_inner->size();
    }
    fileaccess::Status readAt(int64_t offset, void* out, std::size_t n) override
    {
        if (++m_calls.reads == m_faults.failingRead || m_faults.readsFail)
            return fileaccess::Status::failure(m_faults.readReason, m_faults.readError);
        if (!m_found)
            return m_inner->readAt(offset, out, n);
        if (offset < 0 || uint64_t(offset) + n > m_found->size())
            return fileaccess::Status::failure("past the end", fileaccess::Error::PastEnd);
        std::copy_n(m_found->data() + offset, n, static_cast<char*>(out));
        return fileaccess::Status::success();
    }
    fileaccess::Status info(fileaccess::FileInfo& out) const override
    {
        const fileaccess::Status status = m_inner->info(out);
        if (status && m_found)
            out.size = int64_t(m_found->size());
        return status;
    }

private:
    std::unique_ptr<fileaccess::ReadableFile> m_inner;
    std::optional<std::string> m_found; // what this reading finds, where not the file's bytes
    fileaccess::Path m_path;
    const Faults& m_faults;
    FileCalls& m_calls;
};

class FaultyFile final : public fileaccess::NewFile {
public:
    FaultyFile(std::unique_ptr<fileaccess::WritableFile> inner, fileaccess::Path path, bool isSave,
               const Faults& faults, FileCalls& calls)
        : m_inner(std::move(inner))
        , m_path(std::move(path))
        , m_isSave(isSave)
        , m_faults(faults)
        , m_calls(calls)
        , m_kill(faults, calls)
    {
    }

    const fileaccess::Path& path() const override { return m_path; }
    int64_t size() const override { return m_inner->size(); }
    fileaccess::Status readAt(int64_t offset, void* out, std::size_t n) override
    {
        if (++m_calls.reads == m_faults.failingRead || m_faults.readsFail)
            return fileaccess::Status::failure(m_faults.readReason, m_faults.readError);
        return m_inner->readAt(offset, out, n);
    }
    fileaccess::Status writeAt(int64_t offset, const void* data, std::size_t n) override
    {
        if (!m_kill.operate())
            return KillSwitch::killed();
        if (++m_calls.writes == m_faults.corruptedWrite) {
            std::vector<uint8_t> other(static_cast<const uint8_t*>(data),
                                       static_cast<const uint8_t*>(data) + n);
            for (uint8_t& stored : other)
                stored = uint8_t(~stored);
            return m_inner->writeAt(offset, other.data(), n);
        }
        if (m_calls.writes != m_faults.failingWrite)
            return m_inner->writeAt(offset, data, n);
        if (m_faults.partialWrite)
            m_inner->writeAt(offset, data, n / 2);
        return fileaccess::Status::failure(m_faults.writeReason);
    }
    fileaccess::Status flush() override
    {
        if (!m_kill.operate())
            return KillSwitch::killed();
        ++m_calls.flushes;
        if (!m_faults.flushReason.empty() &&
            (m_faults.failingFlush == 0 || m_calls.flushes == m_faults.failingFlush))
            return fileaccess::Status::failure(m_faults.flushReason);
        return m_inner->flush();
    }
    fileaccess::Status close() override
    {
        if (m_isSave && !m_closed)
            ++m_calls.closes;
        m_closed = true;
        // A kill releases the file as well, without writing anything.
        fileaccess::Status closed = m_inner->close();
        if (!m_faults.closeReason.empty() && m_isSave)
            return fileaccess::Status::failure(m_faults.closeReason);
        return closed;
    }
    fileaccess::Status info(fileaccess::FileInfo& out) const override
    {
        if (m_isSave && !m_faults.statReason.empty())
            return fileaccess::Status::failure(m_faults.statReason);
        return m_inner->info(out);
    }

private:
    std::unique_ptr<fileaccess::WritableFile> m_inner;
    fileaccess::Path m_path;
    bool m_isSave;
    bool m_closed = false;
    const Faults& m_faults;
    FileCalls& m_calls;
    KillSwitch m_kill;
};

class FaultyFiles final : public fileaccess::FileSystem {
public:
    Faults faults;
    FileCalls calls;

    std::unique_ptr<fileaccess::ReadableFile> openShared(const fileaccess::Path& path,
                                                         fileaccess::Status& status) override
    {
        ++calls.sharedOpens;
        if (!faults.openReason.empty()) {
            status = fileaccess::Status::failure(faults.openReason, faults.readError);
            return nullptr;
        }
        auto file = m_native.openShared(path, status);
        if (!file)
            return nullptr;
        return std::make_unique<FaultyReadable>(std::move(file), path, faults, calls);
    }
    std::unique_ptr<fileaccess::WritableFile> openExclusive(const fileaccess::Path& path,
                                                            fileaccess::Status& status) override
    {
        auto file = m_native.openExclusive(path, status);
        if (!file)
            return nullptr;
        ++calls.exclusiveOpens;
        return std::make_unique<FaultyFile>(std::move(file), path, true, faults, calls);
    }
    fileaccess::NameLookup lookUp(const fileaccess::Path& path) override
    {
        return m_native.lookUp(path);
    }
    fileaccess::Path replaceTarget(const fileaccess::Path& path,
                                   fileaccess::Status& status) override
    {
        return m_native.replaceTarget(path, status);
    }
    std::unique_ptr<fileaccess::NewFile> createBeside(const fileaccess::Path& beside,
                                                      const fileaccess::FileInfo& like,
                                                      fileaccess::Status& status) override
    {
        if (!faults.createReason.empty()) {
            status = fileaccess::Status::failure(faults.createReason);
            return nullptr;
        }
        if (!m_kill.operate())
            return killed(status);
        return wrapped(m_native.createBeside(beside, like, status));
    }
    std::unique_ptr<fileaccess::NewFile> createReplacement(const fileaccess::Path& target,
                                                           const fileaccess::FileInfo& like,
                                                           fileaccess::Status& status) override
    {
        if (faults.cannotReplace) {
            status = fileaccess::Status::failure("injected", fileaccess::Error::CannotReplace);
            return nullptr;
        }
        if (!faults.createReason.empty()) {
            status = fileaccess::Status::failure(faults.createReason);
            return nullptr;
        }
        if (!m_kill.operate())
            return killed(status);
        return wrapped(m_native.createReplacement(target, like, status));
    }
    fileaccess::Renamed replace(const fileaccess::Path& from, const fileaccess::Path& to,
                                const fileaccess::FileIdentity& held) override
    {
        if (!m_kill.operate())
            return refused(KillSwitch::killed());
        if (!faults.replaceReason.empty())
            return refused(fileaccess::Status::failure(faults.replaceReason));
        if (faults.renameOverOpenRefused && calls.exclusiveOpens > calls.closes)
            return refused(fileaccess::Status::failure("Access denied.", fileaccess::Error::InUse));
        if (!faults.renamedOverBy.empty() && !calls.renamedOver)
            calls.renamedOver = renameOver(to, faults.renamedOverBy);
        fileaccess::Renamed renamed = m_native.replace(from, to, held);
        if (renamed.status.error == fileaccess::Error::InUse)
            calls.renameOverOpenRefused = true;
        if (renamed.status && !faults.replaceSyncReason.empty())
            renamed.synced = fileaccess::Status::failure(faults.replaceSyncReason);
        if (renamed.status && !faults.strandedReason.empty()) {
            // A stranded file is the only one left: the one that came out
            // of a swap goes.
            if (!renamed.swappedOut.empty())
                m_native.remove(std::exchange(renamed.swappedOut, {}));
            renamed.status = fileaccess::Status::failure(faults.strandedReason);
            renamed.stranded = true;
            calls.stranded = from;
        }
        return renamed;
    }
    fileaccess::Renamed publish(const fileaccess::Path& from, const fileaccess::Path& to) override
    {
        if (!m_kill.operate())
            return refused(KillSwitch::killed());
        if (!faults.publishReason.empty())
            return refused(fileaccess::Status::failure(faults.publishReason));
        fileaccess::Renamed renamed = m_native.publish(from, to);
        if (renamed.status && !faults.publishSyncReason.empty())
            renamed.synced = fileaccess::Status::failure(faults.publishSyncReason);
        return renamed;
    }
    fileaccess::Status remove(const fileaccess::Path& path) override
    {
        if (!m_kill.operate())
            return KillSwitch::killed();
        if (!faults.removeReason.empty())
            return fileaccess::Status::failure(faults.removeReason);
        return m_native.remove(path);
    }
    fileaccess::Status listFolder(const fileaccess::Path& folder,
                                  std::vector<fileaccess::Path>& names) override
    {
        if (!faults.listReason.empty()) {
            names.clear();
            return fileaccess::Status::failure(faults.listReason);
        }
        const fileaccess::Status listed = m_native.listFolder(folder, names);
        std::erase_if(names, [this](const fileaccess::Path& name) {
            return std::find(faults.unlisted.begin(), faults.unlisted.end(),
                             name.filename().string()) != faults.unlisted.end();
        });
        return listed;
    }

private:
    static std::unique_ptr<fileaccess::NewFile> killed(fileaccess::Status& status)
    {
        status = KillSwitch::killed();
        return nullptr;
    }
    static fileaccess::Renamed refused(fileaccess::Status why)
    {
        fileaccess::Renamed renamed;
        renamed.status = std::move(why);
        return renamed;
    }
    // What another program that saves by a rename does: its new file, complete,
    // renamed over the name.
    static bool renameOver(const fileaccess::Path& to, const std::string& bytes)
    {
        fileaccess::Path theirs = to;
        theirs += ".theirs";
        {
            std::ofstream out(theirs, std::ios::binary);
            if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush())
                return false;
        }
        std::error_code error;
        std::filesystem::rename(theirs, to, error);
        if (!error)
            return true;
        std::filesystem::remove(theirs, error);
        return false;
    }
    std::unique_ptr<fileaccess::NewFile> wrapped(std::unique_ptr<fileaccess::NewFile> file)
    {
        if (!file)
            return nullptr;
        fileaccess::Path path = file->path();
        return std::make_unique<FaultyFile>(std::move(file), std::move(path), false, faults, calls);
    }

    fileaccess::FileSystem& m_native = fileaccess::nativeFileSystem();
    KillSwitch m_kill{faults, calls};
};
