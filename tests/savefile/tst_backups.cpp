// SPDX-License-Identifier: GPL-3.0-or-later
// The list of a save's backups and the restore of one of them.
#include "savebuilder.h"
#include "savefile/backups.h"
#include "savefile/restore.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "saveformat/savelayout.h"
#include "support/faultyfiles.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using restore::RestoreStatus;
using savebuilder::SaveImage;
using savewriter::SaveStatus;

// Checks, with Qt Test against real files in a temporary folder, that a save's backups are found,
// described and put back without loss. Helpers build save images and odd directory entries, and
// the listing, reading and restoring run through m_files, whose faults make a chosen disk
// operation fail. The restore tests share one path: setUpRestore writes the save and its backups,
// opens the save, lists the backups and snapshots the folder, then a test changes something,
// restores and compares the folder with the snapshot. Faults are set only after that set-up, which
// must itself succeed. Tests with many cases take them from a function of the same name ending in
// _data.
Q_DECLARE_METATYPE(Faults)
Q_DECLARE_METATYPE(RestoreStatus)
Q_DECLARE_METATYPE(SaveStatus)

namespace {

using Disk = QMap<QString, QByteArray>;

// Also the key of the save in a Disk, and the stem of the backup names that the tests spell out.
const QString SaveName = QStringLiteral("Save01.Sav");

// A save of `characters` of the test party, with this money and the first
// `entries` of a list of items.
SaveImage saveOf(int characters, int32_t money, int entries, int64_t size = 600000)
{
    // Money and items are both placed with this one marker; given different ones they would not
    // belong to the same save.
    const int32_t m = savebuilder::typicalMarker(characters);
    std::vector<bagslot> list;
    // Each entry gets values of its own: three entries are {1101, 1}, {1102, 2} and {1103, 3}.
    for (int i = 0; i < entries; ++i)
        list.push_back({1101 + i, 1 + i});
    SaveImage image(size);
    image.characters(B1, party(characters)).marker(m, money).items(m, 0, list);
    return image;
}

// The test saves by the kinds of file a backup's name can stand for; the
// folder, the FIFO and the symlink are made by makeEntry.
QByteArray contentOf(const QString& kind)
{
    // "two" and "three" differ in party, money and items, so a summary taken from the wrong file
    // shows up in the comparison.
    if (kind == u"two")
        return saveOf(2, 1234, 3).bytes();
    if (kind == u"three")
        return saveOf(3, 0, 1).bytes();
    // Characters alone: the listing must still name them while it reports no money and 0 items.
    if (kind == u"no marker")
        return SaveImage().characters(B1, party(1)).bytes();
    // One byte below the limit, 499999 in the expected line, so that the check of the size is
    // tested at its edge.
    if (kind == u"short")
        return saveOf(2, 1234, 3).bytes().first(savelayout::SmallestSaveSize - 1);
    if (kind == u"empty")
        return {};
    // Only the byte at offset 0 is replaced; the size stays 600000, which leaves the header as the
    // one ground for refusal.
    if (kind == u"header")
        return saveOf(2, 1234, 3).putBytes(0, "X").bytes();
    // A mistyped kind in a table ends the whole run instead of passing as an empty file.
    qFatal("no such kind of file: %s", qPrintable(kind));
}

// Returns whether the entry was made, for the caller to verify. Kinds that are not regular files,
// or whose name is not text, return early; the others fall through to a file filled from
// contentOf.
bool makeEntry(const QDir& dir, const QString& name, const QString& kind)
{
    const QString path = dir.filePath(name);
    if (kind == u"folder")
        return dir.mkdir(name);
#ifndef Q_OS_WIN
    if (kind == u"fifo")
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
    // Nothing is created under the link's target, so the link itself is listed but opening it
    // reports a missing file.
    if (kind == u"dangling")
        return QFile::link(dir.filePath(QStringLiteral("nowhere")), path);
    // A name of the bytes its text holds in Latin-1, which need not be UTF-8.
    if (kind == u"named by bytes")
        return writeFileNamedByBytes(dir.path(), name.toLatin1());
    QFile file(path);
    // A save that goes on far beyond any the game writes: zeros, which the
    // system need not store.
    if (kind == u"huge") {
        // Starts from a valid save and stretches it to one byte over the limit, so that the size
        // is what rules it out.
        const QByteArray bytes = contentOf(QStringLiteral("two"));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
               file.resize(savelayout::LargestGameSaveSize + 1);
    }
    const QByteArray bytes = contentOf(kind);
    // Comparing the count written also catches a short write. For "empty" it compares 0 with 0,
    // and opening has already created the file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One backup as a line: its name, number, size where known, and its line.
QString described(const backups::Backup& backup)
{
    // For example "Save01.Sav.ba4 #4 - " and then the reason, for a folder: its size is not known,
    // so a dash stands in for it and no number is made up.
    return QStringLiteral("%1 #%2 %3 %4")
        .arg(backup.fileName)
        .arg(backup.number)
        .arg(backup.described ? QString::number(backup.size) : QStringLiteral("-"))
        .arg(backup.summary);
}

// The backups listed, then each read, as the window shows them once it has
// read them all.
backups::BackupList listedAndRead(fileaccess::FileSystem& files, const QString& savename)
{
    backups::BackupList list = backups::listBackups(files, savename);
    // An entry that already counts as read is skipped. A read that fails on the disk must not end
    // up in qFatal, since one test provokes it; false is taken to mean that the file changed.
    // QVERIFY cannot be used here because it returns without a value.
    for (backups::Backup& backup : list.backups)
        if (!backup.isRead() && !backups::readContents(files, backup))
            qFatal("%s changed while the test read it", qPrintable(backup.path));
    return list;
}

#ifdef Q_OS_LINUX
// Meaningful only as a difference between two counts taken the same way, because listing the
// folder may itself hold a descriptor open.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                   .size());
}
#endif

} // namespace

// Qt Test calls init before and cleanup after each test function, once per row of its table, on
// one and the same object. The members therefore outlive a test, and whatever a test relies on
// must be set again by init or setUpRestore.
class TestBackups : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheBackupsBesideTheSave_data();
    void listsTheBackupsBesideTheSave();
    void namesThatAreBackups_data();
    void namesThatAreBackups();
    void backupsOfASaveNamedByBytes();
    void aFolderThatCannotBeListedListsNothing();
    void aListMadeAnewReadsOnlyNewAndChangedBackups();
    void restorePutsTheBackupInPlace();
    void restoreRefusesASaveChangedSinceTheOpen();
    void restoreRefusesABackupChangedSinceTheList_data();
    void restoreRefusesABackupChangedSinceTheList();
    void restoreRefusesABackupThatCannotBeRead_data();
    void restoreRefusesABackupThatCannotBeRead();
    void aBackupNotYetReadIsReadBeforeTheRestore_data();
    void aBackupNotYetReadIsReadBeforeTheRestore();
    void restoreFailsAsTheDiskSays_data();
    void restoreFailsAsTheDiskSays();
    void aKillAtAnyStepLosesNothing();
    void oneByteChangedAnywhereChangesTheFingerprint_data();
    void oneByteChangedAnywhereChangesTheFingerprint();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Every file in the folder by name, with its bytes.
    Disk disk() const;
    // The save and two backups of other images, the save opened, the
    // backups listed and, unless `read` is false, read.
    void setUpRestore(const SaveImage& firstBackup = saveOf(3, 0, 1), bool read = true);
    // Restores m_list.backups[0], which is .ba1 after setUpRestore because the list is in number
    // order. A test may put another entry in that place first.
    restore::RestoreResult restoreFirst();

    // Owns the folder of the current test; the paths in m_document and m_list point into it and
    // are stale once init has made a new one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The file system handed to the code under test. It counts calls and fails those that `faults`
    // selects; the helpers that prepare files go round it, so they do not use up a fault.
    FaultyFiles m_files;
    SaveDocument m_document;
    // Holds what was known of the backups when they were listed. Restoring compares the file with
    // this, so a test that changes a file must leave the entry as it is.
    backups::BackupList m_list;
    // The folder at the end of setUpRestore, the base from which the expected folder is built.
    Disk m_before;
};

// Clears the faults and counters as well as the folder, since m_files would otherwise carry them
// into the next test. The kill test calls this itself to start each round afresh.
void TestBackups::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_files.faults = {};
    m_files.calls = {};
}

void TestBackups::cleanup()
{
    // Must come before the reset, which destroys the object the path is taken from. Going by bytes
    // also reaches files whose names are not UTF-8 and so have no plain QString.
    removeFolderByBytes(m_dir->path());
    m_dir.reset();
}

Disk TestBackups::disk() const
{
    Disk files;
    const QDir dir(m_dir->path());
    // System and Hidden widen the listing to entries it would otherwise pass over, so that an
    // unexpected leftover of those kinds breaks a comparison too.
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden))
        files.insert(name, fileBytes(dir.filePath(name)));
    return files;
}

void TestBackups::listsTheBackupsBesideTheSave_data()
{
    QTest::addColumn<QStringList>("entries"); // name=kind, beside the save
    QTest::addColumn<QStringList>("expected");
    const QString two = QStringLiteral("金钱 1234；物品 3项；紫丞(11级) 琴瑚(12级)");
    const QString three = QStringLiteral("金钱 0；物品 1项；紫丞(11级) 琴瑚(12级) 鹰涯(13级)");
    QTest::newRow("none") << QStringList{} << QStringList{};
    // The entries are created out of order. Sorted as text, .ba10 would come before .ba2; the
    // expected order 1, 2, 7, 10 needs a comparison of the numbers.
    QTest::newRow("in number order, with gaps")
        << QStringList{"Save01.Sav.ba10=two", "Save01.Sav.ba2=three", "Save01.Sav.ba1=two",
                       "Save01.Sav.ba7=no marker"}
        << QStringList{"Save01.Sav.ba1 #1 600000 " + two, "Save01.Sav.ba2 #2 600000 " + three,
                       QStringLiteral("Save01.Sav.ba7 #7 600000 无金钱；物品 0项；紫丞(11级)"),
                       "Save01.Sav.ba10 #10 600000 " + two};
    // Names that are right for backups but whose contents are not saves. They stay in the list,
    // each with its reason, instead of vanishing from it.
    QStringList broken{"Save01.Sav.ba1=header", "Save01.Sav.ba2=short", "Save01.Sav.ba3=empty",
                       "Save01.Sav.ba4=folder"};
    // The size is shown for regular files even when they are refused, 499999 or 0 here, while the
    // folder has none.
    QStringList reasons{QStringLiteral("Save01.Sav.ba1 #1 600000 不是存档：文件头不符"),
                        QStringLiteral("Save01.Sav.ba2 #2 499999 不是存档：文件太小"),
                        QStringLiteral("Save01.Sav.ba3 #3 0 不是存档：文件太小"),
                        QStringLiteral("Save01.Sav.ba4 #4 - 不是普通文件")};
    // Windows has neither FIFOs nor symlinks that QFile::link makes.
#ifndef Q_OS_WIN
    broken << "Save01.Sav.ba5=fifo"
           << "Save01.Sav.ba6=dangling";
    // Opening a FIFO to read normally waits for a writer, so a listing that opened it like a file
    // would hang here. The dangling link fails on opening, and its line carries the system's own
    // text.
    reasons << QStringLiteral("Save01.Sav.ba5 #5 - 不是普通文件")
            << QStringLiteral("Save01.Sav.ba6 #6 - 无法读取：") + missingFileReason();
#endif
    broken << "Save01.Sav.ba8=huge";
    // The number is computed from the same limit that makeEntry stretches the file by, so the two
    // cannot drift apart.
    reasons << QStringLiteral("Save01.Sav.ba8 #8 %1 不是存档：文件太大")
                   .arg(savelayout::LargestGameSaveSize + 1);
    QTest::newRow("not saves") << broken << reasons;
    // Each name breaks one rule: zero, a leading zero, a sign, a space, a character after the
    // digits, another stem, a digit that is not ASCII, or a number past an int. The last entry is
    // the exception: 2147483647 is the largest int and must be listed, which 2147483648 just
    // misses.
    QStringList others{"Save01.Sav.ba0=two",
                       "Save01.Sav.ba01=two",
                       "Save01.Sav.bax=two",
                       "Save01.Sav.ba1~=two",
                       "Save01.Sav.ba=two",
                       "Save01.Sav.ba-1=two",
                       "Save01.Sav.ba+1=two",
                       "Save01.Sav.ba 1=two",
                       "Save01.Sav.ba1.Sav=two",
                       "Save02.Sav.ba1=two",
                       "XSave01.Sav.ba1=two",
                       "Save01.Sav.ba2147483648=two",
                       "Save01.Sav.ba２=two",
                       "Save01.Sav.tmp0123456789=two",
                       "Save01.Sav.ba2147483647=three"};
#ifndef Q_OS_WIN
    // Where case matters in file names this is the backup of another file. On Windows it would
    // count as .ba3 of this save.
    others.append("save01.sav.ba3=two");
#endif
    QTest::newRow("names that are no backups")
        << others << QStringList{"Save01.Sav.ba2147483647 #2147483647 600000 " + three};
    // On Windows names are UTF-16, and every name is text.
#ifndef Q_OS_WIN
    // 存档.Sav in GBK, as an unzip leaves it.
    QTest::newRow("a name that is not UTF-8")
        << QStringList{"Save01.Sav.ba1=two", QLatin1String("\xb4\xe6\xb5\xb5.Sav=named by bytes"),
                       QLatin1String("Save01.Sav.ba2\xff=named by bytes")}
        << QStringList{"Save01.Sav.ba1 #1 600000 " + two};
#endif
}

void TestBackups::listsTheBackupsBesideTheSave()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    const QDir dir(m_dir->path());
    // The save is there before its backups and must not turn up among them, as the row "none"
    // shows with an empty list.
    const QString savename = writeTestSave(*m_dir, saveOf(2, 1234, 3));
    for (const QString& entry : entries) {
        // None of the names holds an equals sign, so there are two parts: "Save01.Sav.ba1~=two"
        // gives the name "Save01.Sav.ba1~" and the kind "two".
        const QStringList parts = entry.split(u'=');
        QVERIFY2(makeEntry(dir, parts[0], parts[1]), qPrintable(entry));
    }
#ifdef Q_OS_LINUX
    // Counted before the listing and compared after the last read, so that a descriptor left open
    // on any path, refused files included, is noticed.
    const int open = openDescriptors();
#endif
    // The listing reads no contents; each backup is read on its own after it.
    backups::BackupList list = backups::listBackups(m_files, savename);
    QCOMPARE(m_files.calls.reads, 0);
    // Spelled out instead of calling listedAndRead, because the count of reads has to be checked
    // between the listing and the first read.
    for (backups::Backup& backup : list.backups)
        if (!backup.isRead())
            QVERIFY(backups::readContents(m_files, backup));
#ifdef Q_OS_LINUX
    QCOMPARE(openDescriptors(), open);
#endif
    // Entries that cannot be read do not make the listing fail; status is about the folder alone.
    QVERIFY(list.status.ok);
    QStringList lines;
    for (const backups::Backup& backup : list.backups) {
        lines.append(described(backup));
        QCOMPARE(backup.path, dir.filePath(backup.fileName));
        // The time, like the size, is only filled in where the entry was described.
        if (backup.described)
            QCOMPARE(backup.modified, QFileInfo(backup.path).lastModified());
    }
    // Comparing whole lists checks the order and the absence of further entries along with the
    // lines.
    QCOMPARE(lines, expected);
}

void TestBackups::namesThatAreBackups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number"); // 0 for none
    QTest::newRow("first") << "Save01.Sav.ba1" << 1;
    // The largest int, still a valid number.
    QTest::newRow("large") << "Save01.Sav.ba2147483647" << 2147483647;
    // Ten digits, as many as the largest int has, but of a greater value: counting digits would
    // not be enough to refuse it.
    QTest::newRow("past an int") << "Save01.Sav.ba9999999999" << 0;
    QTest::newRow("eleven digits") << "Save01.Sav.ba10000000000" << 0;
    QTest::newRow("leading zero") << "Save01.Sav.ba01" << 0;
    QTest::newRow("zero") << "Save01.Sav.ba0" << 0;
    QTest::newRow("save itself") << "Save01.Sav" << 0;
#ifdef Q_OS_WIN
    QTest::newRow("other case") << "SAVE01.SAV.BA4" << 4;
#else
    QTest::newRow("other case") << "SAVE01.SAV.BA4" << 0;
#endif
}

void TestBackups::namesThatAreBackups()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    const std::optional<int> found = backups::backupNumber(SaveName, name);
    // Zero can stand for "none" because .ba0 is not a backup's name, so no valid number is
    // mistaken for it.
    QCOMPARE(found.value_or(0), number);
    // The name made from the number must lead back to the name it was read from. Case is set aside
    // for the Windows row, where SAVE01.SAV.BA4 is found but Save01.Sav.ba4 is built.
    if (found)
        QCOMPARE(backups::backupNameFor(SaveName, *found).toLower(), name.toLower());
}

// A save whose own name is not UTF-8 has its backups under the same bytes;
// names of other bytes, U+FFFD or a question mark in their place too, are
// none of its backups.
void TestBackups::backupsOfASaveNamedByBytes()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names are UTF-16: every name is text");
#else
    // The byte E5 would open a sequence of three bytes in UTF-8, but a plain "v" follows, so the
    // name cannot be decoded as text.
    const QByteArray save = "S\xe5ve01.Sav";
    QVERIFY(writeFileNamedByBytes(m_dir->path(), save, contentOf(QStringLiteral("three"))));
    QVERIFY(writeFileNamedByBytes(m_dir->path(), save + ".ba2", contentOf(QStringLiteral("two"))));
    // Only the first of these belongs to the save. The others have another byte, the UTF-8 form of
    // U+FFFD or a question mark where E5 should be, or a stray byte after the number; a lossy
    // conversion of names would take some of them for the save's own.
    for (const QByteArray& other :
         {save + ".ba1", QByteArray("S\xe6ve01.Sav.ba3"), QByteArray("S\xef\xbf\xbdve01.Sav.ba4"),
          QByteArray("S?ve01.Sav.ba5"), save + ".ba6\xff"})
        QVERIFY(writeFileNamedByBytes(m_dir->path(), other));
    // The undecodable byte is carried as a lone low surrogate, 0xDC00 + 0xE5 = 0xDCE5, which valid
    // text never contains. It can thus be turned back into exactly that byte when the file is
    // opened.
    const QString escaped = QStringLiteral("S") + QChar(0xDCE5) + QStringLiteral("ve01.Sav");
    const backups::BackupList list = listedAndRead(m_files, QDir(m_dir->path()).filePath(escaped));
    QVERIFY(list.status.ok);
    QStringList lines;
    for (const backups::Backup& backup : list.backups) {
        lines.append(described(backup));
        QCOMPARE(backup.path, QDir(m_dir->path()).filePath(backup.fileName));
    }
    // .ba1 was written with the helper's default contents, a single byte, and is listed as too
    // small: its name alone makes it a backup.
    QCOMPARE(lines, QStringList({escaped + QStringLiteral(".ba1 #1 1 不是存档：文件太小"),
                                 escaped + QStringLiteral(".ba2 #2 600000 金钱 1234；物品 3项；"
                                                          "紫丞(11级) 琴瑚(12级)")}));
#endif
}

void TestBackups::aFolderThatCannotBeListedListsNothing()
{
    const QString savename = writeTestSave(*m_dir, saveOf(2, 1234, 3));
    // With a backup present, an empty list can only come from the failed listing.
    QVERIFY(makeEntry(QDir(m_dir->path()), "Save01.Sav.ba1", "two"));
    m_files.faults.listReason = "Input/output error";
    const backups::BackupList list = backups::listBackups(m_files, savename);
    // The reason is passed on unchanged, and a failed listing can be told from a folder without
    // backups by its status.
    QCOMPARE(list.status.reason, std::string("Input/output error"));
    QVERIFY(list.backups.empty());
}

// A list made anew keeps what was read of the files that are the same, of
// the same size and time; any other is read again, as is one whose read failed.
void TestBackups::aListMadeAnewReadsOnlyNewAndChangedBackups()
{
    const QString savename = writeTestSave(*m_dir, saveOf(2, 1234, 3));
    // Three files that start out alike, so that what becomes of each in the new list depends on
    // what is done to it below.
    for (const QString name : {"Save01.Sav.ba1", "Save01.Sav.ba2", "Save01.Sav.ba3"})
        QVERIFY(makeEntry(QDir(m_dir->path()), name, "two"));
    QVERIFY(saveOf(3, 0, 1).writeTo(path("Save01.Sav.ba4")));
    // The listing reads no contents, so the first read falls on the lowest number.
    m_files.faults.failingRead = 1; // the first read of .ba1
    const backups::BackupList earlier = listedAndRead(m_files, savename);
    // Cleared so that .ba1 shows as unread below because of its earlier failure and not a new one.
    m_files.faults = {};
    // Four bytes longer than before: the size alone is enough to tell that the file changed.
    QVERIFY(saveOf(3, 0, 1, 600004).writeTo(path("Save01.Sav.ba2")));
    QFile touched(path("Save01.Sav.ba3"));
    QVERIFY(touched.open(QIODevice::ReadWrite));
    // Bytes and size stay the same and only the time moves, by an hour, which is well beyond the
    // resolution of a file system's clock. The file has to be open for its time to be set.
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                QFileDevice::FileModificationTime));
    touched.close();
    QVERIFY(saveOf(3, 0, 1).writeTo(path("Save01.Sav.ba5")));

    backups::BackupList fresh = backups::listBackups(m_files, savename);
    // Carries the contents over from the earlier list to the fresh one. Entries that match nothing
    // there stay unread, which their summary says until readContents is called.
    backups::keepContentsRead(fresh, earlier.backups);
    QStringList lines;
    for (const backups::Backup& backup : fresh.backups)
        lines.append(described(backup));
    const QString three = QStringLiteral("金钱 0；物品 1项；紫丞(11级) 琴瑚(12级) 鹰涯(13级)");
    QCOMPARE(lines, QStringList({QStringLiteral("Save01.Sav.ba1 #1 600000 读取中…"),
                                 QStringLiteral("Save01.Sav.ba2 #2 600004 读取中…"),
                                 QStringLiteral("Save01.Sav.ba3 #3 600000 读取中…"),
                                 "Save01.Sav.ba4 #4 600000 " + three,
                                 QStringLiteral("Save01.Sav.ba5 #5 600000 读取中…")}));
    // Index 3 is .ba4, the one file left alone after a good read; the entry must be the same in
    // full, not only in its printed line.
    QCOMPARE(fresh.backups[3], earlier.backups[3]);
}

void TestBackups::setUpRestore(const SaveImage& firstBackup, bool read)
{
    // The save, .ba1 and .ba2 hold different images, so the bytes found in a file later tell which
    // of them it came from.
    const QString savename = writeTestSave(*m_dir, saveOf(2, 1234, 3));
    QVERIFY(firstBackup.writeTo(path("Save01.Sav.ba1")));
    QVERIFY(saveOf(1, 55, 2).writeTo(path("Save01.Sav.ba2")));
    // The third entry has a broken header. It sits at index 2 for the tests of a backup that is no
    // save, and makes .ba4 the next free name.
    QVERIFY(makeEntry(QDir(m_dir->path()), "Save01.Sav.ba3", "header"));
    saveloader::LoadResult loaded = saveloader::loadSave(m_files, savename);
    QCOMPARE(loaded.status, saveloader::LoadStatus::Loaded);
    m_document = std::move(loaded.document);
    // Set by hand because restoreFirst takes the path of the save to replace from the document.
    m_document.savename = savename;
    m_list = read ? listedAndRead(m_files, savename) : backups::listBackups(m_files, savename);
    QCOMPARE(m_list.backups.size(), std::size_t(3));
    // Taken last, when the files are complete and nothing has been restored yet.
    m_before = disk();
}

restore::RestoreResult TestBackups::restoreFirst()
{
    return restore::restoreBackup(m_files, m_document, m_document.savename, m_list.backups[0]);
}

void TestBackups::restorePutsTheBackupInPlace()
{
    setUpRestore();
    const restore::RestoreResult result = restoreFirst();
    QCOMPARE(result.status, RestoreStatus::Restored);
    QCOMPARE(result.steps.status, SaveStatus::Saved);
    // .ba1 to .ba3 are taken, so the replaced save goes to .ba4.
    QCOMPARE(result.steps.backupName, path("Save01.Sav.ba4"));
    QVERIFY(!result.steps.inPlace);
    QVERIFY(result.steps.unconfirmed.isEmpty() && result.steps.leftovers.isEmpty());
    // Just two entries may differ from the snapshot: the save has the bytes of .ba1, and .ba4 has
    // the old save. Comparing the whole folder also shows that no temporary file stayed behind.
    Disk expected = m_before;
    expected[SaveName] = m_before["Save01.Sav.ba1"];
    expected["Save01.Sav.ba4"] = m_before[SaveName];
    QCOMPARE(disk(), expected);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(result.steps.image.data()),
                        qsizetype(result.steps.image.size())),
             expected[SaveName]);
    // The restore is undone by restoring the backup it made.
    const QString savename = m_document.savename;
    // The document in hand still describes the file that was replaced, and a restore refuses a
    // save that is not the one opened. It has to be loaded again before the second restore.
    m_document = saveloader::loadSave(m_files, savename).document;
    m_document.savename = savename;
    m_list = listedAndRead(m_files, savename);
    // The highest number comes last, so back() is the backup the first restore made.
    QCOMPARE(m_list.backups.back().fileName, QStringLiteral("Save01.Sav.ba4"));
    QCOMPARE(restore::restoreBackup(m_files, m_document, m_document.savename, m_list.backups.back())
                 .status,
             RestoreStatus::Restored);
    expected[SaveName] = m_before[SaveName];
    // The second restore backs up what it replaces as well, and at that point the save held the
    // bytes of .ba1.
    expected["Save01.Sav.ba5"] = m_before["Save01.Sav.ba1"];
    QCOMPARE(disk(), expected);
}

void TestBackups::restoreRefusesASaveChangedSinceTheOpen()
{
    setUpRestore();
    // Same size and party as the save opened, only 999 instead of 1234 in money, so the size
    // cannot give the change away.
    const QByteArray theirs = saveOf(2, 999, 3).bytes();
    QVERIFY(saveOf(2, 999, 3).writeTo(m_document.savename));
    const restore::RestoreResult result = restoreFirst();
    QCOMPARE(result.status, RestoreStatus::SaveFailed);
    // The refusal comes before a backup is made: backupName is empty and the other program's bytes
    // stay where they are.
    QCOMPARE(result.steps.status, SaveStatus::FileChanged);
    QVERIFY(result.steps.backupName.isEmpty());
    Disk expected = m_before;
    expected[SaveName] = theirs;
    QCOMPARE(disk(), expected);
}

void TestBackups::restoreRefusesABackupChangedSinceTheList_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("other bytes") << "bytes" << QString();
    QTest::newRow("other size") << "size" << QString();
    // Even equal bytes are refused when they are in another file than the one listed.
    QTest::newRow("another file with its bytes") << "replaced" << QString();
    QTest::newRow("gone") << "removed" << missingFileReason();
    QTest::newRow("not a save") << "header" << QString();
}

void TestBackups::restoreRefusesABackupChangedSinceTheList()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    setUpRestore();
    const QString backup = path("Save01.Sav.ba1");
    const QByteArray bytes = m_before["Save01.Sav.ba1"];
    if (change == u"bytes") {
        // Money 1 instead of 0, at the same size.
        QVERIFY(saveOf(3, 1, 1).writeTo(backup));
    } else if (change == u"size") {
        QVERIFY(saveOf(3, 0, 1, 600004).writeTo(backup));
    } else if (change == u"replaced") {
        // The copy is made while the original still exists, so the two are separate files; after
        // the rename the old name leads to the other one.
        QVERIFY(QFile::copy(backup, path("copy")));
        QVERIFY(QFile::remove(backup));
        QVERIFY(QFile::rename(path("copy"), backup));
    } else if (change == u"removed") {
        QVERIFY(QFile::remove(backup));
    } else {
        // Nothing changes on the disk here. The entry of .ba3, whose header is broken, takes the
        // first place, so the refusal is for the contents and not for a change.
        m_list.backups[0] = m_list.backups[2];
    }
    // Taken again after the change, since m_before no longer matches the folder; the restore
    // itself must not alter anything.
    const Disk before = disk();
    const restore::RestoreResult result = restoreFirst();
    QCOMPARE(result.status,
             change == u"header" ? RestoreStatus::NotASave : RestoreStatus::BackupChanged);
    QCOMPARE(result.reason, reason);
    // steps reads Saved although no writing was begun. Callers have to look at result.status first
    // and use steps only when the restore got as far as the save.
    QCOMPARE(result.steps.status, SaveStatus::Saved);
    QVERIFY(result.steps.backupName.isEmpty());
    QCOMPARE(disk(), before);
}

void TestBackups::restoreRefusesABackupThatCannotBeRead_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<RestoreStatus>("status");
    // Two ways to fail: `read` lets the file open and fails the reads, `open` fails earlier. Both
    // put the kind of error into readError, which decides between unreadable and changed, while
    // the text is only passed on.
    const auto read = [](const char* reason, fileaccess::Error error) {
        Faults f;
        f.readsFail = true;
        f.readReason = reason;
        f.readError = error;
        return f;
    };
    const auto open = [](const char* reason, fileaccess::Error error) {
        Faults f;
        f.openReason = reason;
        f.readError = error;
        return f;
    };
    using fileaccess::Error;
    QTest::newRow("read, EIO") << read("Input/output error", Error::Other)
                               << RestoreStatus::BackupUnreadable;
    QTest::newRow("read, ENOSPC") << read("No space left on device", Error::NoSpace)
                                  << RestoreStatus::BackupUnreadable;
    QTest::newRow("read, EACCES") << read("Permission denied", Error::AccessDenied)
                                  << RestoreStatus::BackupUnreadable;
    QTest::newRow("open, EMFILE") << open("Too many open files", Error::Other)
                                  << RestoreStatus::BackupUnreadable;
    QTest::newRow("open, EACCES") << open("Permission denied", Error::AccessDenied)
                                  << RestoreStatus::BackupUnreadable;
    // Cut shorter since it was described, or taken by a folder: another file.
    QTest::newRow("read past the end")
        << read("past the end", Error::PastEnd) << RestoreStatus::BackupChanged;
    QTest::newRow("open, a folder")
        << open("Is a directory", Error::NotAFile) << RestoreStatus::BackupChanged;
}

void TestBackups::restoreRefusesABackupThatCannotBeRead()
{
    QFETCH(Faults, faults);
    QFETCH(RestoreStatus, status);
    setUpRestore();
    // Set after the set-up, whose loading and listing would otherwise meet the same faults.
    m_files.faults = faults;
    const restore::RestoreResult result = restoreFirst();
    QCOMPARE(result.status, status);
    // A row fills only one of the two reasons, and that text must reach the result unchanged.
    QCOMPARE(result.reason, QString::fromStdString(faults.openReason.empty() ? faults.readReason
                                                                             : faults.openReason));
    QCOMPARE(result.steps.status, SaveStatus::Saved);
    QVERIFY(result.steps.backupName.isEmpty());
    QCOMPARE(disk(), m_before);
}

void TestBackups::aBackupNotYetReadIsReadBeforeTheRestore_data()
{
    // Index 0 is .ba1, a good save; index 2 is .ba3 with the broken header.
    QTest::addColumn<int>("backup"); // in the list
    QTest::addColumn<QString>("change");
    QTest::addColumn<RestoreStatus>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("summary"); // what the backup read says it holds
    const QString three = QStringLiteral("金钱 0；物品 1项；紫丞(11级) 琴瑚(12级) 鹰涯(13级)");
    QTest::newRow("as listed") << 0 << "" << RestoreStatus::Restored << QString() << three;
    // The summary is still that of the new contents: the read succeeds and describes the file, but
    // the file is no longer the one listed.
    QTest::newRow("other size since the list")
        << 0 << "size" << RestoreStatus::BackupChanged << QString() << three;
    QTest::newRow("gone since the list")
        << 0 << "removed" << RestoreStatus::BackupChanged << missingFileReason()
        << QStringLiteral("无法读取：") + missingFileReason();
    QTest::newRow("the read fails")
        << 0 << "read" << RestoreStatus::BackupUnreadable << "Input/output error"
        << QStringLiteral("无法读取：Input/output error");
    QTest::newRow("not a save") << 2 << "" << RestoreStatus::NotASave << QString()
                                << QStringLiteral("不是存档：文件头不符");
}

// A backup listed but not yet read is read before the restore is asked, and
// must still be the file listed.
void TestBackups::aBackupNotYetReadIsReadBeforeTheRestore()
{
    QFETCH(int, backup);
    QFETCH(QString, change);
    QFETCH(RestoreStatus, status);
    QFETCH(QString, reason);
    QFETCH(QString, summary);
    setUpRestore(saveOf(3, 0, 1), false);
    // A reference, so that what the read learns lands in m_list, where restoreFirst later takes
    // the entry from.
    backups::Backup& asked = m_list.backups[std::size_t(backup)];
    QVERIFY(!asked.isRead());
    if (change == u"size")
        QVERIFY(saveOf(3, 0, 1, 600004).writeTo(path("Save01.Sav.ba1")));
    else if (change == u"removed")
        QVERIFY(QFile::remove(path("Save01.Sav.ba1")));
    else if (change == u"read")
        m_files.faults.readsFail = true;
    const Disk before = disk();
    const restore::RestoreResult checked = restore::readBeforeRestore(m_files, asked);
    // Restored here only means that the restore may go ahead. The folder is unchanged at this
    // point, as the comparison below shows, and the replacing is done by restoreFirst.
    QCOMPARE(checked.status, status);
    QCOMPARE(checked.reason, reason);
    QCOMPARE(asked.summary, summary);
    QCOMPARE(disk(), before);
    if (status == RestoreStatus::Restored) {
        QCOMPARE(restoreFirst().status, RestoreStatus::Restored);
        QCOMPARE(fileBytes(m_document.savename), before["Save01.Sav.ba1"]);
    }
}

void TestBackups::restoreFailsAsTheDiskSays_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<bool>("otherSize"); // the backup restored is larger than the save
    QTest::addColumn<RestoreStatus>("status");
    QTest::addColumn<SaveStatus>("steps");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("save");   // what the save holds: old, backup, torn or inverted
    QTest::addColumn<bool>("newBackup"); // the save's old image is Save01.Sav.ba4
    QTest::addColumn<bool>("inPlace");
    const QString eio = QStringLiteral("Input/output error");
    // One Faults is reused for the rows and reset between them. Where the reset is left out, the
    // row builds on the faults of the one before.
    Faults f;
    f.createReason = eio.toStdString();
    QTest::newRow("no new file") << f << false << RestoreStatus::SaveFailed
                                 << SaveStatus::BackupFailed << eio << "old" << false << false;
    f = {};
    f.publishReason = eio.toStdString();
    QTest::newRow("backup not named") << f << false << RestoreStatus::SaveFailed
                                      << SaveStatus::BackupFailed << eio << "old" << false << false;
    f = {};
    // By now the backup is complete, so the old image exists twice: in the save and as .ba4.
    f.replaceReason = eio.toStdString();
    QTest::newRow("replace refused") << f << false << RestoreStatus::SaveFailed
                                     << SaveStatus::NotWritten << eio << "old" << true << false;
    f = {};
    // The first write is the backup's; the second is that of the new file meant to replace the
    // save. The save itself has not been touched when it fails.
    f.failingWrite = 2;
    QTest::newRow("new file not written")
        << f << false << RestoreStatus::SaveFailed << SaveStatus::NotWritten << eio << "old" << true
        << false;
    f = {};
    // With replacing ruled out, the restore writes into the existing file, which from here on can
    // leave it damaged; the backup made first is what keeps the old image.
    f.cannotReplace = true;
    QTest::newRow("in place") << f << false << RestoreStatus::Restored << SaveStatus::Saved
                              << QString() << "backup" << true << true;
    // Writing in place needs equal sizes: 600004 bytes against the save's 600000 are refused
    // before the save is touched, though after its backup was made.
    QTest::newRow("in place, other size")
        << f << true << RestoreStatus::SizeDiffers << SaveStatus::NotWritten << QString() << "old"
        << true << true;
    // cannotReplace is still set from the rows above, so the second write goes into the save
    // itself and stops part way.
    f.failingWrite = 2;
    f.partialWrite = true;
    QTest::newRow("in place, write fails")
        << f << false << RestoreStatus::SaveFailed << SaveStatus::WriteFailed << eio << "torn"
        << true << true;
    f = {};
    f.cannotReplace = true;
    f.flushReason = eio.toStdString();
    // The bytes did reach the file, but with the flush failed the write must not be reported as a
    // success.
    f.failingFlush = 2; // the backup's is the first
    QTest::newRow("in place, flush fails")
        << f << false << RestoreStatus::SaveFailed << SaveStatus::WriteFailed << eio << "backup"
        << true << true;
    f = {};
    f.cannotReplace = true;
    // The write reports no error, so only reading the file back can show that it holds something
    // else.
    f.corruptedWrite = 2; // the backup's is the first
    QTest::newRow("in place, the write stored wrong")
        << f << false << RestoreStatus::SaveFailed << SaveStatus::WriteFailed
        << QStringLiteral("the file does not hold what was written") << "inverted" << true << true;
    f = {};
    f.cannotReplace = true;
    f.closeReason = eio.toStdString();
    QTest::newRow("in place, close fails")
        << f << false << RestoreStatus::SaveFailed << SaveStatus::WriteFailed << eio << "backup"
        << true << true;
}

void TestBackups::restoreFailsAsTheDiskSays()
{
    QFETCH(Faults, faults);
    QFETCH(bool, otherSize);
    QFETCH(RestoreStatus, status);
    QFETCH(SaveStatus, steps);
    QFETCH(QString, reason);
    QFETCH(QString, save);
    QFETCH(bool, newBackup);
    QFETCH(bool, inPlace);
    setUpRestore(otherSize ? saveOf(3, 0, 1, 600004) : saveOf(3, 0, 1));
    m_files.faults = faults;
    restore::RestoreResult result = restoreFirst();
    QCOMPARE(result.status, status);
    QCOMPARE(result.steps.status, steps);
    QCOMPARE(result.steps.reason, reason);
    // The name is reported even in the rows where no backup came to exist; newBackup says whether
    // the file is there.
    QCOMPARE(result.steps.backupName, path("Save01.Sav.ba4"));
    QCOMPARE(result.steps.inPlace, inPlace);
    Disk expected = m_before;
    if (newBackup)
        expected["Save01.Sav.ba4"] = m_before[SaveName];
    const QByteArray backup = m_before["Save01.Sav.ba1"];
    // What the save holds by row. For "torn", with 600000 bytes, the first 300000 come from the
    // backup and the rest from the old save. "old" needs no branch, as the snapshot has it
    // already.
    if (save == u"backup")
        expected[SaveName] = backup;
    else if (save == u"torn")
        expected[SaveName] =
            backup.first(backup.size() / 2) + m_before[SaveName].mid(backup.size() / 2);
    else if (save == u"inverted") // every byte of the backup's, as the file system stored it
        std::transform(backup.begin(), backup.end(), std::back_inserter(expected[SaveName] = {}),
                       [](char stored) { return char(~stored); });
    QCOMPARE(disk(), expected);
    if (status == RestoreStatus::Restored)
        return; // the caller opens the save again
    // The document still holds the old save's values. The next save writes
    // them into the old save, and refuses a file that writes into it left as
    // anything else.
    m_files.faults = {};
    // Passes the outcome of the failed restore on to the document, so that the next save can tell
    // a file left as it was from one written into.
    savewriter::keepWhatWasWritten(m_document, result.steps);
    const bool old = save == u"old";
    if (old) {
        // Computed before writeSave, as the bytes it is expected to put into the file.
        const fileaccess::Bytes saved = savewriter::savedImage(m_document).value();
        expected[SaveName] =
            QByteArray(reinterpret_cast<const char*>(saved.data()), qsizetype(saved.size()));
    }
    // A successful save here must not add a backup: the comparison of the folder below would show
    // a .ba5.
    QCOMPARE(savewriter::writeSave(m_files, m_document, m_document.savename, false).status,
             old ? SaveStatus::Saved : SaveStatus::EarlierSaveFailed);
    QCOMPARE(disk(), expected);
}

// Killed after each operation on the disk in turn, a restore leaves the save
// as it was or as the backup, every earlier backup as it was, and the new
// backup complete or not there; nothing else but one temporary file.
void TestBackups::aKillAtAnyStepLosesNothing()
{
    // Has no end of its own: each round lets the restore get one operation further, until one
    // completes before the kill and breaks out.
    for (int kill = 1;; ++kill) {
        init();
        setUpRestore();
        m_files.faults.killAfter = kill;
        const restore::RestoreResult result = restoreFirst();
        Disk after = disk();
        // take removes the entry as it returns it. What has been accounted for leaves `after`, and
        // in the end only the earlier backups may remain.
        const QByteArray save = after.take(SaveName);
        QVERIFY2(save == m_before[SaveName] || save == m_before["Save01.Sav.ba1"],
                 qPrintable(QString::number(kill)));
        const bool backedUp = after.contains("Save01.Sav.ba4");
        if (backedUp)
            QCOMPARE(after.take("Save01.Sav.ba4"), m_before[SaveName]);
        // Fixes the order of the steps: the save may change only once its old image is complete
        // under its backup name.
        if (save != m_before[SaveName])
            QVERIFY(backedUp);
        int temporaries = 0;
        for (auto it = after.begin(); it != after.end();) {
            // A suffix of 14 characters: ".tmp" and ten more, as in Save01.Sav.tmp0123456789.
            if (it.key().startsWith("Save01.Sav.tmp") && it.key().size() == SaveName.size() + 14) {
                ++temporaries;
                // erase returns the entry after the one removed, so the loop must not advance
                // again in this branch.
                it = after.erase(it);
            } else {
                ++it;
            }
        }
        QVERIFY(temporaries <= 1);
        Disk untouched = m_before;
        untouched.remove(SaveName);
        // The earlier backups have to be there with their bytes unchanged, and nothing else may be
        // left over.
        QCOMPARE(after, untouched);
        if (result.status == RestoreStatus::Restored)
            break;
        QCOMPARE(result.status, RestoreStatus::SaveFailed);
        // Keeps a restore that never succeeds from looping for ever; it has to be done in fewer
        // than 20 operations.
        QVERIFY(kill < 20);
    }
}

// Runs without a GUI application, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestBackups)
void TestBackups::oneByteChangedAnywhereChangesTheFingerprint_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("changed"); // the offset of the byte changed
    // With words of eight bytes, 600003 is 75000 whole words and 3 bytes over, so the tail has to
    // be covered separately from the words.
    constexpr int size = 600003;      // no whole number of words
    QTest::newRow("the first byte") << size << 0;
    // Bytes 8 to 15 make up the second word, 16 to 23 the third and 24 to 31 the fourth. The rows
    // hit each at a different place within the word.
    QTest::newRow("a byte of the second word") << size << 9;
    QTest::newRow("a byte of the third word") << size << 18;
    QTest::newRow("a byte of the fourth word") << size << 31;
    QTest::newRow("a byte in the middle") << size << size / 2;
    // Offset 599999, the last one that falls within the whole words; 600000 to 600002 are the
    // tail.
    QTest::newRow("the last byte of the last whole words") << size << size - 4;
    QTest::newRow("a byte after the last whole words") << size << size - 2;
    QTest::newRow("the last byte") << size << size - 1;
    // No whole word at all: five bytes, the last of them changed, so the tail alone must make the
    // difference.
    QTest::newRow("a file shorter than a word") << 5 << 4;
}

void TestBackups::oneByteChangedAnywhereChangesTheFingerprint()
{
    QFETCH(int, size);
    QFETCH(int, changed);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // Filled by position rather than with zeros, so that the print is taken over varied bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = SaveImage::patternAt(int64_t(i));
    const uint64_t before = backups::fingerprint(bytes);
    // The same bytes must give the same print, or the difference checked below would prove
    // nothing.
    QCOMPARE(backups::fingerprint(bytes), before);
    // Flips a single bit, the smallest change there is, and one that always leaves the byte
    // different.
    bytes[std::size_t(changed)] ^= 0x01;
    QVERIFY2(backups::fingerprint(bytes) != before, "the print did not change");
}

#include "tst_backups.moc"
