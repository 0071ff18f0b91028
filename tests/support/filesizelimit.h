// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// While it lives, no file of this process may grow past a size, as if the
// disk were full there: the system refuses such a write (EFBIG), and the
// signal it would raise for it is ignored. Both are restored on leaving, so
// that the rest of the test run writes freely.

#include <cstdint>

#if defined(__unix__) || defined(__APPLE__)
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(int64_t bytes)
    {
        if (bytes <= 0 || ::getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            return;
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(bytes);
        if (m_old.rlim_max != RLIM_INFINITY && limit.rlim_cur > m_old.rlim_max)
            return;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (!m_active)
            std::signal(SIGXFSZ, m_oldHandler);
    }
    ~FileSizeLimit()
    {
        if (!m_active)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_active = false;
};

#else

class FileSizeLimit {
public:
    explicit FileSizeLimit(int64_t) {}
    bool active() const { return false; }
};

#endif
