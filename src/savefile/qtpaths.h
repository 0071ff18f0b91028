// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bridges between Qt's texts and the file-access layer's paths and reasons.
// A path's text keeps each byte of a POSIX name that is no UTF-8 as an
// escaped byte (see fileaccess::textOfName), so that it leads back to the
// same file; Qt's own conversions would turn such bytes into U+FFFD.

#include "system/fileaccess.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <string_view>

namespace fileaccess {

inline std::u16string_view unitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

inline Path toPath(const QString& path)
{
    return nameOfText(unitsOf(path));
}

inline QString fromPath(const Path& path)
{
    return QString::fromStdU16String(textOfName(path));
}

// The name as text. Every name has one now; a name that is no UTF-8 keeps
// its bytes escaped.
inline std::optional<QString> textOf(const Path& path)
{
    return fromPath(path);
}

// A name given as the system's bytes (a program's argument, a URL's path on
// POSIX) as a path's text.
inline QString textOfNameBytes(const QByteArray& bytes)
{
    return QString::fromStdU16String(textOfBytes(std::string_view(bytes.data(), bytes.size())));
}

// Whether the text holds a byte that was no UTF-8, which Qt's own file
// access, reading paths as UTF-8, would take for another name.
inline bool holdsEscapedBytes(const QString& path)
{
    return std::any_of(path.begin(), path.end(),
                       [](QChar unit) { return isEscapedByte(unit.unicode()); });
}

// A path's text as the user is shown it: a byte that is no UTF-8 shows as
// U+FFFD, as Qt's own conversions show it.
inline QString shown(QString path)
{
    for (QChar& unit : path) {
        if (isEscapedByte(unit.unicode()))
            unit = QChar::ReplacementCharacter;
    }
    return path;
}

// The local file a URL names. On POSIX its path's bytes are taken as they
// are percent-encoded, which toLocalFile would decode as UTF-8.
inline QString localFileOf(const QUrl& url)
{
    if (!namesAreBytes() || !url.isLocalFile() || !url.host().isEmpty())
        return url.toLocalFile();
    return textOfNameBytes(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

// The system's reasons come in the system's language; the file layer's own
// are translated here, the only place they become texts.
inline QString reasonText(const Status& status)
{
    return QCoreApplication::translate("fileaccess", status.reason.c_str());
}

} // namespace fileaccess
