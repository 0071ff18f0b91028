#include "savebuilder/savebuilder.h"
#include "savefile/savelayout.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "support/faultyfiles.h"
#include "support/testsaves.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace savelayout;
using savebuilder::Character;
using savebuilder::SaveImage;
using savewriter::SaveStatus;

Q_DECLARE_METATYPE(SaveImage)
Q_DECLARE_METATYPE(SaveStatus)
Q_DECLARE_METATYPE(Faults)

namespace {

constexpr int32_t B1 = savebuilder::TypicalFirstBlock;
constexpr int32_t EditedMoney = 987654;
constexpr int32_t EditedSand = 4321;

int32_t block(int k)
{
    return B1 + (k - 1) * CharacterStride;
}

// Character k as the test saves hold it.
Character loadedCharacter(int k)
{
    Character c;
    c.hp = 100 + k;
    c.mp = 20 + k;
    c.attr = {10 + k, 20 + k, 30 + k, 40 + k, 50 + k};
    c.level = 10 + k;
    c.points = k;
    c.sockets[0].soul[0] = 1400 + k;
    return c;
}

// Character k after editEverything(); the level is the saved one, as it is never written.
Character editedCharacter(int k)
{
    Character c = loadedCharacter(k);
    c.hp = 2000 + k;
    c.mp = 300 + k;
    c.attr = {100 * k + 1, 100 * k + 2, 100 * k + 3, 100 * k + 4, 100 * k + 5};
    c.points = 40 + k;
    for (int slot = 0; slot < EquipmentSlots; ++slot) {
        c.sockets[std::size_t(slot)].soul[std::size_t(slot)] = 1500 + 10 * k + slot;
        c.sockets[std::size_t(slot)].opened[std::size_t(slot)] = 1;
    }
    return c;
}

std::vector<Character> party(int count, Character (*character)(int) = loadedCharacter)
{
    std::vector<Character> characters;
    for (int k = 1; k <= count; ++k)
        characters.push_back(character(k));
    return characters;
}

std::vector<bagslot> entries(int count)
{
    std::vector<bagslot> list;
    for (int i = 0; i < count; ++i)
        list.push_back({1101 + i, 1 + i});
    return list;
}

bagslot addedEntry(int a)
{
    return {1401 + a, 2 + a};
}
int32_t editedCount(int i)
{
    return 50 + i;
}
int32_t editedFavor(int j)
{
    return 70 + j;
}

// The entries of the save after editEverything().
std::vector<bagslot> editedEntries(std::vector<bagslot> list, int added)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].num = editedCount(int(i));
    for (int a = 0; a < added; ++a)
        list.push_back(addedEntry(a));
    return list;
}

// Changes every value the writer writes, and the level, which it must not.
void editEverything(EditorState& state, int added = 0)
{
    for (int k = 1; k <= state.charcount; ++k) {
        const Character c = editedCharacter(k);
        charrec& character = state.chars[std::size_t(k)];
        character.hp = c.hp;
        character.mp = c.mp;
        std::copy(c.attr.begin(), c.attr.end(), character.attr.begin() + 1);
        character.points = c.points;
        character.level = 99;
        std::copy(c.sockets.begin(), c.sockets.end(), state.inlay[std::size_t(k)].begin() + 1);
    }
    state.money = EditedMoney;
    state.sand = EditedSand;
    for (int i = 0; i < state.bagcount; ++i)
        state.bag[std::size_t(i)].num = editedCount(i);
    for (int a = 0; a < added; ++a)
        state.bag[std::size_t(state.bagcount++)] = addedEntry(a);
    for (int j = 1; j <= AffectionRecordCount; ++j)
        state.favor[std::size_t(j)] = editedFavor(j);
}

// The four affection records from record n on, with the values the test saves
// hold, and an empty record that ends the list.
SaveImage& affections(SaveImage& image, int32_t m, int n)
{
    for (int j = 0; j < AffectionRecordCount; ++j)
        image.record(m, n + j, AffectionFirstId + j, 5 + j);
    return image.record(m, n + AffectionRecordCount, EmptyRecordId, 0);
}

// The item list as a save writes it: the entries, the edited affections, the count.
SaveImage& savedList(SaveImage& image, int32_t m, const std::vector<bagslot>& list)
{
    const int n = int(list.size());
    for (int i = 0; i < n; ++i)
        image.record(m, i, list[std::size_t(i)].id, list[std::size_t(i)].num);
    for (int j = 1; j <= AffectionRecordCount; ++j)
        image.record(m, n + j - 1, AffectionFirstId + j - 1, editedFavor(j));
    return image.putInt32(m + RecordCountOffset, n + AffectionRecordCount);
}

// Characters from firstBlock on and a marker with six entries and the affections.
SaveImage listedSave(int characters, int32_t firstBlock, int32_t m)
{
    SaveImage image;
    image.characters(firstBlock, party(characters)).marker(m).items(m, 0, entries(6));
    return affections(image, m, 6);
}

SaveImage completeSave()
{
    return listedSave(5, B1, savebuilder::typicalMarker(5));
}

} // namespace

class TestSaveWriter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void savedBytes_data();
    void savedBytes();
    void copiesMirrorTheFields();
    void nextBackupName_data();
    void nextBackupName();
    void backupHoldsThePreviousFile();
    void lockedByAnotherProgram_data();
    void lockedByAnotherProgram();
    void deletedFileIsNotCreated();
    void folderInTheBackupsPlace();
    void fileChangedSinceLoading_data();
    void fileChangedSinceLoading();
    void itemListMustFit_data();
    void itemListMustFit();
    void overflowingListIsLeftAlone();
    void injectedFaults_data();
    void injectedFaults();

private:
    QString write(const SaveImage& image);
    [[nodiscard]] bool load(const QString& path);
    savewriter::SaveResult save(bool backup = false);

    std::unique_ptr<QTemporaryDir> m_dir;
    FaultyFiles m_files;
    EditorState m_state;
};

void TestSaveWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_files.faults = {};
    m_files.calls = {};
    // What a five-character save left behind: a writer that goes past
    // charcount writes these into blocks it must not touch.
    m_state = EditorState{};
    for (int k = 1; k <= MostCharacters; ++k)
        m_state.chars[std::size_t(k)] = {7777, 777, block(k), {0, 7, 7, 7, 7, 7}, 7, 7};
}

QString TestSaveWriter::write(const SaveImage& image)
{
    return writeTestSave(*m_dir, image);
}

bool TestSaveWriter::load(const QString& path)
{
    m_state.savename = path;
    return saveloader::loadSave(fileaccess::nativeFileSystem(), path, m_state).status ==
           saveloader::LoadStatus::Loaded;
}

savewriter::SaveResult TestSaveWriter::save(bool backup)
{
    return savewriter::writeSave(m_files, m_state, backup);
}

void TestSaveWriter::savedBytes_data()
{
    QTest::addColumn<SaveImage>("before");
    QTest::addColumn<int>("added");
    QTest::addColumn<SaveImage>("after");

    const int32_t m5 = savebuilder::typicalMarker(5);
    SaveImage complete = completeSave();
    SaveImage after = complete;
    after.characters(B1, party(5, editedCharacter)).marker(m5, EditedMoney, EditedSand);
    savedList(after, m5, editedEntries(entries(6), 0));
    QTest::newRow("complete") << complete << 0 << after;

    const int32_t m3 = savebuilder::typicalMarker(3);
    SaveImage three;
    three.characters(B1, party(3)).character(block(5), loadedCharacter(5)); // block 4 has HP 0
    three.marker(m3).items(m3, 0, entries(2));
    affections(three, m3, 2);
    after = three;
    after.characters(B1, party(3, editedCharacter)).marker(m3, EditedMoney, EditedSand);
    savedList(after, m3, editedEntries(entries(2), 0));
    QTest::newRow("three characters") << three << 0 << after;

    SaveImage noMarker;
    noMarker.characters(B1, party(5));
    after = noMarker;
    after.characters(B1, party(5, editedCharacter));
    QTest::newRow("no marker") << noMarker << 0 << after;

    const int32_t m2 = savebuilder::typicalMarker(2);
    SaveImage noEntry;
    noEntry.characters(B1, party(2)).marker(m2);
    affections(noEntry, m2, 0);
    after = noEntry;
    after.characters(B1, party(2, editedCharacter)).marker(m2, EditedMoney, EditedSand);
    QTest::newRow("marker without ordinary entry") << noEntry << 0 << after;

    const int32_t m1 = savebuilder::typicalMarker(1);
    SaveImage affectionsFirst;
    affectionsFirst.characters(B1, party(1)).marker(m1);
    affections(affectionsFirst, m1, 0).items(m1, 4, entries(5));
    after = affectionsFirst;
    after.characters(B1, party(1, editedCharacter)).marker(m1, EditedMoney, EditedSand);
    savedList(after, m1, editedEntries(entries(5), 0));
    QTest::newRow("affections before the entries") << affectionsFirst << 0 << after;

    SaveImage grown;
    grown.characters(B1, party(2)).marker(m2).items(m2, 0, entries(10));
    affections(grown, m2, 10);
    grown.record(m2, 16, 1234, 9); // past the end of the list: never read, never written
    after = grown;
    after.characters(B1, party(2, editedCharacter)).marker(m2, EditedMoney, EditedSand);
    savedList(after, m2, editedEntries(entries(10), 2));
    QTest::newRow("ten entries, two added") << grown << 2 << after;
}

void TestSaveWriter::savedBytes()
{
    QFETCH(SaveImage, before);
    QFETCH(int, added);
    QFETCH(SaveImage, after);
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state, added);

    const auto result = save();
    QCOMPARE(result.status, SaveStatus::Saved);
    QVERIFY(result.backupName.isEmpty());
    {
        const QByteArray a = fileBytes(path);
        for (int i = 0; i < a.size(); ++i)
            if (a[i] != after.bytes()[i]) {
                qWarning("diff at %d, state bagpos %d moneypos %d charcount %d", i, m_state.bagpos,
                         m_state.moneypos, m_state.charcount);
                break;
            }
    }
    QCOMPARE(fileBytes(path), after.bytes());
    // Checked and written through one exclusive opening.
    QCOMPARE(m_files.calls.exclusiveOpens, 1);
    QCOMPARE(m_files.calls.closes, 1);
    QCOMPARE(m_files.calls.sharedOpens, 0);
}

void TestSaveWriter::copiesMirrorTheFields()
{
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    QCOMPARE(save().status, SaveStatus::Saved);

    const QByteArray saved = fileBytes(path);
    const QByteArray& original = before.bytes();
    const auto unchanged = [&](int64_t offset) {
        return saved.mid(offset, 4) == original.mid(offset, 4);
    };
    for (int k = 1; k <= MostCharacters; ++k) {
        const int32_t b = block(k);
        QCOMPARE(saved.mid(b + HpCopyOffset, 4), saved.mid(b + HpOffset, 4));
        QCOMPARE(saved.mid(b + MpCopyOffset, 4), saved.mid(b + MpOffset, 4));
        QCOMPARE(saved.mid(b + AttrCopyOffset, 4 * AttributeCount),
                 saved.mid(b + AttrOffset, 4 * AttributeCount));
        QVERIFY(unchanged(b + MpOffset + 4));
        QVERIFY(unchanged(b + MpCopyOffset + 4));
        QVERIFY(unchanged(b + AttrOffset + 4 * AttributeCount));
        QVERIFY(unchanged(b + LevelOffset));
    }
}

void TestSaveWriter::nextBackupName_data()
{
    QTest::addColumn<QList<int>>("files");
    QTest::addColumn<QList<int>>("folders");
    QTest::addColumn<int>("expected");
    QTest::newRow("none yet") << QList<int>{} << QList<int>{} << 1;
    QTest::newRow("a gap is filled") << QList<int>{1, 3} << QList<int>{} << 2;
    QTest::newRow("after the last") << QList<int>{1, 2} << QList<int>{} << 3;
    QTest::newRow("a folder does not count") << QList<int>{} << QList<int>{1} << 1;
}

void TestSaveWriter::nextBackupName()
{
    QFETCH(QList<int>, files);
    QFETCH(QList<int>, folders);
    QFETCH(int, expected);
    const QString savename = write(SaveImage());
    const auto backup = [&](int n) {
        return savename + QStringLiteral(".ba") + QString::number(n);
    };
    for (int n : files)
        QVERIFY(SaveImage(1).writeTo(backup(n)));
    for (int n : folders)
        QVERIFY(QDir().mkdir(backup(n)));
    QCOMPARE(savewriter::nextBackupName(m_files, savename), backup(expected));
}

void TestSaveWriter::backupHoldsThePreviousFile()
{
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    auto result = save(true);
    QCOMPARE(result.status, SaveStatus::Saved);
    QCOMPARE(result.backupName, path + QStringLiteral(".ba1"));
    QCOMPARE(fileBytes(result.backupName), before.bytes());

    const QByteArray firstSave = fileBytes(path);
    m_state.money = 1;
    result = save(true);
    QCOMPARE(result.status, SaveStatus::Saved);
    QCOMPARE(result.backupName, path + QStringLiteral(".ba2"));
    QCOMPARE(fileBytes(result.backupName), firstSave);
    QVERIFY(fileBytes(path) != firstSave);
}

void TestSaveWriter::lockedByAnotherProgram_data()
{
    QTest::addColumn<bool>("backup");
    QTest::newRow("without backup") << false;
    QTest::newRow("with backup") << true;
}

void TestSaveWriter::lockedByAnotherProgram()
{
#ifndef Q_OS_LINUX
    QSKIP("the lock is taken by util-linux flock");
#endif
    QFETCH(bool, backup);
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);

    // The lock is held until the shell under flock reads the end of its input.
    QProcess locker;
    locker.start(QStringLiteral("flock"), {QStringLiteral("-x"), path, QStringLiteral("-c"),
                                           QStringLiteral("echo locked; read line")});
    QVERIFY(locker.waitForStarted());
    QVERIFY(locker.waitForReadyRead(10000));
    QCOMPARE(locker.readAllStandardOutput().trimmed(), QByteArray("locked"));
    const auto result = save(backup);
    locker.closeWriteChannel();
    if (!locker.waitForFinished(10000))
        locker.kill();

    QCOMPARE(result.status, SaveStatus::OpenFailed);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(fileBytes(path), before.bytes());
    QCOMPARE(result.backupName.isEmpty(), !backup);
    if (backup)
        QCOMPARE(fileBytes(result.backupName), before.bytes());
}

void TestSaveWriter::deletedFileIsNotCreated()
{
    const QString path = write(completeSave());
    QVERIFY(load(path));
    QVERIFY(QFile::remove(path));
    const auto result = save();
    QCOMPARE(result.status, SaveStatus::OpenFailed);
    QVERIFY(!result.reason.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestSaveWriter::folderInTheBackupsPlace()
{
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    const QString backup = path + QStringLiteral(".ba1");
    QVERIFY(QDir().mkdir(backup));
    const auto result = save(true);
    QCOMPARE(result.status, SaveStatus::BackupFailed);
    QCOMPARE(result.backupName, backup);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(fileBytes(path), before.bytes());
    QCOMPARE(m_files.calls.exclusiveOpens, 0);
}

void TestSaveWriter::fileChangedSinceLoading_data()
{
    QTest::addColumn<SaveImage>("rewritten");
    const int32_t m = savebuilder::typicalMarker(5);
    SaveImage magic = listedSave(4, B1, m);
    magic.putBytes(0, "X");
    QTest::newRow("different magic") << magic;
    QTest::newRow("characters moved") << listedSave(4, B1 + ScanStep, m);
    QTest::newRow("a character fewer") << listedSave(3, B1, m);
    QTest::newRow("a character more") << listedSave(5, B1, m);
    QTest::newRow("marker moved") << listedSave(4, B1, m + 8);
    SaveImage shorter(SmallestSaveSize - 1);
    shorter.putBytes(0, listedSave(4, B1, m).bytes());
    QTest::newRow("shorter than a save") << shorter;
}

void TestSaveWriter::fileChangedSinceLoading()
{
    QFETCH(SaveImage, rewritten);
    // Four characters, so that one fewer and one more both differ from what was loaded.
    const QString path = write(listedSave(4, B1, savebuilder::typicalMarker(5)));
    QVERIFY(load(path));
    QCOMPARE(m_state.charcount, 4);
    editEverything(m_state);
    write(rewritten);
    QCOMPARE(save().status, SaveStatus::FileChanged);
    QCOMPARE(fileBytes(path), rewritten.bytes());
}

void TestSaveWriter::itemListMustFit_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<SaveStatus>("status");
    // Two entries and the four affection records leave room for one more
    // record, whose id and count are the last bytes of the file.
    QTest::newRow("the last record ends the file") << 1 << SaveStatus::Saved;
    QTest::newRow("one record past the end") << 2 << SaveStatus::ListDoesNotFit;
}

void TestSaveWriter::itemListMustFit()
{
    QFETCH(int, added);
    QFETCH(SaveStatus, status);
    SaveImage before(SmallestSaveSize);
    const int32_t m =
        int32_t(SmallestSaveSize) - FirstRecordOffset - 6 * RecordSize - RecordHeadSize;
    before.characters(B1, party(1)).marker(m).items(m, 0, entries(2));
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state, added);

    QCOMPARE(save().status, status);
    SaveImage after = before;
    if (status == SaveStatus::Saved) {
        after.characters(B1, party(1, editedCharacter)).marker(m, EditedMoney, EditedSand);
        savedList(after, m, editedEntries(entries(2), added));
    }
    QCOMPARE(fileBytes(path), after.bytes());
}

void TestSaveWriter::overflowingListIsLeftAlone()
{
    const int32_t m = savebuilder::typicalMarker(1);
    SaveImage before;
    before.characters(B1, party(1)).marker(m).items(m, 0, entries(BagCapacity + 5));
    const QString path = write(before);
    QVERIFY(load(path));
    QVERIFY(m_state.bagoverflow);
    editEverything(m_state);

    QCOMPARE(save().status, SaveStatus::Saved);
    SaveImage after = before;
    after.characters(B1, party(1, editedCharacter)).marker(m, EditedMoney, EditedSand);
    QCOMPARE(fileBytes(path), after.bytes());
}

void TestSaveWriter::injectedFaults_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<SaveStatus>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("unchanged");

    Faults read;
    read.readReason = "Input/output error";
    QTest::newRow("a read fails") << read << false << SaveStatus::OpenFailed << "Input/output error"
                                  << true;
    Faults first;
    first.failingWrite = 1;
    QTest::newRow("first write fails")
        << first << false << SaveStatus::WriteFailed << "Input/output error" << true;
    Faults later;
    later.failingWrite = 5;
    QTest::newRow("a later write fails")
        << later << false << SaveStatus::WriteFailed << "Input/output error" << false;
    Faults full;
    full.failingWrite = 3;
    full.partialWrite = true;
    full.writeReason = "No space left on device";
    QTest::newRow("disk full midway")
        << full << false << SaveStatus::WriteFailed << "No space left on device" << false;
    Faults flush;
    flush.flushReason = "Remote I/O error";
    QTest::newRow("flush fails") << flush << false << SaveStatus::WriteFailed << "Remote I/O error"
                                 << false;
    Faults close;
    close.closeReason = "Stale file handle";
    QTest::newRow("close fails") << close << false << SaveStatus::WriteFailed << "Stale file handle"
                                 << false;
    Faults copy;
    copy.copyReason = "No space left on device";
    QTest::newRow("no room for the backup")
        << copy << true << SaveStatus::BackupFailed << "No space left on device" << true;
}

void TestSaveWriter::injectedFaults()
{
    QFETCH(Faults, faults);
    QFETCH(bool, backup);
    QFETCH(SaveStatus, status);
    QFETCH(QString, reason);
    QFETCH(bool, unchanged);
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    m_files.faults = faults;

    const auto result = save(backup);
    QCOMPARE(result.status, status);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.backupName.isEmpty(), !backup);
    QCOMPARE(fileBytes(path) == before.bytes(), unchanged);
    if (faults.failingWrite > 0)
        QCOMPARE(m_files.calls.writes, faults.failingWrite);      // nothing written after a failure
    QCOMPARE(m_files.calls.closes, m_files.calls.exclusiveOpens); // never left open
}

QTEST_GUILESS_MAIN(TestSaveWriter)
#include "tst_savewriter.moc"
