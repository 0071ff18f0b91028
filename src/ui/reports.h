// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts the window shows and logs about files: its title, the about
// message, and the reports of opening and saving. No widgets.

#include "saveloader.h"
#include "savewriter.h"

#include <QString>
#include <optional>

namespace reports {

// Message boxes break their lines as Windows does.
inline const QString LineBreak = QStringLiteral("\r\n");

QString aboutMessage();

// The title after opening the save at path, or nothing when the path has no
// separator to take the file name after.
std::optional<QString> windowTitleFor(const QString& path);

// The open dialog's title and its one filter.
inline const QString OpenDialogTitle = QStringLiteral("打开一个Qorvane存档文件");
inline const QString OpenDialogFilter = QStringLiteral("Qorvane存档文件(*.Sav)");

// Why a file that was read is no save: too small or without the magic, or too large.
QString unreadable(saveloader::LoadStatus status);

// The box for a file that cannot be opened.
QString cannotOpen(const QString& path, const QString& reason);

// What a successful save logs and shows.
struct Saved {
    QString logLine;
    QString box;
};
Saved saved(const savewriter::SaveResult& result, const QString& savename);

// The error box of a save that failed.
QString saveFailure(const savewriter::SaveResult& result, const QString& savename);

} // namespace reports
