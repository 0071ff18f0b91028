// SPDX-License-Identifier: GPL-3.0-or-later
// Holds a classic POSIX fcntl lock on a file, as another program would,
// until its standard input ends: prints "locked" once the lock is held.
//   lockholder FILE        a write lock, which keeps every other lock out
//   lockholder FILE read   a read lock, which other read locks may share

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[2], "read") == 0))
        return 2;
    const int fd = open(argv[1], O_RDWR);
    struct flock whole {};
    whole.l_type = argc == 3 ? F_RDLCK : F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fd < 0 || fcntl(fd, F_SETLK, &whole) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::puts("locked");
    std::fflush(stdout);
    char buffer[64];
    while (read(0, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
