// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bridges between Qt's texts and the file-access layer's paths and reasons.

#include "system/fileaccess.h"

#include <QString>
#include <optional>

namespace fileaccess {

inline Path toPath(const QString& path)
{
    return Path(path.toStdU16String());
}

inline QString fromPath(const Path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// The name as text, where it is one: on POSIX a name is bytes, and one that
// is not UTF-8 (a GBK name left by an unzip) has none.
inline std::optional<QString> textOf(const Path& path)
{
    try {
        return fromPath(path);
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
}

inline QString reasonText(const Status& status)
{
    return QString::fromStdString(status.reason);
}

} // namespace fileaccess
