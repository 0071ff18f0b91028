// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/reports.h"

#include "state/translatable.h"

#include <QStringList>
#include <algorithm>

namespace reports {
namespace {

constexpr Translatable TitlePrefix{"reports", QT_TRANSLATE_NOOP("reports", "Qorvane存档修改器 - ")};
const QString TitleSuffix = QStringLiteral("   -   By Kelvarn");
constexpr Translatable Untouched{"reports", QT_TRANSLATE_NOOP("reports", "存档没有被改动.")};
constexpr Translatable BackupIs{"reports", QT_TRANSLATE_NOOP("reports", "备件为:")};
constexpr Translatable Unconfirmed{"reports",
                                   QT_TRANSLATE_NOOP("reports", "无法确认存档已写入磁盘: ")};
constexpr Translatable CannotRemove{"reports", QT_TRANSLATE_NOOP("reports", "无法删除临时文件 ")};
// The file that holds what another program wrote into the save meanwhile.
constexpr Translatable KeptWhileSaving{
    "reports",
    QT_TRANSLATE_NOOP("reports", "保存时另一个程序写入了原来的存档，它的内容保存在 %1。")};

// A box shows this many differences of a save that would not read back,
// and counts the rest.
constexpr qsizetype DifferencesShown = 10;

QString notReadBack(const QStringList& differences)
{
    QString text = QCoreApplication::translate("reports", "存档未写入：写入后无法按原样读回。");
    for (const QString& line : differences.mid(0, DifferencesShown))
        text += LineBreak + line;
    if (differences.size() > DifferencesShown)
        text += LineBreak + QCoreApplication::translate("reports", "……另有%1处不同")
                                .arg(differences.size() - DifferencesShown);
    return text;
}

// The file name is what follows the last separator, Windows' or ours.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

// The log line and box of a save that has nothing to tell but its backup.
Saved savedWithBackup(const QString& savename, const QString& backupName)
{
    const QString done = QCoreApplication::translate("reports", "保存完成");
    if (backupName.isEmpty())
        return {QCoreApplication::translate("reports", "保存存档 %1").arg(savename), done};
    return {QCoreApplication::translate("reports", "保存存档 %1，并备件旧档为 %2")
                .arg(savename, backupName),
            done + LineBreak + BackupIs + backupName};
}

} // namespace

QString aboutMessage()
{
    return QStringList{QCoreApplication::translate("reports", "Qorvane 存档修改器 v0"),
                       QString(),
                       QString(),
                       QCoreApplication::translate("reports", "仅在v1.1简体版测试..."),
                       QString(),
                       QString(13, u' ') + QStringLiteral("By Kelvarn.")}
        .join(LineBreak);
}

std::optional<QString> windowTitleFor(const QString& path)
{
    const qsizetype separator = lastSeparator(path);
    if (separator < 0)
        return std::nullopt;
    return TitlePrefix + path.mid(separator + 1) + TitleSuffix;
}

QString unreadable(saveloader::LoadStatus status)
{
    return status == saveloader::LoadStatus::TooLarge
               ? QCoreApplication::translate("reports", "存档文件超过2GB，无法读取.")
               : QCoreApplication::translate("reports", "读取存档时发生错误.");
}

QString whyUnread(saveloader::LoadStatus status, const QString& reason)
{
    return status == saveloader::LoadStatus::OpenFailed ? reason : unreadable(status);
}

QString cannotOpen(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("reports", "无法打开文件“%1”。").arg(path) + LineBreak +
           reason;
}

Saved saved(const savewriter::SaveResult& result, const QString& savename)
{
    Saved report = savedWithBackup(savename, result.backupName);
    report.box += whatElseIsOnTheDisk(result, KeptWhileSaving);
    return report;
}

QString saveFailure(const savewriter::SaveResult& result, const QString& savename)
{
    using savewriter::SaveStatus;
    const QString& path = savename;
    QString text;
    switch (result.status) {
    case SaveStatus::Saved:
        return {};
    case SaveStatus::BackupFailed:
        text =
            QCoreApplication::translate("reports", "无法备件旧档为 %1。").arg(result.backupName) +
            LineBreak + result.reason + LineBreak + Untouched;
        break;
    case SaveStatus::OpenFailed:
        text = cannotOpen(path, result.reason) + LineBreak + Untouched;
        break;
    case SaveStatus::NotWritten:
        text = QCoreApplication::translate("reports", "写入存档“%1”时发生错误。").arg(path) +
               LineBreak + result.reason + LineBreak + Untouched;
        break;
    case SaveStatus::FileChanged:
        text = QCoreApplication::translate("reports",
                                           "存档“%1”在打开之后已被其他程序改动，请重新打开存档。")
                   .arg(path) +
               LineBreak + Untouched;
        break;
    case SaveStatus::ListDoesNotFit:
        text = QCoreApplication::translate("reports", "物品太多，物品列表将超出存档“%1”的末尾。")
                   .arg(path) +
               LineBreak + Untouched;
        break;
    case SaveStatus::NotReadBack:
        text = notReadBack(result.differences);
        break;
    case SaveStatus::WriteFailed:
        text = QCoreApplication::translate("reports", "写入存档“%1”时发生错误，存档可能不完整。")
                   .arg(path) +
               LineBreak + result.reason;
        break;
    case SaveStatus::Stranded:
        text = QCoreApplication::translate("reports", "存档“%1”已完整写入。").arg(path) +
               LineBreak +
               (result.strandedIsOther
                    ? QCoreApplication::translate(
                          "reports", "保存时另一个程序写入的文件无法放回原处，现在是 %1。")
                    : QCoreApplication::translate(
                          "reports", "原来的存档或另一个程序写入的文件无法放回原处，现在是 %1。"))
                   .arg(result.stranded) +
               LineBreak + result.reason;
        break;
    case SaveStatus::EarlierSaveFailed:
        text =
            QCoreApplication::translate(
                "reports", "之前的一次保存没有完成，存档“%1”现在的内容无法确认，请重新打开存档。")
                .arg(path) +
            LineBreak + Untouched;
        break;
    }
    // A backup made before the failure is worth knowing about.
    if (!result.backupName.isEmpty() && result.status != SaveStatus::BackupFailed)
        text += LineBreak + BackupIs + result.backupName;
    return text + leftoverLines(result) + unconfirmedLine(result);
}

// A line for each temporary file the save left behind.
QString leftoverLines(const savewriter::SaveResult& result)
{
    QString lines;
    for (const savewriter::Leftover& left : result.leftovers)
        lines += LineBreak + CannotRemove + left.path + QStringLiteral(": ") + left.reason;
    return lines;
}

// Why the save or its backup may not be on the disk yet, if the system
// could not confirm it.
QString unconfirmedLine(const savewriter::SaveResult& result)
{
    return result.unconfirmed.isEmpty() ? QString() : LineBreak + Unconfirmed + result.unconfirmed;
}

// Where the bytes lie that another program wrote into the save meanwhile,
// `kept` naming the command that kept them; then the files left and what
// could not be confirmed.
QString whatElseIsOnTheDisk(const savewriter::SaveResult& result, const QString& kept)
{
    QString lines;
    if (!result.anotherProgramsWrite.isEmpty())
        lines += LineBreak + kept.arg(result.anotherProgramsWrite);
    return lines + leftoverLines(result) + unconfirmedLine(result);
}

} // namespace reports
