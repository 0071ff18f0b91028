// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts the window shows and logs about files: its title, the about
// message, and the reports of opening, saving and restoring. No widgets.

#include "savefile/backups.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"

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
// Why a file is no save to read: the system's reason where it could not be
// opened, else the above.
QString whyUnread(saveloader::LoadStatus status, const QString& reason);

// Another program wrote the open save.
inline const QString ChangedOnDiskLine = QStringLiteral("存档已被其他程序修改: ");
inline const QString ChangedOnDiskTitle = QStringLiteral("存档已改动");
// The save's path.
inline const QString ChangedOnDisk =
    QStringLiteral("存档已被其他程序修改：%1\r\n重新打开它，或重新打开并把未保存的修改重做一遍？");
// The same where no edit is unsaved.
inline const QString ChangedOnDiskNothingToRedo =
    QStringLiteral("存档已被其他程序修改：%1\r\n要重新打开它吗？");
inline const QString Reopen = QStringLiteral("重新打开");
inline const QString ReopenAndRedo = QStringLiteral("重新打开并重做修改");
inline const QString KeepEditing = QStringLiteral("继续编辑");
// The save's path, then why it cannot be read.
inline const QString LostOnDiskLine = QStringLiteral("存档已不在原处: %1 (%2)");
inline const QString LostOnDisk =
    QStringLiteral("存档“%1”已被删除、移走或不再是存档。\r\n%2\r\n修改仍在编辑器中，"
                   "可以在存档回来后重新打开。");
// The edit's history text, then why it no longer applies.
inline const QString SkippedLine = QStringLiteral("跳过 %1：%2");
inline const QString Redone = QStringLiteral("已重做 %1 项修改，跳过 %2 项");

// The history's steps, before the edit's text.
inline const QString UndoneLine = QStringLiteral("撤销 ");
inline const QString RedoneLine = QStringLiteral("重做 ");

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

// What else a save's or a restore's box tells: where the bytes lie that
// another program wrote into the save meanwhile (`kept` naming the command
// that kept them), every temporary file left, and a sync not confirmed.
QString whatElseIsOnTheDisk(const savewriter::SaveResult& result, const QString& kept);
// The last two of those alone.
QString leftoverLines(const savewriter::SaveResult& result);
QString unconfirmedLine(const savewriter::SaveResult& result);

} // namespace reports
