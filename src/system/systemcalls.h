// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The POSIX system calls of the file layer. fileaccess.cpp makes each of them
// through this table, which holds the system's own; a test puts its own in
// place to play what a real system does now and then (a refusal, an
// interrupted call, a kill between two calls), which it could not otherwise
// bring about on purpose.

#ifndef _WIN32

#include <cstdint>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace fileaccess::systemcalls {

struct Table {
    int (*open)(const char* path, int flags, mode_t mode);
    int (*close)(int fd);
    int (*fstat)(int fd, struct stat* info);
    int (*lstat)(const char* path, struct stat* info);
    // The argument is an int, or a struct flock* for the lock commands.
    int (*fcntl)(int fd, int command, intptr_t argument);
    ssize_t (*pread)(int fd, void* out, size_t n, off_t offset);
    ssize_t (*pwrite)(int fd, const void* data, size_t n, off_t offset);
    int (*fsync)(int fd);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*fchmod)(int fd, mode_t mode);
    // Linux's renameat2 for names relative to the working folder.
    int (*renameat2)(const char* from, const char* to, unsigned flags);
    int (*link)(const char* from, const char* to);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    // libacl's and libattr's copies from one open file to another, as file
    // copiers make them: the access control list where the first file has
    // more than its mode (1 when it has, 0 when not), and the extended
    // attributes.
    int (*aclExtended)(int fd);
    int (*copyPermissions)(int from, int to);
    int (*copyAttributes)(int from, int to);
    // The listing of a folder's names.
    DIR* (*opendir)(const char* path);
    struct dirent* (*readdir)(DIR* listing);
    int (*closedir)(DIR* listing);
};

// The system's own calls.
const Table& system();

// The calls the file layer makes: the system's own, unless a test changed them.
Table& inUse();

} // namespace fileaccess::systemcalls

#endif
