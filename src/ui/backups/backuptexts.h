// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the backups and comparison windows and of the restore.

#include <QString>
#include <QStringList>

namespace backuptexts {

inline const QString BackupButton = QStringLiteral("备份…");
inline const QString BackupButtonTip = QStringLiteral("查看、比较和恢复此存档的备份");
inline const QString BackupsTitle = QStringLiteral("存档备份");
inline const QString BackupsOf = QStringLiteral("存档 %1 的备份：");
inline const QString NoBackups = QStringLiteral("此存档没有备份。");
inline const QString CannotList = QStringLiteral("无法列出备份：");
// The backups list's columns.
inline const QString FileColumn = QStringLiteral("文件");
inline const QString ModifiedColumn = QStringLiteral("修改时间");
inline const QString SizeColumn = QStringLiteral("大小");
inline const QString ContentsColumn = QStringLiteral("内容");
inline const QString Compare = QStringLiteral("比较");
inline const QString CompareOther = QStringLiteral("与其他存档比较…");
inline const QString Restore = QStringLiteral("恢复");
inline const QString Close = QStringLiteral("关闭");
inline const QString SizeInBytes = QStringLiteral("%1 字节");
inline const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

inline const QString CompareTitle = QStringLiteral("比较存档");
inline const QString ComparedFiles = QStringLiteral("本存档：%1\n对比存档：%2");
inline const QString ThisDocument = QStringLiteral("（含未保存的修改）");
// The comparison's columns.
inline const QString LabelColumn = QStringLiteral("项目");
inline const QString MineColumn = QStringLiteral("本存档");
inline const QString OtherColumn = QStringLiteral("对比存档");
inline const QString NoDifferences = QStringLiteral("两个存档没有不同。");
inline const QString DifferenceCount = QStringLiteral("%1处不同，其中%2处可以采用。");
inline const QString Take = QStringLiteral("采用所选");
inline const QString TakeAll = QStringLiteral("全部采用");
inline const QString TakeTip = QStringLiteral("把所选的值（或所选分组的全部值）改成对比存档的值");
inline const QString TakeAllTip = QStringLiteral("把所有可以采用的值改成对比存档的值");
inline const QString CompareDialogTitle = QStringLiteral("选择要比较的Qorvane存档文件");
inline const QString CannotCompare = QStringLiteral("无法比较：%1");

inline const QString RestoreQuestionTitle = QStringLiteral("恢复备份");
// The backup, then the save.
inline const QString RestoreQuestion =
    QStringLiteral("恢复 %1 到 %2？\r\n当前存档先备份为下一个编号，未保存的修改将丢失。");
// The backup, then the backup made of the save.
inline const QString RestoredLine = QStringLiteral("恢复备份 %1，原存档已备份为 %2");
// The file that holds what another program wrote into the save meanwhile.
inline const QString KeptWhileRestoring =
    QStringLiteral("恢复时另一个程序写入了原来的存档，它的内容保存在 %1。");
inline const QString RestoreNotASave = QStringLiteral("%1 不是存档，不能恢复。");
inline const QString RestoreBackupChanged =
    QStringLiteral("备份 %1 在列出之后已被改动或删除，没有恢复。");
// The backup; the system's reason follows on a line of its own.
inline const QString RestoreBackupUnreadable = QStringLiteral("无法读取备份 %1，没有恢复。");
inline const QString RestoreSizeDiffers =
    QStringLiteral("存档“%1”只能原地写入，而备份的大小不同，没有恢复。");
inline const QString RestoreFailed = QStringLiteral("恢复备份 %1 失败。");
inline const QString SaveBackedUpAs = QStringLiteral("原存档已备份为 %1。");

} // namespace backuptexts
