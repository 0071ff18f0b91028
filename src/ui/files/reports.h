// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts the window shows and logs about files: its title, the about
// message, and the reports of opening, saving and restoring. No widgets.

#include "savefile/backups.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "state/translatable.h"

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
inline constexpr Translatable OpenDialogTitle{
    "reports", QT_TRANSLATE_NOOP("reports", "打开一个Qorvane存档文件")};
inline constexpr Translatable OpenDialogFilter{
    "reports", QT_TRANSLATE_NOOP("reports", "Qorvane存档文件(*.Sav)")};

// Why a file that was read is no save: too small or without the magic, or too large.
QString unreadable(saveloader::LoadStatus status);
// Why a file is no save to read: the system's reason where it could not be
// opened, else the above.
QString whyUnread(saveloader::LoadStatus status, const QString& reason);

// Another program wrote the open save.
inline constexpr Translatable ChangedOnDiskLine{
    "reports", QT_TRANSLATE_NOOP("reports", "存档已被其他程序修改: ")};
inline constexpr Translatable ChangedOnDiskTitle{"reports",
                                                 QT_TRANSLATE_NOOP("reports", "存档已改动")};
// The save's path.
inline constexpr Translatable ChangedOnDisk{
    "reports",
    QT_TRANSLATE_NOOP(
        "reports", "存档已被其他程序修改：%1\r\n重新打开它，或重新打开并把未保存的修改重做一遍？")};
// The same where no edit is unsaved.
inline constexpr Translatable ChangedOnDiskNothingToRedo{
    "reports", QT_TRANSLATE_NOOP("reports", "存档已被其他程序修改：%1\r\n要重新打开它吗？")};
inline constexpr Translatable Reopen{"reports", QT_TRANSLATE_NOOP("reports", "重新打开")};
inline constexpr Translatable ReopenAndRedo{"reports",
                                            QT_TRANSLATE_NOOP("reports", "重新打开并重做修改")};
inline constexpr Translatable KeepEditing{"reports", QT_TRANSLATE_NOOP("reports", "继续编辑")};
// The save's path, then why it cannot be read.
inline constexpr Translatable LostOnDiskLine{
    "reports", QT_TRANSLATE_NOOP("reports", "存档已不在原处: %1 (%2)")};
inline constexpr Translatable LostOnDisk{
    "reports",
    QT_TRANSLATE_NOOP("reports", "存档“%1”已被删除、移走或不再是存档。\r\n%2\r\n修改仍在编辑器中，"
                                 "可以在存档回来后重新打开。")};
// The edit's history text, then why it no longer applies.
inline constexpr Translatable SkippedLine{"reports", QT_TRANSLATE_NOOP("reports", "跳过 %1：%2")};
inline constexpr Translatable Redone{"reports",
                                     QT_TRANSLATE_NOOP("reports", "已重做 %1 项修改，跳过 %2 项")};

// The history's steps, before the edit's text.
inline constexpr Translatable UndoneLine{"reports", QT_TRANSLATE_NOOP("reports", "撤销 ")};
inline constexpr Translatable RedoneLine{"reports", QT_TRANSLATE_NOOP("reports", "重做 ")};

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
