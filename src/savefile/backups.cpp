// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/backups.h"

#include "savefile/qtpaths.h"
#include "savefile/saveloader.h"
#include "saveformat/savelayout.h"
#include "state/nodetexts.h"
#include "state/translatable.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>

namespace backups {
namespace {

using saveloader::LoadStatus;

// The texts of a backup's line.
constexpr Translatable NoCharacters{"backups", QT_TRANSLATE_NOOP("backups", "无人物")};
constexpr Translatable MoneyIs{"backups", QT_TRANSLATE_NOOP("backups", "金钱 ")};
constexpr Translatable NoMoney{"backups", QT_TRANSLATE_NOOP("backups", "无金钱")};
constexpr Translatable ItemsAre{"backups", QT_TRANSLATE_NOOP("backups", "物品 %1项")};
constexpr Translatable PartBreak{"backups", QT_TRANSLATE_NOOP("backups", "；")};
constexpr Translatable TooShortText{"backups", QT_TRANSLATE_NOOP("backups", "不是存档：文件太小")};
constexpr Translatable WrongHeaderText{"backups",
                                       QT_TRANSLATE_NOOP("backups", "不是存档：文件头不符")};
constexpr Translatable TooLargeText{"backups", QT_TRANSLATE_NOOP("backups", "不是存档：文件太大")};
constexpr Translatable NotAFileText{"backups", QT_TRANSLATE_NOOP("backups", "不是普通文件")};
constexpr Translatable UnreadableText{"backups", QT_TRANSLATE_NOOP("backups", "无法读取：")};
constexpr Translatable NotReadText{"backups", QT_TRANSLATE_NOOP("backups", "读取中…")};

constexpr QLatin1StringView Suffix(".ba");
// An int has at most ten decimal digits.
constexpr qsizetype MostDigits = 10;

// FNV-1a, 64 bits, a word at a time.
constexpr uint64_t FingerprintBasis = 14695981039346656037ull;
constexpr uint64_t FingerprintPrime = 1099511628211ull;
// Words hashed side by side, each lane every fourth word.
constexpr std::size_t FingerprintLanes = 4;
constexpr int64_t NanosecondsPerMillisecond = 1'000'000;

// The save's file name, as the system reads the path.
QString fileNameOf(const QString& path)
{
    return fileaccess::fromPath(fileaccess::toPath(path).filename());
}

QString summaryOf(const saveloader::LoadResult& loaded)
{
    const SaveDocument& save = loaded.document;
    QStringList characters;
    for (int k = 1; k <= save.charcount; ++k)
        characters.append(nodetexts::character(k, save.chars[std::size_t(k)]));
    const QString party = characters.isEmpty() ? NoCharacters : characters.join(u' ');
    const QString money = save.moneypos > 0 ? MoneyIs + QString::number(save.money) : NoMoney;
    const QString items = ItemsAre.arg(save.bagcount + loaded.droppedEntries);
    // What tells one backup of a save from another comes first: the party
    // seldom changes.
    return money + PartBreak + items + PartBreak + party;
}

void take(Backup& backup, Reading reading, const QString& summary)
{
    backup.reading = reading;
    backup.summary = summary;
    backup.reason.clear();
}

void takeUnreadable(Backup& backup, const QString& reason)
{
    take(backup, Reading::Unreadable, UnreadableText + reason);
    backup.reason = reason;
}

// Opens the backup for reading, as the loader opens a save, and takes what
// the system says of it; null where it cannot be opened or described, which
// `backup` then says.
std::unique_ptr<fileaccess::ReadableFile> openAndDescribe(fileaccess::FileSystem& files,
                                                          Backup& backup)
{
    backup.described = false;
    backup.bytesPrint = 0;
    fileaccess::Status opened;
    auto file = files.openShared(fileaccess::toPath(backup.path), opened);
    if (!file) {
        if (opened.error == fileaccess::Error::NotAFile)
            take(backup, Reading::NotAFile, NotAFileText);
        else
            takeUnreadable(backup, fileaccess::reasonText(opened));
        return nullptr;
    }
    fileaccess::FileInfo info;
    if (const fileaccess::Status described = file->info(info); !described) {
        takeUnreadable(backup, fileaccess::reasonText(described));
        return nullptr;
    }
    backup.described = true;
    backup.size = info.size;
    backup.modified = QDateTime::fromMSecsSinceEpoch(info.modified / NanosecondsPerMillisecond);
    backup.identity = info.identity;
    // Larger than any save: not worth reading.
    if (info.size > savelayout::LargestGameSaveSize) {
        take(backup, Reading::TooLarge, TooLargeText);
        return nullptr;
    }
    take(backup, Reading::NotRead, NotReadText);
    return file;
}

void load(fileaccess::ReadableFile& file, Backup& backup)
{
    const saveloader::LoadResult loaded = saveloader::loadFile(file);
    switch (loaded.status) {
    case LoadStatus::Loaded:
        take(backup, Reading::Save, summaryOf(loaded));
        backup.bytesPrint = fingerprint(loaded.document.saveimage);
        break;
    case LoadStatus::NotASave:
        if (backup.size < savelayout::SmallestSaveSize)
            take(backup, Reading::TooShort, TooShortText);
        else
            take(backup, Reading::WrongHeader, WrongHeaderText);
        break;
    case LoadStatus::TooLarge:
        take(backup, Reading::TooLarge, TooLargeText);
        break;
    case LoadStatus::OpenFailed:
        takeUnreadable(backup, loaded.reason);
        break;
    }
}

// What the listing said of the file, to tell it from another in its place.
bool sameFile(const Backup& a, const Backup& b)
{
    return a.path == b.path && a.described && b.described && a.size == b.size &&
           a.identity == b.identity && a.modified == b.modified;
}

} // namespace

// Each step is one-to-one in the word it takes, so a change of any one word
// changes the print; the lanes only let the steps overlap in the processor.
uint64_t fingerprint(std::span<const uint8_t> bytes)
{
    std::array<uint64_t, FingerprintLanes> lanes;
    lanes.fill(FingerprintBasis);
    constexpr std::size_t stride = sizeof(uint64_t) * FingerprintLanes;
    const std::size_t whole = bytes.size() / stride * stride;
    for (std::size_t at = 0; at < whole; at += stride)
        for (std::size_t lane = 0; lane < FingerprintLanes; ++lane) {
            uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at + lane * sizeof word, sizeof word);
            lanes[lane] = (lanes[lane] ^ word) * FingerprintPrime;
        }
    uint64_t hash = lanes[0];
    for (std::size_t lane = 1; lane < FingerprintLanes; ++lane)
        hash = (hash ^ lanes[lane]) * FingerprintPrime;
    for (const uint8_t byte : bytes.subspan(whole))
        hash = (hash ^ byte) * FingerprintPrime;
    return (hash ^ uint64_t(bytes.size())) * FingerprintPrime;
}

QString backupNameFor(const QString& savename, int n)
{
    return savename + Suffix + QString::number(n);
}

std::optional<int> backupNumber(const QString& saveFileName, const QString& name)
{
    const qsizetype stem = saveFileName.size() + Suffix.size();
    const Qt::CaseSensitivity nameCase =
        fileaccess::namesTellCaseApart() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Compared in two parts: a folder of many names is read once for each
    // save with a backup, and a stem made for each would cost an allocation.
    if (!name.startsWith(saveFileName, nameCase) ||
        !QStringView(name).mid(saveFileName.size()).startsWith(Suffix, nameCase))
        return std::nullopt;
    const QStringView digits = QStringView(name).mid(stem);
    if (digits.isEmpty() || digits.size() > MostDigits || digits.front() == u'0' ||
        !std::all_of(digits.begin(), digits.end(),
                     [](QChar unit) { return unit >= u'0' && unit <= u'9'; }))
        return std::nullopt;
    bool fits = false;
    const int number = digits.toInt(&fits);
    return fits ? std::optional<int>(number) : std::nullopt;
}

namespace {

// Each name in the save's folder that is one of its backups, with its
// number, and the folder in the form of the save's path.
struct NamesListed {
    QString folder;
    std::vector<std::pair<QString, int>> backups;
};

fileaccess::Status listBackupNames(fileaccess::FileSystem& files, const QString& savename,
                                   NamesListed& listed)
{
    const QString saveFileName = fileNameOf(savename);
    listed.folder = savename.left(savename.size() - saveFileName.size());
    std::vector<fileaccess::Path> names;
    const fileaccess::Status status = files.listFolder(
        fileaccess::toPath(listed.folder.isEmpty() ? QStringLiteral(".") : listed.folder), names);
    if (!status)
        return status;
    for (const fileaccess::Path& entry : names) {
        // A name that is no text is no backup of this save, whose name is.
        const std::optional<QString> name = fileaccess::textOf(entry);
        if (!name)
            continue;
        if (const std::optional<int> number = backupNumber(saveFileName, *name))
            listed.backups.emplace_back(*name, *number);
    }
    return status;
}

} // namespace

BackupList listBackups(fileaccess::FileSystem& files, const QString& savename)
{
    BackupList list;
    // The backups' paths keep the form of the save's.
    NamesListed listed;
    list.status = listBackupNames(files, savename, listed);
    if (!list.status)
        return list;
    for (const auto& [name, number] : listed.backups) {
        Backup& backup = list.backups.emplace_back();
        backup.fileName = name;
        backup.number = number;
        backup.path = listed.folder + name;
    }
    std::sort(list.backups.begin(), list.backups.end(),
              [](const Backup& a, const Backup& b) { return a.number < b.number; });
    // Each let go before the next is opened.
    for (Backup& backup : list.backups)
        openAndDescribe(files, backup);
    return list;
}

fileaccess::Status listBackupNumbers(fileaccess::FileSystem& files, const QString& savename,
                                     std::vector<int>& numbers)
{
    NamesListed listed;
    const fileaccess::Status status = listBackupNames(files, savename, listed);
    numbers.clear();
    for (const auto& backup : listed.backups)
        numbers.push_back(backup.second);
    std::sort(numbers.begin(), numbers.end());
    return status;
}

bool readContents(fileaccess::FileSystem& files, Backup& backup)
{
    const Backup listed = backup;
    if (const auto file = openAndDescribe(files, backup))
        load(*file, backup);
    return sameFile(listed, backup);
}

void keepContentsRead(BackupList& fresh, const std::vector<Backup>& earlier)
{
    // A read that failed is tried again.
    QHash<QString, const Backup*> read;
    for (const Backup& backup : earlier)
        if (backup.isRead() && backup.reading != Reading::Unreadable)
            read.insert(backup.path, &backup);
    for (Backup& backup : fresh.backups) {
        const Backup* known = read.value(backup.path);
        if (!backup.isRead() && known && sameFile(*known, backup)) {
            backup.reading = known->reading;
            backup.summary = known->summary;
            backup.reason = known->reason;
            backup.bytesPrint = known->bytesPrint;
        }
    }
}

} // namespace backups
