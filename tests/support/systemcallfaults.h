// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Faults of single system calls of the file layer (POSIX), played through its
// table of system calls while a SystemCallFaults lives: a call refused with an
// errno, once or every time; a kill (the process ends on the spot) before a
// call; something another program does right before a call. It also records
// every file given a name while what was written into it had not yet been
// pushed to the disk. Plain C++, for the file layer's test as well.

#ifndef _WIN32

#include "system/systemcalls.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

enum class Call {
    Any,
    Open,
    Close,
    Fstat,
    Lstat,
    Fcntl,
    Pread,
    Pwrite,
    Fsync,
    Fchown,
    Fchmod,
    Renameat2,
    Link,
    Rename,
    Unlink,
    AclExtended,     // whether the file has an access control list beyond its mode
    CopyPermissions, // the access control list; made only where the file has one
    CopyAttributes,
    Opendir,
    Readdir,
    Closedir,
};

// One fault, as in CallFault(Call::Link, EPERM).nthCall(2).on("Save01").
struct CallFault {
    explicit CallFault(Call kind, int refusal = EIO)
        : call(kind)
        , error(refusal)
    {
    }
    // Only the nth matching call, from 1, rather than every one.
    CallFault& nthCall(int n) { return nth = n, *this; }
    // Only calls on a path that holds this: a descriptor's own path, or
    // either path of a rename.
    CallFault& on(std::string part) { return name = std::move(part), *this; }
    // renameat2: only calls with exactly these flags.
    CallFault& withFlags(unsigned exactly) { return flags = exactly, *this; }
    // fcntl: only this command.
    CallFault& forCommand(int only) { return command = only, *this; }
    // The process ends before the call, rather than the call being refused.
    CallFault& killing() { return kill = true, *this; }
    // What happens right before the call, which is then made as it was.
    CallFault& preceded(std::function<void()> what)
    {
        before = std::move(what);
        refuse = false;
        return *this;
    }

    Call call;
    int error;
    int nth = 0;
    std::string name;
    unsigned flags = ~0u;
    int command = -1;
    bool kill = false;
    bool refuse = true;
    std::function<void()> before;
};

// The exit status of a process ended by a kill fault.
inline constexpr int KilledExit = 86;

class SystemCallFaults {
public:
    explicit SystemCallFaults(std::vector<CallFault> faults = {})
        : m_faults(std::move(faults))
    {
        m_previous = std::exchange(s_active, this);
        namespace sys = fileaccess::systemcalls;
        m_saved = sys::inUse();
        sys::Table& calls = sys::inUse();
        calls.open = open;
        calls.close = close;
        calls.fstat = fstat;
        calls.lstat = lstat;
        calls.fcntl = fcntl;
        calls.pread = pread;
        calls.pwrite = pwrite;
        calls.fsync = fsync;
        calls.fchown = fchown;
        calls.fchmod = fchmod;
        calls.renameat2 = renameat2;
        calls.link = link;
        calls.rename = rename;
        calls.unlink = unlink;
        calls.aclExtended = aclExtended;
        calls.copyPermissions = copyPermissions;
        calls.copyAttributes = copyAttributes;
        calls.opendir = opendir;
        calls.readdir = readdir;
        calls.closedir = closedir;
    }
    ~SystemCallFaults()
    {
        fileaccess::systemcalls::inUse() = m_saved;
        s_active = m_previous;
    }
    SystemCallFaults(const SystemCallFaults&) = delete;
    SystemCallFaults& operator=(const SystemCallFaults&) = delete;

    void add(CallFault fault) { m_faults.push_back(std::move(fault)); }

    // How many calls of that kind were made (or refused) meanwhile.
    int made(Call call) const
    {
        int n = 0;
        for (const auto& [kind, path] : m_log)
            n += kind == call || call == Call::Any ? 1 : 0;
        return n;
    }
    // The paths the calls of that kind were made on, in order.
    std::vector<std::string> paths(Call call) const
    {
        std::vector<std::string> found;
        for (const auto& [kind, path] : m_log)
            if (kind == call)
                found.push_back(path);
        return found;
    }
    // The files given a name (by rename, link or renameat2) with writes not
    // yet pushed to the disk, by the name they had.
    const std::vector<std::string>& namedUnflushed() const { return m_namedUnflushed; }

private:
    using FileKey = std::pair<dev_t, ino_t>;

    static const fileaccess::systemcalls::Table& system()
    {
        return fileaccess::systemcalls::system();
    }

    static std::string pathOf(int fd)
    {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char target[PATH_MAX];
        const ssize_t length = ::readlink(link, target, sizeof target);
        return length > 0 ? std::string(target, std::size_t(length)) : std::string();
    }

    static bool keyOf(int fd, FileKey& key)
    {
        struct stat info {};
        if (system().fstat(fd, &info) != 0)
            return false;
        key = {info.st_dev, info.st_ino};
        return true;
    }

    // 0 when the call goes ahead, else the errno it is refused with.
    static int refusal(Call call, const std::string& path, const std::string& other = {},
                       unsigned flags = ~0u, int command = -1)
    {
        SystemCallFaults& self = *s_active;
        self.m_log.emplace_back(call, path);
        self.m_counts.resize(self.m_faults.size());
        for (std::size_t i = 0; i < self.m_faults.size(); ++i) {
            const CallFault& fault = self.m_faults[i];
            if (fault.call != Call::Any && fault.call != call)
                continue;
            if (!fault.name.empty() && path.find(fault.name) == std::string::npos &&
                other.find(fault.name) == std::string::npos)
                continue;
            if (fault.flags != ~0u && fault.flags != flags)
                continue;
            if (fault.command != -1 && fault.command != command)
                continue;
            const int n = ++self.m_counts[i];
            if (fault.nth != 0 && n != fault.nth)
                continue;
            if (fault.kill) {
                std::fflush(stdout);
                ::_exit(KilledExit);
            }
            if (fault.before)
                fault.before();
            if (fault.refuse)
                return fault.error;
        }
        return 0;
    }

    static int refused(int error)
    {
        errno = error;
        return -1;
    }

    // A name given to a file that is not on the disk yet is noted.
    static void noteNaming(const char* from)
    {
        struct stat info {};
        if (system().lstat(from, &info) == 0 &&
            s_active->m_dirty.count(FileKey(info.st_dev, info.st_ino)))
            s_active->m_namedUnflushed.push_back(from);
    }

    static int open(const char* path, int flags, mode_t mode)
    {
        if (const int error = refusal(Call::Open, path))
            return refused(error);
        return system().open(path, flags, mode);
    }
    static int close(int fd)
    {
        if (const int error = refusal(Call::Close, pathOf(fd))) {
            // As Linux does, the descriptor is released all the same.
            system().close(fd);
            return refused(error);
        }
        return system().close(fd);
    }
    static int fstat(int fd, struct stat* info)
    {
        if (const int error = refusal(Call::Fstat, pathOf(fd)))
            return refused(error);
        return system().fstat(fd, info);
    }
    static int lstat(const char* path, struct stat* info)
    {
        if (const int error = refusal(Call::Lstat, path))
            return refused(error);
        return system().lstat(path, info);
    }
    static int fcntl(int fd, int command, intptr_t argument)
    {
        if (const int error = refusal(Call::Fcntl, pathOf(fd), {}, ~0u, command))
            return refused(error);
        return system().fcntl(fd, command, argument);
    }
    static ssize_t pread(int fd, void* out, size_t n, off_t offset)
    {
        if (const int error = refusal(Call::Pread, pathOf(fd)))
            return refused(error);
        return system().pread(fd, out, n, offset);
    }
    static ssize_t pwrite(int fd, const void* data, size_t n, off_t offset)
    {
        if (const int error = refusal(Call::Pwrite, pathOf(fd)))
            return refused(error);
        const ssize_t put = system().pwrite(fd, data, n, offset);
        FileKey key;
        if (put > 0 && keyOf(fd, key))
            s_active->m_dirty.insert(key);
        return put;
    }
    static int fsync(int fd)
    {
        if (const int error = refusal(Call::Fsync, pathOf(fd)))
            return refused(error);
        const int result = system().fsync(fd);
        FileKey key;
        if (result == 0 && keyOf(fd, key))
            s_active->m_dirty.erase(key);
        return result;
    }
    static int fchown(int fd, uid_t owner, gid_t group)
    {
        if (const int error = refusal(Call::Fchown, pathOf(fd)))
            return refused(error);
        return system().fchown(fd, owner, group);
    }
    static int fchmod(int fd, mode_t mode)
    {
        if (const int error = refusal(Call::Fchmod, pathOf(fd)))
            return refused(error);
        return system().fchmod(fd, mode);
    }
    static int renameat2(const char* from, const char* to, unsigned flags)
    {
        if (const int error = refusal(Call::Renameat2, from, to, flags))
            return refused(error);
        noteNaming(from);
        return system().renameat2(from, to, flags);
    }
    static int link(const char* from, const char* to)
    {
        if (const int error = refusal(Call::Link, from, to))
            return refused(error);
        noteNaming(from);
        return system().link(from, to);
    }
    static int rename(const char* from, const char* to)
    {
        if (const int error = refusal(Call::Rename, from, to))
            return refused(error);
        noteNaming(from);
        return system().rename(from, to);
    }
    static int unlink(const char* path)
    {
        if (const int error = refusal(Call::Unlink, path))
            return refused(error);
        return system().unlink(path);
    }

    static int aclExtended(int fd)
    {
        if (const int error = refusal(Call::AclExtended, pathOf(fd)))
            return refused(error);
        return system().aclExtended(fd);
    }
    static int copyPermissions(int from, int to)
    {
        if (const int error = refusal(Call::CopyPermissions, pathOf(to)))
            return refused(error);
        return system().copyPermissions(from, to);
    }
    static int copyAttributes(int from, int to)
    {
        if (const int error = refusal(Call::CopyAttributes, pathOf(to)))
            return refused(error);
        return system().copyAttributes(from, to);
    }

    static DIR* opendir(const char* path)
    {
        if (const int error = refusal(Call::Opendir, path)) {
            errno = error;
            return nullptr;
        }
        return system().opendir(path);
    }
    static struct dirent* readdir(DIR* listing)
    {
        if (const int error = refusal(Call::Readdir, pathOf(::dirfd(listing)))) {
            errno = error;
            return nullptr;
        }
        return system().readdir(listing);
    }
    static int closedir(DIR* listing)
    {
        if (const int error = refusal(Call::Closedir, pathOf(::dirfd(listing)))) {
            // As close does, the listing is released all the same.
            system().closedir(listing);
            return refused(error);
        }
        return system().closedir(listing);
    }

    inline static SystemCallFaults* s_active = nullptr;
    SystemCallFaults* m_previous = nullptr;
    fileaccess::systemcalls::Table m_saved{};
    std::vector<CallFault> m_faults;
    std::vector<int> m_counts;
    std::vector<std::pair<Call, std::string>> m_log;
    std::set<FileKey> m_dirty;
    std::vector<std::string> m_namedUnflushed;
};

// Runs `work` in a child process of its own and gives its exit status:
// KilledExit when a kill fault ended it, -1 when a signal did.
inline int inChildProcess(const std::function<int()>& work)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif
