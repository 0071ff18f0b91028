// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bridges between Qt's texts and the file-access layer's paths and reasons.

#include "fileaccess.h"

#include <QString>

namespace fileaccess {

inline Path toPath(const QString& path)
{
    return Path(path.toStdU16String());
}

inline QString fromPath(const Path& path)
{
    return QString::fromStdU16String(path.u16string());
}

inline QString reasonText(const Status& status)
{
    return QString::fromStdString(status.reason);
}

} // namespace fileaccess
