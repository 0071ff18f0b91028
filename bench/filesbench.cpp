// SPDX-License-Identifier: GPL-3.0-or-later
// The files' features against floors that do the same work with the least
// code, a save of 0.7 MB throughout:
//   backups   the backups window shown from its button until every row shows
//             what its backup holds, and painted / the same window shown
//             with the rows at once: the folder listed once, each backup
//             opened, read and loaded once and hashed a word at a time; with
//             1, 10, 100 and 1,000 backups beside the save
//   backup    writeSave with a backup, 1,000 backups beside the save / the
//             old bytes copied into a new file beside it, flushed and named
//             by the first free number of one listing of the folder, then the
//             save's floor that does the same work (floorsave.h: the old file
//             read and compared, the write, the old file read back and
//             compared); on the disk and in memory
//   watcher   another program's write of the open save until the watcher
//             tells it / the same write, a file watcher's notice, one settle
//             period and one read of the file

#include "filesbench.h"

#include "document/savewatcher.h"
#include "floorsave.h"
#include "ratios.h"
#include "savebuilder.h"
#include "savefile/backups.h"
#include "savefile/qtpaths.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "saveformat/savelayout.h"
#include "state/nodetexts.h"
#include "system/fileaccess.h"
#include "ui/backups/backupswindow.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int64_t TypicalSize = 700000;
constexpr int BackupCounts[] = {1, 10, 100, 1000};
constexpr int BackupsBeside = 1000;
// Each batch begins by removing the backups that the last one made, so the folder grows by no more
// than eight on a side: the floor's saves take the numbers 1001 to 1008 and then begin at 1001
// again.
constexpr int SavesPerBatch = 8;
constexpr int WatcherRounds = 11;
// The watcher and the floor's timer are both given this period, so it weighs the same on either
// side of the ratio. The other waits are multiples of it: 3 times, 1,200 ms, for the folder to
// come to rest, and 10 times, 4,000 ms, before a write counts as untold.
constexpr std::chrono::milliseconds SettleTime(400);
constexpr int64_t NanosecondsPerMillisecond = 1'000'000;

// A save with five characters and 900 entries, holding `money`.
savebuilder::SaveImage typicalSave(int32_t money)
{
    using namespace savelayout;
    // Only the money depends on the caller; characters, affections and entries are the same in
    // every save made here, so two of them take the same work to load.
    savebuilder::SaveImage image(TypicalSize);
    image.characters(savebuilder::TypicalFirstBlock,
                     std::vector<savebuilder::Character>(MostCharacters));
    const int32_t m = savebuilder::typicalMarker(MostCharacters);
    image.marker(m, money);
    for (int k = 0; k < AffectionRecordCount; ++k)
        image.record(m, k, AffectionFirstId + k, 10 * k);
    // The ids run through 86 values and the counts through 9, so an id comes back with another
    // count: entry 0 is id 1101 with count 1, entry 85 is id 1186 with count 5, and entry 86 is id
    // 1101 again with count 6.
    std::vector<bagslot> list;
    for (int i = 0; i < 900; ++i)
        list.push_back({1101 + i % 86, 1 + i % 9});
    image.items(m, AffectionRecordCount, list);
    return image;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // WriteOnly empties an existing file and keeps it in its place rather than putting a new one
    // there. The watcher's rounds need this, as a QFileSystemWatcher stops watching a path once
    // its file is removed or renamed.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void letEventsRun(int ms)
{
    // processEvents returns early when nothing is pending, so the loop asks again until the time
    // is up. A plain sleep would leave the timers and file notices of that time waiting, to run in
    // the middle of what comes next.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

using ratios::Side;

// ---- The backups window

// FNV-1a a word at a time, the tail a byte at a time.
uint64_t wordHash(std::span<const uint8_t> bytes)
{
    uint64_t hash = 14695981039346656037ull;
    std::size_t at = 0;
    // Twenty bytes make two words and four single bytes. The word is copied out because the bytes
    // need not be aligned for a 64-bit read. The result is not that of FNV-1a byte by byte, and it
    // depends on the machine's byte order.
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ bytes[at]) * 1099511628211ull;
    return hash;
}

// The line the editor shows for a backup that is a save.
QString summaryOf(const saveloader::LoadResult& loaded)
{
    const SaveDocument& save = loaded.document;
    QStringList characters;
    // Characters are numbered from 1, so chars[0] is passed over. The item count below adds the
    // entries the loader dropped to those it kept, and so tells what the file holds, not what the
    // document holds.
    for (int k = 1; k <= save.charcount; ++k)
        characters.append(nodetexts::character(k, save.chars[std::size_t(k)]));
    return QStringLiteral("金钱 ") + QString::number(save.money) + QStringLiteral("；") +
           QStringLiteral("物品 %1项").arg(save.bagcount + loaded.droppedEntries) +
           QStringLiteral("；") + characters.join(u' ');
}

// The floor's list: the folder listed once, each backup opened once, read
// whole, loaded for its line and hashed.
backups::BackupList listAndRead(const QString& savename)
{
    auto& files = fileaccess::nativeFileSystem();
    backups::BackupList list;
    const QString saveFileName = QFileInfo(savename).fileName();
    // The folder keeps its closing slash, so that folder and file name can be joined as they are:
    // "/a/Bench.Sav" gives "/a/" and "Bench.Sav".
    const QString folder = savename.left(savename.size() - saveFileName.size());
    std::vector<fileaccess::Path> names;
    list.status = files.listFolder(fileaccess::toPath(folder), names);
    for (const fileaccess::Path& entry : names) {
        const std::optional<QString> name = fileaccess::textOf(entry);
        if (!name)
            continue;
        if (const std::optional<int> number = backups::backupNumber(saveFileName, *name)) {
            backups::Backup& backup = list.backups.emplace_back();
            backup.fileName = *name;
            backup.number = *number;
            backup.path = folder + *name;
        }
    }
    // A listing comes in no promised order, and sorted as text 10 would stand before 2; the rows
    // go by number.
    std::sort(
        list.backups.begin(), list.backups.end(),
        [](const backups::Backup& a, const backups::Backup& b) { return a.number < b.number; });
    for (backups::Backup& backup : list.backups) {
        fileaccess::Status status;
        const auto file = files.openShared(fileaccess::toPath(backup.path), status);
        fileaccess::FileInfo info;
        // A backup that cannot be opened or read stays in the list with its name, number and path
        // alone, not described.
        if (!file || !file->info(info))
            continue;
        fileaccess::Bytes bytes(std::size_t(info.size));
        if (!file->readAt(0, bytes.data(), bytes.size()))
            continue;
        // The hash has to come before the load, which is handed the bytes by move. The load's
        // status is not looked at, and the reading is set to Save outright, because the benchmark
        // wrote each of these backups as a save itself.
        backup.bytesPrint = wordHash(bytes);
        const saveloader::LoadResult loaded = saveloader::loadImage(std::move(bytes));
        backup.described = true;
        backup.size = info.size;
        backup.modified = QDateTime::fromMSecsSinceEpoch(info.modified / NanosecondsPerMillisecond);
        backup.identity = info.identity;
        backup.reading = backups::Reading::Save;
        backup.summary = summaryOf(loaded);
    }
    return list;
}

bool filled(const BackupsWindow& window, std::size_t count)
{
    // The size is compared first because all_of is true of an empty list: just after the click,
    // before any row is there, the window would otherwise count as filled.
    const auto& shown = window.backups();
    return shown.size() == count &&
           std::all_of(shown.begin(), shown.end(),
                       [](const backups::Backup& backup) { return backup.isRead(); });
}

void showAtOnce(BackupsWindow& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

// Each window as it shows when it is the active one: the chosen row's colour
// follows that.
QImage grabActive(BackupsWindow& window)
{
    window.activateWindow();
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

void printBackupsWindow(int rounds, const QDir& folder)
{
    std::printf("backups window (shown from its button until every row shows what its backup "
                "holds, painted / the same window shown with the rows at once: the folder listed "
                "once, each backup opened, read and loaded once and hashed a word at a time)\n");
    const QString savename = folder.filePath(QStringLiteral("Bench.Sav"));
    // This one image serves for the save and then for the backups. Its marker is rewritten with
    // new money before each backup, 2000 for the first and 2001 for the second, so no two of them
    // have the same bytes or the same line.
    savebuilder::SaveImage image = typicalSave(1000);
    if (!image.writeTo(savename)) {
        std::printf("  cannot write %s\n", qPrintable(savename));
        return;
    }
    UnansweredDialogs dialogs;
    TForm1 window(dialogs, savename);
    window.start();
    auto* button = window.findChild<QPushButton*>(QStringLiteral("bbackup"));
    auto* shown = window.findChild<BackupsWindow*>(QStringLiteral("TFormBackups"));
    if (!button || !shown || window.document().savename.isEmpty()) {
        std::printf("  the window has no save open or no backups window\n");
        return;
    }
    // The floor shows its rows in a second window of the same class and parent, so laying out and
    // painting cost the same on both sides and the two pictures can be compared.
    BackupsWindow bare(&window);
    const QString opened = window.document().savename;
    const int32_t marker = savebuilder::typicalMarker(MostCharacters);
    int made = 0;
    for (const int count : BackupCounts) {
        // `made` carries over from one count to the next, so only the missing backups are written:
        // after the round with 1 backup, the one with 10 adds numbers 2 to 10.
        for (; made < count; ++made)
            if (!writeBytes(backups::backupNameFor(savename, made + 1),
                            image.marker(marker, 2000 + made).bytes())) {
                std::printf("  cannot write the backups\n");
                return;
            }
        // The watcher's looks at the folder's change are over before the timing.
        letEventsRun(int(3 * SettleTime.count()));
        // Hiding also empties the list. Without that, the rows of the showing before would satisfy
        // filled() at once, and the editor's side would end before it had read anything.
        const auto hide = [](BackupsWindow& w) {
            w.hide();
            w.showBackups(QString(), {});
            QCoreApplication::processEvents();
        };
        const Side editor{[&] { hide(*shown); },
                          [&] {
                              button->click();
                              // The window fills through the event loop, so events are run until
                              // the last row is read; the call after the loop lets that row be
                              // painted too.
                              while (!filled(*shown, std::size_t(count)))
                                  QCoreApplication::processEvents();
                              QCoreApplication::processEvents();
                          }};
        const Side floor{[&] { hide(bare); },
                         [&] {
                             const backups::BackupList list = listAndRead(opened);
                             // Shown first, as the editor's is: the columns
                             // fit the rows in view, the chosen last one's.
                             showAtOnce(bare);
                             bare.showBackups(opened, list);
                             QCoreApplication::processEvents();
                         }};
        // With 1,000 backups a single showing reads some 700 MB, so 31 rounds are cut to 15 there;
        // the smaller counts keep them all.
        const ratios::Paired paired =
            ratios::timeBatches(count >= 1000 ? std::min(rounds, 15) : rounds, editor, floor, 1);
        // The ratio means something only if the floor ends with the same picture. A difference
        // does not hold back the figure; it is reported beneath it.
        const bool same = grabActive(*shown) == grabActive(bare);
        char name[32];
        std::snprintf(name, sizeof name, "%d", count);
        ratios::printPaired(name, paired, "window", "bare", "ms", 1e6);
        if (!same)
            std::printf("  the two windows differ\n");
    }
}

// ---- A save with a backup

struct FloorSave {
    fileaccess::Path path;
    QString name;
    // What is known of the file now at `path`. Each save puts a new file there, so this has to
    // follow it.
    fileaccess::FileInfo like;
    fileaccess::Bytes bytes;
    std::vector<QString> made; // the floor's backups of a batch

    // The first number from 1 that one listing of the folder does not show.
    QString freeBackupName() const
    {
        std::vector<fileaccess::Path> names;
        fileaccess::nativeFileSystem().listFolder(path.parent_path(), names);
        const QString stem = QFileInfo(name).fileName();
        std::vector<int> numbers;
        for (const fileaccess::Path& entry : names)
            if (const auto text = fileaccess::textOf(entry))
                if (const auto n = backups::backupNumber(stem, *text))
                    numbers.push_back(*n);
        // Sorted, the numbers need one pass: n moves on only when it is met. 1, 2 and 4 leave n at
        // 3; no backups leave it at 1; 1 to 1000 give 1001. A number met twice does no harm, as n
        // has already passed it.
        std::sort(numbers.begin(), numbers.end());
        int n = 1;
        for (const int taken : numbers)
            if (taken == n)
                ++n;
        return backups::backupNameFor(name, n);
    }

    bool backup()
    {
        auto& files = fileaccess::nativeFileSystem();
        const QString backupName = freeBackupName();
        fileaccess::Status status;
        const auto file = files.createBeside(path, like, status);
        // The bytes are written, flushed and closed under the new file's own name, and only then
        // does it get the backup's name, so that name never stands for a half-written copy.
        if (!status || !file->writeAt(0, bytes.data(), bytes.size()) || !file->flush() ||
            !file->close())
            return false;
        // Noted before the publishing, so that removeAll also tries the name if that step fails;
        // removing a file that is not there does nothing.
        made.push_back(backupName);
        return bool(files.publish(file->path(), fileaccess::toPath(backupName)).status);
    }

    bool save()
    {
        // The file always holds these same bytes, so they serve both as the image held and as the
        // new content. The identity is taken back afterwards: if the first save puts file B in the
        // place of A, the second must expect B.
        FloorFile file{path, like};
        const bool saved = file.saveChecked(bytes, bytes);
        like = file.like;
        return saved;
    }
};

void removeAll(std::vector<QString>& names)
{
    for (const QString& name : names)
        QFile::remove(name);
    names.clear();
}

void printSaveWithBackup(int rounds, const QDir& folder, const char* heading)
{
    std::printf("%s\n", heading);
    const QString savename = folder.filePath(QStringLiteral("Bench.Sav"));
    const QString floorName = folder.filePath(QStringLiteral("Floor.Sav"));
    const savebuilder::SaveImage image = typicalSave(1000);
    if (!image.writeTo(savename) || !image.writeTo(floorName)) {
        std::printf("  cannot write %s\n", qPrintable(savename));
        return;
    }
    // Backups of either, each a file of its own; what they hold is of no account.
    for (int n = 1; n <= BackupsBeside; ++n)
        if (!writeBytes(backups::backupNameFor(savename, n), "old") ||
            !writeBytes(backups::backupNameFor(floorName, n), "old")) {
            std::printf("  cannot write the backups\n");
            return;
        }
    auto& files = fileaccess::nativeFileSystem();
    saveloader::LoadResult loaded = saveloader::loadSave(files, savename);
    // Only the document is moved out, so the load's status can still be checked below, together
    // with the opening of the floor's file.
    SaveDocument document = std::move(loaded.document);
    FloorSave floor;
    floor.path = fileaccess::toPath(floorName);
    floor.name = floorName;
    floor.bytes = document.saveimage;
    fileaccess::Status status;
    const auto opened = files.openShared(floor.path, status);
    if (loaded.status != saveloader::LoadStatus::Loaded || !opened || !opened->info(floor.like)) {
        std::printf("  the benchmark save did not load\n");
        return;
    }
    std::vector<QString> made;
    bool saved = true;
    const Side editor{[&] { removeAll(made); },
                      [&] {
                          savewriter::SaveResult result =
                              savewriter::writeSave(files, document, savename, true);
                          // One failure makes the whole run fail, even if later saves succeed. The
                          // image that was written becomes the document's, as the next save has to
                          // start from what the file now holds.
                          saved = saved && result.status == savewriter::SaveStatus::Saved;
                          made.push_back(result.backupName);
                          document.saveimage = std::move(result.image);
                      }};
    const Side floorSide{[&] { removeAll(floor.made); },
                         [&] {
                             // `saved` stands last so that the floor does its work in every round;
                             // placed first, a single failure would skip all the copies and writes
                             // after it.
                             saved = floor.backup() && floor.save() && saved;
                         }};
    const ratios::Paired paired = ratios::timeBatches(rounds, editor, floorSide, SavesPerBatch);
    removeAll(made);
    removeAll(floor.made);
    if (!saved) {
        std::printf("  a save or its floor failed\n");
        return;
    }
    ratios::printPaired("1000 backups", paired, "save", "copy and write", "us", 1e3);
}

// ---- The watcher's answer

void printWatcher(const QDir& folder)
{
    std::printf("watcher (another program's write of the open save until the watcher tells it / "
                "the same write, a file watcher's notice, one settle period of %lld ms and one "
                "read)\n",
                static_cast<long long>(SettleTime.count()));
    // Each side has a folder of its own, so the floor's writes are no change in the folder of the
    // watched save.
    QDir().mkpath(folder.filePath(QStringLiteral("editor")));
    QDir().mkpath(folder.filePath(QStringLiteral("floor")));
    const QString watched = folder.filePath(QStringLiteral("editor/Bench.Sav"));
    const QString floorPath = folder.filePath(QStringLiteral("floor/Bench.Sav"));
    const QByteArray original = typicalSave(1000).bytes();
    // Two other saves by turns, so that each write is news.
    const QByteArray others[] = {typicalSave(2000).bytes(), typicalSave(3000).bytes()};
    if (!writeBytes(watched, original) || !writeBytes(floorPath, original)) {
        std::printf("  cannot write the saves\n");
        return;
    }
    auto& files = fileaccess::nativeFileSystem();
    SaveDocument document = saveloader::loadSave(files, watched).document;
    SaveWatcher watcher(files, document);
    watcher.setSettleTime(SettleTime);
    watcher.watch(watched);
    letEventsRun(int(3 * SettleTime.count()));
    int turn = 0;
    bool told = true;
    const auto waitFor = [&told](QEventLoop& loop) {
        // The loop is the timer's context, so a round answered in time takes its timer with it,
        // and `told` turns false only if the answer took more than 4,000 ms.
        QTimer::singleShot(10 * SettleTime, &loop, [&] {
            told = false;
            loop.quit();
        });
        loop.exec();
    };
    const Side editor{{}, [&] {
                          QEventLoop loop;
                          const auto connection = QObject::connect(
                              &watcher, &SaveWatcher::saveChanged, &loop, &QEventLoop::quit);
                          // The signal is connected before the write, so the answer cannot be
                          // missed. Only this side moves `turn` on: it writes the first save and
                          // the floor then the second, and in the next round the other way about.
                          writeBytes(watched, others[turn++ % 2]);
                          waitFor(loop);
                          QObject::disconnect(connection);
                      }};
    QFileSystemWatcher notices;
    notices.addPath(floorPath);
    QTimer settle;
    settle.setSingleShot(true);
    settle.setInterval(SettleTime);
    const Side floor{{}, [&] {
                         QEventLoop loop;
                         // A start() while the timer runs begins the period anew, so several
                         // notices of one write end in one read, a full period after the last. The
                         // overload without arguments drops the path the signal carries.
                         const auto noticed =
                             QObject::connect(&notices, &QFileSystemWatcher::fileChanged, &settle,
                                              qOverload<>(&QTimer::start));
                         const auto settled =
                             QObject::connect(&settle, &QTimer::timeout, &loop, [&] {
                                 benchmark::DoNotOptimize(saveloader::loadSave(files, floorPath));
                                 loop.quit();
                             });
                         writeBytes(floorPath, others[turn % 2]);
                         waitFor(loop);
                         // The notices and the timer outlive the round. A late notice must not
                         // start the timer between rounds, or the next one could end on it, before
                         // its own period is over.
                         QObject::disconnect(noticed);
                         QObject::disconnect(settled);
                     }};
    const ratios::Paired paired = ratios::timeBatches(WatcherRounds, editor, floor, 1);
    // After a timeout the times would measure the limit and not an answer, so no figure is
    // printed.
    if (!told) {
        std::printf("  a write went untold\n");
        return;
    }
    ratios::printPaired("answer", paired, "watcher", "settle", "ms", 1e6);
}

} // namespace

void printFiles(int rounds)
{
    QTemporaryDir onDisk;
    if (!onDisk.isValid()) {
        std::printf("no temporary folder for the saves\n");
        return;
    }
    const QDir disk(onDisk.path());
    // Separate folders keep the thousands of backups of one part out of the listings that another
    // part times.
    for (const char* part : {"window", "backup", "watcher"})
        disk.mkpath(QString::fromLatin1(part));
    printBackupsWindow(rounds, QDir(disk.filePath(QStringLiteral("window"))));
    printSaveWithBackup(rounds, QDir(disk.filePath(QStringLiteral("backup"))),
                        "save with a backup (writeSave with a backup / the old bytes copied into a "
                        "new file named by the first free number of one listing, then the "
                        "save's floor: the old file read and compared, the write, the old read "
                        "back and compared)");
    const QString inMemory = QStringLiteral("/dev/shm");
    // Where the system has no such folder, the part in memory is left out without a word, and so
    // it is if no temporary folder can be made in it.
    if (QDir(inMemory).exists()) {
        QTemporaryDir folder(QDir(inMemory).filePath(QStringLiteral("qorvane-bench-XXXXXX")));
        if (folder.isValid())
            printSaveWithBackup(rounds, QDir(folder.path()),
                                "save with a backup in memory (the same, in a folder where a "
                                "flush costs nothing)");
    }
    printWatcher(QDir(disk.filePath(QStringLiteral("watcher"))));
}
