// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the backups and comparison windows and of the restore.

#include "state/translatable.h"

#include <QString>
#include <QStringList>

namespace backuptexts {

// Pairs each wording with the context under which its translation is looked up. QT_TRANSLATE_NOOP
// only marks a text for the extraction tool and yields it unchanged, so the context is written a
// second time as the first member; where the two differ, the translation is not found. The windows
// and the restore's reports fill in %1 and %2 with arg or append more text, so a reworded text
// must keep its markers and its ending. TimeFormat is a pattern for dates and stays untranslated.
inline constexpr Translatable BackupButton{"backuptexts",
                                           QT_TRANSLATE_NOOP("backuptexts", "备份…")};
inline constexpr Translatable BackupButtonTip{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "查看、比较和恢复此存档的备份")};
inline constexpr Translatable BackupsTitle{"backuptexts",
                                           QT_TRANSLATE_NOOP("backuptexts", "存档备份")};
inline constexpr Translatable BackupsOf{"backuptexts",
                                        QT_TRANSLATE_NOOP("backuptexts", "存档 %1 的备份：")};
// Put under the heading only when the listing succeeded and came back empty; a failed listing
// shows CannotList instead.
inline constexpr Translatable NoBackups{"backuptexts",
                                        QT_TRANSLATE_NOOP("backuptexts", "此存档没有备份。")};
// The reason is appended directly after the colon, so the text has no %1.
inline constexpr Translatable CannotList{"backuptexts",
                                         QT_TRANSLATE_NOOP("backuptexts", "无法列出备份：")};
// The backups list's columns.
inline constexpr Translatable FileColumn{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "文件")};
inline constexpr Translatable ModifiedColumn{"backuptexts",
                                             QT_TRANSLATE_NOOP("backuptexts", "修改时间")};
inline constexpr Translatable SizeColumn{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "大小")};
inline constexpr Translatable ContentsColumn{"backuptexts",
                                             QT_TRANSLATE_NOOP("backuptexts", "内容")};
inline constexpr Translatable Compare{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "比较")};
inline constexpr Translatable CompareOther{"backuptexts",
                                           QT_TRANSLATE_NOOP("backuptexts", "与其他存档比较…")};
inline constexpr Translatable Restore{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "恢复")};
inline constexpr Translatable Close{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "关闭")};
inline constexpr Translatable SizeInBytes{"backuptexts",
                                          QT_TRANSLATE_NOOP("backuptexts", "%1 字节")};
// Capital MM is the month and small mm the minute; HH counts 24 hours. The backups window formats
// it with the C locale, so the column reads the same in every language.
inline const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

inline constexpr Translatable CompareTitle{"backuptexts",
                                           QT_TRANSLATE_NOOP("backuptexts", "比较存档")};
// %1 is the open document's save, to which ThisDocument may be appended, and %2 the other save;
// the line break puts each on a line of its own.
inline constexpr Translatable ComparedFiles{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "本存档：%1\n对比存档：%2")};
// Appended straight to the save's name, so it brings its own brackets and needs no space.
inline constexpr Translatable ThisDocument{"backuptexts",
                                           QT_TRANSLATE_NOOP("backuptexts", "（含未保存的修改）")};
// The comparison's columns.
inline constexpr Translatable LabelColumn{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "项目")};
inline constexpr Translatable MineColumn{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "本存档")};
inline constexpr Translatable OtherColumn{"backuptexts",
                                          QT_TRANSLATE_NOOP("backuptexts", "对比存档")};
// Takes the place of DifferenceCount when the comparison finds nothing, so that no zero counts are
// shown.
inline constexpr Translatable NoDifferences{"backuptexts",
                                            QT_TRANSLATE_NOOP("backuptexts", "两个存档没有不同。")};
// %1 is the count of all differences, %2 of those that can be taken: with 5 found and 3 takeable
// it reads "5处不同，其中3处可以采用。".
inline constexpr Translatable DifferenceCount{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "%1处不同，其中%2处可以采用。")};
inline constexpr Translatable Take{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "采用所选")};
inline constexpr Translatable TakeAll{"backuptexts", QT_TRANSLATE_NOOP("backuptexts", "全部采用")};
inline constexpr Translatable TakeTip{
    "backuptexts",
    QT_TRANSLATE_NOOP("backuptexts", "把所选的值（或所选分组的全部值）改成对比存档的值")};
inline constexpr Translatable TakeAllTip{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "把所有可以采用的值改成对比存档的值")};
inline constexpr Translatable CompareDialogTitle{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "选择要比较的Qorvane存档文件")};
inline constexpr Translatable CannotCompare{"backuptexts",
                                            QT_TRANSLATE_NOOP("backuptexts", "无法比较：%1")};

inline constexpr Translatable RestoreQuestionTitle{"backuptexts",
                                                   QT_TRANSLATE_NOOP("backuptexts", "恢复备份")};
// The backup, then the save.
inline constexpr Translatable RestoreQuestion{
    "backuptexts",
    QT_TRANSLATE_NOOP("backuptexts",
                      "恢复 %1 到 %2？\r\n当前存档先备份为下一个编号，未保存的修改将丢失。")};
// The backup, then the backup made of the save.
inline constexpr Translatable RestoredLine{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "恢复备份 %1，原存档已备份为 %2")};
// The file that holds what another program wrote into the save meanwhile.
inline constexpr Translatable KeptWhileRestoring{
    "backuptexts",
    QT_TRANSLATE_NOOP("backuptexts", "恢复时另一个程序写入了原来的存档，它的内容保存在 %1。")};
// %1 is the backup's path here, while RestoredLine gets its file name.
inline constexpr Translatable RestoreNotASave{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "%1 不是存档，不能恢复。")};
// %1 is the backup's path. A reason, where the restore gives one, follows on the next line.
inline constexpr Translatable RestoreBackupChanged{
    "backuptexts",
    QT_TRANSLATE_NOOP("backuptexts", "备份 %1 在列出之后已被改动或删除，没有恢复。")};
// The backup; the system's reason follows on a line of its own.
inline constexpr Translatable RestoreBackupUnreadable{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "无法读取备份 %1，没有恢复。")};
// %1 is the save here, not the backup as in the texts around it, because it is the save that can
// only be written in place.
inline constexpr Translatable RestoreSizeDiffers{
    "backuptexts",
    QT_TRANSLATE_NOOP("backuptexts", "存档“%1”只能原地写入，而备份的大小不同，没有恢复。")};
inline constexpr Translatable RestoreFailed{"backuptexts",
                                            QT_TRANSLATE_NOOP("backuptexts", "恢复备份 %1 失败。")};
// Added below RestoreSizeDiffers when the restore had already made a backup of the save before it
// stopped.
inline constexpr Translatable SaveBackedUpAs{
    "backuptexts", QT_TRANSLATE_NOOP("backuptexts", "原存档已备份为 %1。")};

} // namespace backuptexts
