// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system's own words for a missing file, which the reports pass on:
// strerror's on POSIX, FormatMessage's on Windows.

#include <QString>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#endif

inline QString missingFileReason()
{
#ifdef Q_OS_WIN
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, ERROR_FILE_NOT_FOUND, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString reason = QString::fromWCharArray(text, int(length)).trimmed();
    LocalFree(text);
    return reason;
#else
    return QString::fromLocal8Bit(std::strerror(ENOENT));
#endif
}
