// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"
#include "savefile/backups.h"
#include "savefile/qtpaths.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "saveformat/savelayout.h"
#include "support/faultyfiles.h"
#include "support/filesizelimit.h"
#include "support/heldlock.h"
#include "support/systemcallfaults.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"
#include "ui/files/reports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace savelayout;
using savebuilder::Character;
using savebuilder::SaveImage;
using savewriter::SaveStatus;

Q_DECLARE_METATYPE(SaveImage)
Q_DECLARE_METATYPE(SaveStatus)
Q_DECLARE_METATYPE(Faults)
#ifndef Q_OS_WIN
Q_DECLARE_METATYPE(std::vector<CallFault>)
#endif

namespace {

// A save made without a backup, and one made with it.
void addBackupRows()
{
    QTest::addColumn<bool>("backup");
    QTest::newRow("without backup") << false;
    QTest::newRow("with backup") << true;
}

constexpr int32_t EditedMoney = 987654;
constexpr int32_t EditedSand = 4321;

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

// Changes every value the writer writes back.
void editEverything(SaveDocument& state, int added = 0)
{
    for (int k = 1; k <= state.charcount; ++k) {
        const Character c = editedCharacter(k);
        charrec& character = state.chars[std::size_t(k)];
        character.hp = c.hp;
        character.mp = c.mp;
        std::copy(c.attr.begin(), c.attr.end(), character.attr.begin() + 1);
        character.points = c.points;
        std::copy(c.sockets.begin(), c.sockets.end(), state.inlay[std::size_t(k)].begin() + 1);
    }
    state.money = EditedMoney;
    state.sand = EditedSand;
    // The window edits neither the inventory nor the affections of a save
    // whose item list is left as it is.
    if (!savewriter::writesItemList(state))
        return;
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
    // The record after the written ones is made empty, so that the list ends there.
    const int64_t end = recordOffset(m + FirstRecordOffset, n + AffectionRecordCount);
    if (end + RecordHeadSize <= image.size() && image.int32At(end) != EmptyRecordId)
        image.putInt32(end, EmptyRecordId);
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
    void readsBackWhatWasSaved_data();
    void readsBackWhatWasSaved();
    void copiesMirrorTheFields();
    void nextBackupName_data();
    void nextBackupName();
    void nextBackupNameFromTheListing_data();
    void nextBackupNameFromTheListing();
    void backupHoldsThePreviousFile();
    void namesInTheBackupsWay_data();
    void namesInTheBackupsWay();
    void killedAfterEveryOperation_data();
    void killedAfterEveryOperation();
    void replacesWithTheSavesOwnerAndMode_data();
    void replacesWithTheSavesOwnerAndMode();
    void symlinkedSaveKeepsItsLink();
    void renamesAfterLettingGoWhereItMust();
    void fallsBackToWritesInPlace_data();
    void fallsBackToWritesInPlace();
    void lockedByAnotherProgram_data();
    void lockedByAnotherProgram();
    void deletedFileIsNotCreated_data();
    void deletedFileIsNotCreated();
    void fileChangedSinceLoading_data();
    void fileChangedSinceLoading();
    void itemListMustFit_data();
    void itemListMustFit();
    void overflowingListIsLeftAlone();
    void refusedWhatWouldNotReadBack_data();
    void refusedWhatWouldNotReadBack();
    void injectedFaults_data();
    void injectedFaults();
    void longNames_data();
    void longNames();
    void anotherProgramsSaveIsKept_data();
    void anotherProgramsSaveIsKept();
    void anotherProgramsWriteInPlaceIsKept_data();
    void anotherProgramsWriteInPlaceIsKept();
    void anotherProgramsWriteBeyondTheFirstMegabyteIsKept();
    void reportsWhatIsOnTheDisk_data();
    void reportsWhatIsOnTheDisk();
    void systemCallFaults_data();
    void systemCallFaults();

private:
    QString write(const SaveImage& image);
    [[nodiscard]] bool load(const QString& path);
    savewriter::SaveResult save(bool backup = false);
    // The names in the save's folder other than the save's.
    QStringList otherNames() const;
    QByteArray keptImage() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    FaultyFiles m_files;
    SaveDocument m_state;
};

void TestSaveWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_files.faults = {};
    m_files.calls = {};
    // What a five-character save left behind: a writer that goes past
    // charcount writes these into blocks it must not touch.
    m_state = SaveDocument{};
    for (int k = 1; k <= MostCharacters; ++k)
        m_state.chars[std::size_t(k)] = {7777, 777, characterBlock(k), {0, 7, 7, 7, 7, 7}, 7, 7};
}

QString TestSaveWriter::write(const SaveImage& image)
{
    return writeTestSave(*m_dir, image);
}

bool TestSaveWriter::load(const QString& path)
{
    m_state.savename = path;
    saveloader::LoadResult result =
        saveloader::loadSave(fileaccess::nativeFileSystem(), path, std::move(m_state));
    m_state = std::move(result.document);
    return result.status == saveloader::LoadStatus::Loaded;
}

savewriter::SaveResult TestSaveWriter::save(bool backup)
{
    savewriter::SaveResult result =
        savewriter::writeSave(m_files, m_state, m_state.savename, backup);
    savewriter::SaveResult kept = result;
    savewriter::keepWhatWasWritten(m_state, kept);
    return result;
}

QStringList TestSaveWriter::otherNames() const
{
    QStringList names =
        QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    names.removeAll(QStringLiteral("Save01.Sav"));
    return names;
}

QByteArray TestSaveWriter::keptImage() const
{
    return QByteArray(reinterpret_cast<const char*>(m_state.saveimage.data()),
                      qsizetype(m_state.saveimage.size()));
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
    three.characters(B1, party(3))
        .character(characterBlock(5), loadedCharacter(5)); // block 4 has HP 0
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

    SaveImage threeAffections;
    threeAffections.characters(B1, party(1)).marker(m1).items(m1, 0, entries(3));
    for (int j = 0; j < 3; ++j)
        threeAffections.record(m1, 3 + j, AffectionFirstId + j, 5 + j);
    threeAffections.record(m1, 6, EmptyRecordId, 0).record(m1, 7, 1234, 9);
    after = threeAffections;
    after.characters(B1, party(1, editedCharacter)).marker(m1, EditedMoney, EditedSand);
    savedList(after, m1, editedEntries(entries(3), 0));
    QTest::newRow("three affection records, an old record behind") << threeAffections << 0 << after;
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
    // The level is shown but never written: an image with another level in
    // the document keeps the file's.
    SaveDocument otherLevel = m_state;
    otherLevel.chars[2].level = 99;
    otherLevel.saveimage.assign(original.begin(), original.end());
    QVERIFY(!savewriter::savedImage(otherLevel));
    for (int k = 1; k <= MostCharacters; ++k) {
        const int32_t b = characterBlock(k);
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

// Makes something of the given form under the name: "file", "folder",
// "fifo", "symlink" (to the save) or "dangling" (a symlink to nowhere).
bool makeNameTaken(const QString& form, const QString& name, const QString& save)
{
    if (form == "file")
        return SaveImage(1).writeTo(name);
    if (form == "folder")
        return QDir().mkdir(name);
    if (form == "fifo")
        return QProcess::execute(QStringLiteral("mkfifo"), {name}) == 0;
    if (form == "symlink")
        return QFile::link(save, name);
    if (form == "dangling")
        return QFile::link(save + QStringLiteral(".nowhere"), name);
    return false;
}

void TestSaveWriter::nextBackupName_data()
{
    QTest::addColumn<QList<int>>("files");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("expected");
    QTest::newRow("none yet") << QList<int>{} << "file" << 1;
    QTest::newRow("a gap is filled") << QList<int>{1, 3} << "file" << 2;
    QTest::newRow("after the last") << QList<int>{1, 2} << "file" << 3;
    QTest::newRow("a folder counts") << QList<int>{1} << "folder" << 2;
    QTest::newRow("a FIFO counts") << QList<int>{1} << "fifo" << 2;
    QTest::newRow("a dangling symlink counts") << QList<int>{1, 2} << "dangling" << 3;
}

void TestSaveWriter::nextBackupName()
{
    QFETCH(QList<int>, files);
    QFETCH(QString, form);
    QFETCH(int, expected);
#ifdef Q_OS_WIN
    if (form == "fifo")
        QSKIP("Windows has no FIFOs");
#endif
    const QString savename = write(SaveImage());
    for (int n : files)
        QVERIFY(makeNameTaken(form, backups::backupNameFor(savename, n), savename));
    const savewriter::BackupName next = savewriter::nextBackupName(m_files, savename);
    QCOMPARE(fileaccess::reasonText(next.status), QString());
    QCOMPARE(next.name, backups::backupNameFor(savename, expected));
}

void TestSaveWriter::nextBackupNameFromTheListing_data()
{
    QTest::addColumn<QList<int>>("files");
    QTest::addColumn<QList<int>>("unlisted"); // taken, but left out of the folder's listing
    QTest::addColumn<bool>("listFails");
    QTest::addColumn<int>("expected");
    QTest::newRow("the first before the listed") << QList<int>{2, 3} << QList<int>{} << false << 1;
    QTest::newRow("a gap among many") << QList<int>{1, 2, 3, 5, 6} << QList<int>{} << false << 4;
    QTest::newRow("a name the listing leaves out")
        << QList<int>{1, 2, 3} << QList<int>{3} << false << 4;
    QTest::newRow("names the listing leaves out, after a gap")
        << QList<int>{1, 3, 4} << QList<int>{3, 4} << false << 2;
    QTest::newRow("no listing: each name is looked up")
        << QList<int>{1, 2, 4} << QList<int>{} << true << 3;
}

void TestSaveWriter::nextBackupNameFromTheListing()
{
    QFETCH(QList<int>, files);
    QFETCH(QList<int>, unlisted);
    QFETCH(bool, listFails);
    QFETCH(int, expected);
    const QString savename = write(SaveImage());
    for (int n : files)
        QVERIFY(
            makeNameTaken(QStringLiteral("file"), backups::backupNameFor(savename, n), savename));
    for (int n : unlisted)
        m_files.faults.unlisted.push_back(
            QFileInfo(backups::backupNameFor(savename, n)).fileName().toStdString());
    if (listFails)
        m_files.faults.listReason = "Permission denied";
    const savewriter::BackupName next = savewriter::nextBackupName(m_files, savename);
    QCOMPARE(fileaccess::reasonText(next.status), QString());
    QCOMPARE(next.name, backups::backupNameFor(savename, expected));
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

// The complete save after editEverything(), as the writer must leave it.
SaveImage completeSaveEdited()
{
    const int32_t m5 = savebuilder::typicalMarker(5);
    SaveImage after = completeSave();
    after.characters(B1, party(5, editedCharacter)).marker(m5, EditedMoney, EditedSand);
    return savedList(after, m5, editedEntries(entries(6), 0));
}

bool isTemporaryName(const QString& name)
{
    static const QRegularExpression temporary(QStringLiteral("^Save01\\.Sav\\.tmp[0-9a-f]{10}$"));
    return temporary.match(name).hasMatch();
}

bool isBackupName(const QString& name)
{
    static const QRegularExpression backup(QStringLiteral("^Save01\\.Sav\\.ba[1-9][0-9]*$"));
    return backup.match(name).hasMatch();
}

void TestSaveWriter::readsBackWhatWasSaved_data()
{
    QTest::addColumn<SaveImage>("before");
    const int32_t m = savebuilder::typicalMarker(1);
    SaveImage threeAffections;
    threeAffections.characters(B1, party(1)).marker(m).items(m, 0, entries(3));
    for (int j = 0; j < 3; ++j)
        threeAffections.record(m, 3 + j, AffectionFirstId + j, 5 + j);
    threeAffections.record(m, 6, EmptyRecordId, 0).record(m, 7, 1234, 9);
    QTest::newRow("three affection records") << threeAffections;
    SaveImage emptyFirst;
    emptyFirst.characters(B1, party(1)).marker(m).record(m, 0, EmptyRecordId, 0);
    emptyFirst.record(m, 1, EmptyRecordId, 0).items(m, 2, entries(3));
    affections(emptyFirst, m, 5);
    QTest::newRow("empty records before the first entry") << emptyFirst;
    SaveImage full;
    full.characters(B1, party(1)).marker(m).items(m, 0, entries(BagCapacity));
    affections(full, m, BagCapacity);
    QTest::newRow("as many entries as the bag holds") << full;
}

// What a save wrote is what the next open reads: the entries and the
// affections, no more and no fewer.
void TestSaveWriter::readsBackWhatWasSaved()
{
    QFETCH(SaveImage, before);
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    QCOMPARE(save().status, SaveStatus::Saved);
    const SaveDocument saved = m_state;
    QVERIFY(load(path));
    QVERIFY(!m_state.bagoverflow);
    QCOMPARE(m_state.bagcount, saved.bagcount);
    QCOMPARE(m_state.bag, saved.bag);
    QCOMPARE(m_state.favor, saved.favor);
    QCOMPARE(m_state.saveimage, saved.saveimage);
}

void TestSaveWriter::namesInTheBackupsWay_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a dangling symlink") << "dangling";
    QTest::newRow("a symlink to the save") << "symlink";
}

// The thing in the way stays as it is, nothing is written through it, and
// the backup takes the next number.
void TestSaveWriter::namesInTheBackupsWay()
{
    QFETCH(QString, form);
#ifdef Q_OS_WIN
    if (form == "fifo")
        QSKIP("Windows has no FIFOs");
#endif
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    const QString inTheWay = backups::backupNameFor(path, 1);
    QVERIFY(makeNameTaken(form, inTheWay, path));
    const QFileInfo wayBefore(inTheWay);

    const auto result = save(true);
    QCOMPARE(result.status, SaveStatus::Saved);
    QCOMPARE(result.backupName, backups::backupNameFor(path, 2));
    QCOMPARE(fileBytes(result.backupName), before.bytes());
    QCOMPARE(fileBytes(path), completeSaveEdited().bytes());
    const QFileInfo wayAfter(inTheWay);
    QCOMPARE(wayAfter.isSymLink(), wayBefore.isSymLink());
    QCOMPARE(wayAfter.isDir(), wayBefore.isDir());
    QCOMPARE(wayAfter.symLinkTarget(), wayBefore.symLinkTarget());
    QVERIFY(!QFile::exists(path + QStringLiteral(".nowhere")));
    QCOMPARE(otherNames(), QStringList({QFileInfo(inTheWay).fileName(),
                                        QFileInfo(result.backupName).fileName()}));
}

void TestSaveWriter::killedAfterEveryOperation_data()
{
    addBackupRows();
}

// Killed after operation k, for every k of a save: the save is wholly the old
// or wholly the new image, every backup is a complete copy, and nothing left
// behind bears the name of a save or a backup.
void TestSaveWriter::killedAfterEveryOperation()
{
    QFETCH(bool, backup);
    const SaveImage before = completeSave();
    const SaveImage after = completeSaveEdited();
    bool sawOld = false;
    bool sawNew = false;
    for (int k = 1;; ++k) {
        init();
        const QString path = write(before);
        QVERIFY(load(path));
        editEverything(m_state);
        m_files.faults.killAfter = k;
        const auto result = save(backup);
        const bool survived = m_files.calls.operations < k;

        const QByteArray saved = fileBytes(path);
        QVERIFY2(saved == before.bytes() || saved == after.bytes(), qPrintable(QString::number(k)));
        sawOld = sawOld || saved == before.bytes();
        sawNew = sawNew || saved == after.bytes();
        for (const QString& name : otherNames()) {
            QVERIFY2(!name.endsWith(QStringLiteral(".Sav"), Qt::CaseInsensitive), qPrintable(name));
            if (isBackupName(name))
                QCOMPARE(fileBytes(m_dir->filePath(name)), before.bytes());
        }
        if (survived) {
            QCOMPARE(result.status, SaveStatus::Saved);
            QVERIFY(!result.inPlace);
            QCOMPARE(saved, after.bytes());
            QCOMPARE(otherNames(),
                     backup ? QStringList{QStringLiteral("Save01.Sav.ba1")} : QStringList{});
            break;
        }
        // Killed after the last operation, the save was done.
        QVERIFY(result.status != SaveStatus::Saved || saved == after.bytes());
    }
    QVERIFY(sawOld);
    QVERIFY(sawNew);
}

void TestSaveWriter::replacesWithTheSavesOwnerAndMode_data()
{
    QTest::addColumn<QFileDevice::Permissions>("mode");
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QTest::newRow("0640") << (owner | QFileDevice::ReadGroup);
    QTest::newRow("0600") << QFileDevice::Permissions(owner);
    QTest::newRow("0606") << (owner | QFileDevice::ReadOther | QFileDevice::WriteOther);
}

// The backup keeps them as well, rather than taking what the umask leaves.
void TestSaveWriter::replacesWithTheSavesOwnerAndMode()
{
    QFETCH(QFileDevice::Permissions, mode);
    const QString path = write(completeSave());
    QVERIFY(QFile::setPermissions(path, mode));
    // Only root may give a file away; others keep their own ids.
    const bool givenAway =
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("1234:2345"), path}) == 0;
    const QFileInfo original(path);
    QVERIFY(load(path));
    editEverything(m_state);

    const auto result = save(true);
    QCOMPARE(result.status, SaveStatus::Saved);
    QVERIFY(!result.inPlace);
    QCOMPARE(fileBytes(path), completeSaveEdited().bytes());
    const QFileInfo replaced(path);
    QCOMPARE(replaced.permissions(), original.permissions());
    QCOMPARE(replaced.ownerId(), original.ownerId());
    QCOMPARE(replaced.groupId(), original.groupId());
    if (givenAway)
        QCOMPARE(replaced.ownerId(), 1234u);
    QCOMPARE(otherNames(), QStringList{QStringLiteral("Save01.Sav.ba1")});
    const QFileInfo backup(result.backupName);
    QCOMPARE(fileBytes(result.backupName), completeSave().bytes());
    QCOMPARE(backup.permissions(), original.permissions());
    QCOMPARE(backup.ownerId(), original.ownerId());
    QCOMPARE(backup.groupId(), original.groupId());
}

// The target is replaced; the link stays, and the backup is named after the
// link, beside it.
void TestSaveWriter::symlinkedSaveKeepsItsLink()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shell shortcut on Windows, not a symbolic link");
#endif
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("games")));
    const QString target = writeTestSave(*m_dir, completeSave(), QStringLiteral("games/Real.Sav"));
    const QString path = m_dir->filePath(QStringLiteral("Save01.Sav"));
    QVERIFY(QFile::link(QStringLiteral("games/Real.Sav"), path));
    QVERIFY(load(path));
    editEverything(m_state);

    const auto result = save(true);
    QCOMPARE(result.status, SaveStatus::Saved);
    QVERIFY(!result.inPlace);
    QCOMPARE(result.backupName, backups::backupNameFor(path, 1));
    QCOMPARE(fileBytes(result.backupName), completeSave().bytes());
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QFileInfo(path).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(fileBytes(target), completeSaveEdited().bytes());
    QCOMPARE(otherNames(),
             QStringList({QStringLiteral("games"), QStringLiteral("Save01.Sav.ba1")}));
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("games"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Real.Sav")});
}

// Where the system renames over no open file, the writer closes the save
// for the rename and still replaces it whole.
void TestSaveWriter::renamesAfterLettingGoWhereItMust()
{
    const QString path = write(completeSave());
    QVERIFY(load(path));
    editEverything(m_state);
    m_files.faults.renameOverOpenRefused = true;
    const auto result = save(true);
    QCOMPARE(result.status, SaveStatus::Saved);
    QVERIFY(!result.inPlace);
    QCOMPARE(fileBytes(path), completeSaveEdited().bytes());
    QCOMPARE(m_files.calls.closes, 1);
    QCOMPARE(otherNames(), QStringList{QStringLiteral("Save01.Sav.ba1")});
}

void TestSaveWriter::fallsBackToWritesInPlace_data()
{
    QTest::addColumn<QString>("reason");
    QTest::newRow("another hard link") << "hard link";
    QTest::newRow("no new file can stand in") << "injected";
#ifndef Q_OS_WIN // QFile::link makes shell shortcuts there
    // Only the one link a name is has its target replaced.
    QTest::newRow("a link to a link to the save") << "two symlinks";
#endif
}

void TestSaveWriter::fallsBackToWritesInPlace()
{
    QFETCH(QString, reason);
    const QString path = write(completeSave());
    const QString other = m_dir->filePath(QStringLiteral("Other.Sav"));
    if (reason == "hard link") {
        std::error_code error;
        std::filesystem::create_hard_link(fileaccess::toPath(path), fileaccess::toPath(other),
                                          error);
        QVERIFY2(!error, error.message().c_str());
    } else if (reason == "two symlinks") {
        QVERIFY(QFile::rename(path, m_dir->filePath(QStringLiteral("Real.Sav"))));
        QVERIFY(
            QFile::link(QStringLiteral("Real.Sav"), m_dir->filePath(QStringLiteral("Link.Sav"))));
        QVERIFY(QFile::link(QStringLiteral("Link.Sav"), path));
    } else
        m_files.faults.cannotReplace = true;
    QVERIFY(load(path));
    editEverything(m_state);

    const auto result = save(true);
    QCOMPARE(result.status, SaveStatus::Saved);
    QVERIFY(result.inPlace);
    QCOMPARE(fileBytes(path), completeSaveEdited().bytes());
    QCOMPARE(fileBytes(result.backupName), completeSave().bytes());
    if (reason == "hard link")
        QCOMPARE(fileBytes(other), completeSaveEdited().bytes()); // still the same file
    if (reason == "two symlinks") {
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("Link.Sav"))).isSymLink());
        QCOMPARE(otherNames(), QStringList({QStringLiteral("Link.Sav"), QStringLiteral("Real.Sav"),
                                            QStringLiteral("Save01.Sav.ba1")}));
    }
}

void TestSaveWriter::lockedByAnotherProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("backup");
    // A shared lock keeps the writer out as well as an exclusive one.
    for (bool backup : {false, true}) {
        const char* with = backup ? ", backup asked" : "";
        QTest::addRow("flock%s", with) << "flock" << flockArguments("-x", "%1") << backup;
        QTest::addRow("shared flock%s", with) << "flock" << flockArguments("-s", "%1") << backup;
#ifdef QORVANE_LOCKHOLDER_PATH
        QTest::addRow("POSIX record lock%s", with)
            << QORVANE_LOCKHOLDER_PATH << QStringList{QStringLiteral("%1")} << backup;
        QTest::addRow("POSIX read lock%s", with)
            << QORVANE_LOCKHOLDER_PATH << QStringList{QStringLiteral("%1"), QStringLiteral("read")}
            << backup;
#endif
    }
}

// The lock is held until the locking program reads the end of its input. A
// refused save leaves no backup.
void TestSaveWriter::lockedByAnotherProgram()
{
#ifndef Q_OS_LINUX
    QSKIP("the locks are taken by util-linux flock and a Linux helper");
#endif
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, backup);
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);

    for (QString& argument : arguments) {
        if (argument == QStringLiteral("%1"))
            argument = path;
    }
    savewriter::SaveResult result;
    {
        HeldLock lock(program, arguments);
        QVERIFY(lock.held());
        result = save(backup);
    }

    QCOMPARE(result.status, SaveStatus::OpenFailed);
    QCOMPARE(result.reason, QStringLiteral("另一个程序正在使用此文件"));
    QCOMPARE(fileBytes(path), before.bytes());
    QVERIFY(result.backupName.isEmpty());
    QCOMPARE(otherNames(), QStringList{});
}

void TestSaveWriter::deletedFileIsNotCreated_data()
{
    addBackupRows();
}

// The save is blamed, not the backup, and no backup is made.
void TestSaveWriter::deletedFileIsNotCreated()
{
    QFETCH(bool, backup);
    const QString path = write(completeSave());
    QVERIFY(load(path));
    QVERIFY(QFile::remove(path));
    const auto result = save(backup);
    QCOMPARE(result.status, SaveStatus::OpenFailed);
    QCOMPARE(result.reason, missingFileReason());
    QVERIFY(!QFile::exists(path));
    QVERIFY(result.backupName.isEmpty());
    QCOMPARE(otherNames(), QStringList{});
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
    SaveImage newer = listedSave(4, B1, m);
    newer.marker(m, 424242, 77).record(m, 2, 1190, 8);
    QTest::newRow("a newer save of the same layout") << newer;
    // Past every piece the check reads before it.
    SaveImage lastByte = listedSave(4, B1, m);
    lastByte.putBytes(lastByte.size() - 1, QByteArray(1, '\x01'));
    QTest::newRow("the last byte") << lastByte;
    SaveImage grown(listedSave(4, B1, m).size() + 1000);
    grown.putBytes(0, listedSave(4, B1, m).bytes());
    QTest::newRow("grown") << grown;
}

// Nothing is written, not even a backup.
void TestSaveWriter::fileChangedSinceLoading()
{
    QFETCH(SaveImage, rewritten);
    // Four characters, so that one fewer and one more both differ from what was loaded.
    const QString path = write(listedSave(4, B1, savebuilder::typicalMarker(5)));
    QVERIFY(load(path));
    QCOMPARE(m_state.charcount, 4);
    editEverything(m_state);
    write(rewritten);
    const auto result = save(true);
    QCOMPARE(result.status, SaveStatus::FileChanged);
    QVERIFY(result.backupName.isEmpty());
    QCOMPARE(fileBytes(path), rewritten.bytes());
    QCOMPARE(otherNames(), QStringList{});
}

void TestSaveWriter::itemListMustFit_data()
{
    QTest::addColumn<int>("inside"); // how many bytes of record 6 lie inside the file
    QTest::addColumn<int>("added");
    QTest::addColumn<SaveStatus>("status");
    // Two entries and the four affection records leave room for one more
    // record, whose id and count are the last bytes of the file.
    QTest::newRow("the last record ends the file") << 8 << 1 << SaveStatus::Saved;
    QTest::newRow("one record past the end") << 8 << 2 << SaveStatus::ListDoesNotFit;
    // The record after the list is made empty only when its id and count
    // lie inside the file, as only then would the loader read it.
    QTest::newRow("the record after the list ends the file") << 8 << 0 << SaveStatus::Saved;
    QTest::newRow("only the id of the record after the list inside") << 4 << 0 << SaveStatus::Saved;
    QTest::newRow("the last record's count past the end") << 4 << 1 << SaveStatus::ListDoesNotFit;
}

void TestSaveWriter::itemListMustFit()
{
    QFETCH(int, inside);
    QFETCH(int, added);
    QFETCH(SaveStatus, status);
    SaveImage before(SmallestSaveSize);
    const int32_t m = int32_t(SmallestSaveSize) - FirstRecordOffset - 6 * RecordSize - inside;
    before.characters(B1, party(1)).marker(m).items(m, 0, entries(2));
    // What lies in record 6 before the save: an old entry's id.
    before.putInt32(int64_t(SmallestSaveSize) - inside, 1234);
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

// A change made to a loaded document, by a path that skips the window's limits.
void changeDocument(const QString& change, SaveDocument& state)
{
    if (change == "first HP 0")
        state.chars[1].hp = 0;
    else if (change == "third HP 0")
        state.chars[3].hp = 0;
    else if (change == "fifth level 99")
        state.chars[5].level = 99;
    else if (change == "first 速度 1000")
        state.chars[1].attr[5] = 1000;
    else if (change == "third entry empty")
        state.bag[2].id = EmptyRecordId;
    else if (change == "second entry an affection")
        state.bag[1].id = AffectionFirstId;
    else
        qFatal("no change %s", qPrintable(change));
}

void TestSaveWriter::refusedWhatWouldNotReadBack_data()
{
    QTest::addColumn<SaveImage>("before");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("lines"); // the box's lines after its first
    QTest::addColumn<bool>("more");         // and a last line that counts the rest
    QTest::addColumn<bool>("backup");
    const SaveImage complete = completeSave();
    // A candidate four bytes after the first block that passes the scan's
    // tests once the first block's HP is 0: its fields are read one field on.
    SaveImage shifted = complete;
    shifted.putInt32(B1 + MpOffset + 4, 50)
        .putInt32(B1 + AttrOffset + 4 * AttributeCount, 7)
        .putInt32(B1 + AttrCopyOffset + 4 * AttributeCount, 7);
    const QStringList affectionsLost{"紫丞&容仙: 5 -> 0", "紫丞&璎珞: 6 -> 0", "紫丞&苏袖: 7 -> 0",
                                     "紫丞&楼澈: 8 -> 0"};
    const auto rows = [&](const char* name, const SaveImage& image, const char* change,
                          const QStringList& lines, bool more = false) {
        for (const bool backup : {false, true})
            QTest::addRow("%s, %s", name, backup ? "with backup" : "without backup")
                << image << QString::fromUtf8(change) << lines << more << backup;
    };
    rows("no character found", complete, "first HP 0", {"人物: 5 -> 0"});
    rows("the characters end early", complete, "third HP 0", {"人物: 5 -> 2"});
    rows("an attribute past the scan's range", complete, "first 速度 1000", {"人物: 5 -> 0"});
    // No save writes a level: the last character reads back with the old one.
    rows("the last character's level", complete, "fifth level 99", {"楼澈 等级: 99 -> 15"});
    rows("the item list ends early", complete, "third entry empty",
         affectionsLost + QStringList{"物品: 6 -> 2"});
    rows("an entry read as an affection", complete, "second entry an affection",
         {"物品: 6 -> 5", "物品第2项: ID 893 ×2 -> ID 1103 ×3",
          "物品第3项: ID 1103 ×3 -> ID 1104 ×4", "物品第4项: ID 1104 ×4 -> ID 1105 ×5",
          "物品第5项: ID 1105 ×5 -> ID 1106 ×6"});
    const int32_t b = B1 + 4;
    rows("the characters found four bytes on", shifted, "first HP 0",
         {"紫丞 位置: 196000 -> 196004",
          QStringLiteral("紫丞 等级: 11 -> %1").arg(shifted.int32At(b + LevelOffset)),
          "紫丞 体力: 0 -> 21", "紫丞 真气: 21 -> 50", "紫丞 力量: 11 -> 21", "紫丞 仙骨: 21 -> 31",
          "紫丞 强壮: 31 -> 41", "紫丞 御法: 41 -> 51", "紫丞 速度: 51 -> 7",
          QStringLiteral("紫丞 附加技能点数: 1 -> %1").arg(shifted.int32At(b + PointsOffset))},
         true);
}

// Nothing is written, no backup made, and the box says what the next open
// would show otherwise.
void TestSaveWriter::refusedWhatWouldNotReadBack()
{
    QFETCH(SaveImage, before);
    QFETCH(QString, change);
    QFETCH(QStringList, lines);
    QFETCH(bool, more);
    QFETCH(bool, backup);
    const QString path = write(before);
    QVERIFY(load(path));
    changeDocument(change, m_state);
    const SaveDocument changed = m_state;

    const savewriter::SaveResult result = save(backup);
    QCOMPARE(result.status, SaveStatus::NotReadBack);
    QString box = QStringLiteral("存档未写入：写入后无法按原样读回。\r\n") + lines.join("\r\n");
    if (more)
        box += QStringLiteral("\r\n……另有%1处不同").arg(result.differences.size() - lines.size());
    QCOMPARE(reports::saveFailure(result, path), box);
    QVERIFY(!more || result.differences.size() > lines.size());
    QCOMPARE(fileBytes(path), before.bytes());
    QCOMPARE(otherNames(), QStringList());
    QVERIFY(result.backupName.isEmpty());
    QVERIFY(m_state == changed);
    QVERIFY(!savewriter::savedImage(m_state));
}

void TestSaveWriter::injectedFaults_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<qint64>("limit"); // no file may grow past this size; 0 for no limit
    QTest::addColumn<bool>("backup");
    QTest::addColumn<SaveStatus>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<bool>("kept");        // the backup was made, and stays
    QTest::addColumn<SaveStatus>("again"); // a save made again without the faults

    const auto row = [](const char* name, Faults faults, bool backup, SaveStatus status,
                        const char* reason, bool unchanged, bool kept = false, qint64 limit = 0,
                        SaveStatus again = SaveStatus::Saved) {
        QTest::newRow(name) << faults << limit << backup << status << QString::fromUtf8(reason)
                            << unchanged << kept << again;
    };
    Faults read;
    read.readsFail = true;
    row("a read fails", read, false, SaveStatus::OpenFailed, "Input/output error", true);

    // Replacing the save by a new file: a failure leaves the save as it was.
    Faults newFile;
    newFile.failingWrite = 1;
    row("the new file cannot be written", newFile, false, SaveStatus::NotWritten,
        "Input/output error", true);
    Faults full = newFile;
    full.partialWrite = true;
    full.writeReason = "No space left on device";
    row("disk full in the new file", full, false, SaveStatus::NotWritten, "No space left on device",
        true);
    Faults flush;
    flush.flushReason = "Remote I/O error";
    row("the new file's flush fails", flush, false, SaveStatus::NotWritten, "Remote I/O error",
        true);
    Faults rename;
    rename.replaceReason = "Device or resource busy";
    row("the rename over the save fails", rename, false, SaveStatus::NotWritten,
        "Device or resource busy", true);
    // The new file stands in the save's place after all: it was written.
    Faults stranded;
    stranded.strandedReason = "Device or resource busy";
    row("the rename strands the new file in the save's place", stranded, false,
        SaveStatus::Stranded, "Device or resource busy", false);
    Faults create;
    create.createReason = "No space left on device";
    row("no new file in the folder", create, false, SaveStatus::NotWritten,
        "No space left on device", true);
    // After a replace the handle is the old file's: its failing close is no
    // failure of the save.
    Faults close;
    close.closeReason = "Stale file handle";
    row("the old file's close fails after the replace", close, false, SaveStatus::Saved, "", false);
    // Where the system renames over no open file, the save is let go first;
    // if that fails, nothing is renamed.
    Faults letGo = close;
    letGo.renameOverOpenRefused = true;
    row("the save cannot be let go for the rename", letGo, false, SaveStatus::NotWritten,
        "Stale file handle", true);

    // Writing in place.
    Faults first;
    first.cannotReplace = true;
    first.failingWrite = 1;
    row("in place, first write fails", first, false, SaveStatus::WriteFailed, "Input/output error",
        true);
    Faults later = first;
    later.failingWrite = 5;
    row("in place, a later write fails", later, false, SaveStatus::WriteFailed,
        "Input/output error", false);
    Faults midway = first;
    midway.failingWrite = 3;
    midway.partialWrite = true;
    midway.writeReason = "No space left on device";
    row("in place, disk full midway", midway, false, SaveStatus::WriteFailed,
        "No space left on device", false);
    // A file system that stores a write wrong and says it stored it: the
    // file read back after the writes tells.
    Faults corrupted;
    corrupted.cannotReplace = true;
    corrupted.corruptedWrite = 3;
    row("in place, a write is stored wrong", corrupted, false, SaveStatus::WriteFailed,
        "the file does not hold what was written", false);
    // What the failed writes left cannot be read back: the next save does not
    // take it for another program's change, nor write over it.
    Faults unreadable = later;
    unreadable.failingRead = 2; // the check before the writes reads once
    row("in place, a later write fails and the file cannot be read back", unreadable, false,
        SaveStatus::WriteFailed, "Input/output error", false, false, 0,
        SaveStatus::EarlierSaveFailed);
    Faults inPlaceFlush = flush;
    inPlaceFlush.cannotReplace = true;
    row("in place, flush fails", inPlaceFlush, false, SaveStatus::WriteFailed, "Remote I/O error",
        false);
    Faults inPlaceClose = close;
    inPlaceClose.cannotReplace = true;
    row("in place, close fails", inPlaceClose, false, SaveStatus::WriteFailed, "Stale file handle",
        false);

    // The backup comes first: its failure stops the save.
    Faults backupWrite;
    backupWrite.failingWrite = 1;
    backupWrite.writeReason = "No space left on device";
    row("no room for the backup", backupWrite, true, SaveStatus::BackupFailed,
        "No space left on device", true);
    Faults backupName;
    backupName.publishReason = "Read-only file system";
    row("the backup cannot be named", backupName, true, SaveStatus::BackupFailed,
        "Read-only file system", true);

    // A backup made before the save fails stays, under the name reported.
    Faults afterBackup;
    afterBackup.failingWrite = 2;
    row("backup made, then the new file cannot be written", afterBackup, true,
        SaveStatus::NotWritten, "Input/output error", true, true);
    Faults flushAfterBackup = flush;
    flushAfterBackup.failingFlush = 2;
    row("backup made, then the new file's flush fails", flushAfterBackup, true,
        SaveStatus::NotWritten, "Remote I/O error", true, true);
    row("backup made, then the rename over the save fails", rename, true, SaveStatus::NotWritten,
        "Device or resource busy", true, true);
    row("backup made, then the old file's close fails", close, true, SaveStatus::Saved, "", false,
        true);
    row("backup made, then in place the close fails", inPlaceClose, true, SaveStatus::WriteFailed,
        "Stale file handle", false, true);
    Faults inPlaceAfterBackup = first;
    inPlaceAfterBackup.failingWrite = 6; // the backup's write, then four in place
    row("backup made, then in place a later write fails", inPlaceAfterBackup, true,
        SaveStatus::WriteFailed, "Input/output error", false, true);

    // Two faults in one save: the first is the one reported.
    Faults writeAndClose = afterBackup;
    writeAndClose.closeReason = close.closeReason;
    row("a write fails, then the close", writeAndClose, true, SaveStatus::NotWritten,
        "Input/output error", true, true);
    Faults inPlaceWriteAndClose = later;
    inPlaceWriteAndClose.closeReason = close.closeReason;
    row("in place, a write fails, then the close", inPlaceWriteAndClose, false,
        SaveStatus::WriteFailed, "Input/output error", false);
    Faults inPlaceFlushAndClose = inPlaceFlush;
    inPlaceFlushAndClose.closeReason = close.closeReason;
    row("in place, the flush fails, then the close", inPlaceFlushAndClose, false,
        SaveStatus::WriteFailed, "Remote I/O error", false);
    Faults nameAndClose = backupName;
    nameAndClose.closeReason = close.closeReason;
    row("the backup cannot be named, then the close fails", nameAndClose, true,
        SaveStatus::BackupFailed, "Read-only file system", true);

    // The system itself refuses to let a file grow past the limit; the
    // partly written new file or backup is removed again.
    const char* const tooLarge = std::strerror(EFBIG);
    row("the disk refuses the new file", Faults{}, false, SaveStatus::NotWritten, tooLarge, true,
        false, 100000);
    row("the disk refuses the backup", Faults{}, true, SaveStatus::BackupFailed, tooLarge, true,
        false, 100000);
    Faults inPlace;
    inPlace.cannotReplace = true;
    row("in place, the disk refuses the first write", inPlace, false, SaveStatus::WriteFailed,
        tooLarge, true, false, 100000);
    // The money goes first and is written; the second currency beside it is not.
    const qint64 pastTheMoney = savebuilder::typicalMarker(5) + MoneyOffset + 4;
    row("in place, the disk refuses a later write", inPlace, false, SaveStatus::WriteFailed,
        tooLarge, false, false, pastTheMoney);
}

// Whatever fails, no half-made file is left behind, and a backup is reported
// exactly when it was made.
void TestSaveWriter::injectedFaults()
{
    QFETCH(Faults, faults);
    QFETCH(qint64, limit);
    QFETCH(bool, backup);
    QFETCH(SaveStatus, status);
    QFETCH(QString, reason);
    QFETCH(bool, unchanged);
    QFETCH(bool, kept);
    QFETCH(SaveStatus, again);
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    m_files.faults = faults;

    savewriter::SaveResult result;
    {
        const FileSizeLimit sizeLimit(limit);
        if (limit > 0 && !sizeLimit.active())
            QSKIP("file sizes cannot be limited here");
        result = save(backup);
    }
    if (!faults.closeReason.empty() && !faults.cannotReplace && !faults.renameOverOpenRefused &&
        m_files.calls.renameOverOpenRefused)
        QSKIP("the system renames over no open file: the save is closed before the rename");
    QCOMPARE(result.status, status);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.backupName, backup ? backups::backupNameFor(path, 1) : QString());
    if (limit > 0 && !unchanged) {
        SaveImage moneyOnly = before;
        moneyOnly.putInt32(savebuilder::typicalMarker(5) + MoneyOffset, EditedMoney);
        QCOMPARE(fileBytes(path), moneyOnly.bytes());
    }
    QCOMPARE(fileBytes(path) == before.bytes(), unchanged);
    if (faults.failingWrite > 0)
        QCOMPARE(m_files.calls.writes, faults.failingWrite);      // nothing written after a failure
    QCOMPARE(m_files.calls.closes, m_files.calls.exclusiveOpens); // never left open
    QCOMPARE(otherNames(), kept ? QStringList{QStringLiteral("Save01.Sav.ba1")} : QStringList{});
    if (kept)
        QCOMPARE(fileBytes(result.backupName), before.bytes());
    if (status == SaveStatus::Saved)
        QCOMPARE(fileBytes(path), completeSaveEdited().bytes());
    // The kept image is still the file's, so that a save can be tried again.
    if (unchanged)
        QCOMPARE(keptImage(), before.bytes());
    if (status == SaveStatus::Saved)
        QCOMPARE(keptImage(), completeSaveEdited().bytes());
    // The file the swap could not put back is named with what it may be.
    if (status == SaveStatus::Stranded) {
        QVERIFY2(isTemporaryName(QFileInfo(result.stranded).fileName()),
                 qPrintable(result.stranded));
        QCOMPARE(QFileInfo(result.stranded).absolutePath(), QFileInfo(path).absolutePath());
        QCOMPARE(reports::saveFailure(result, path),
                 QStringLiteral("存档“%1”已完整写入。\r\n原来的存档或另一个程序写入的文件无法放回"
                                "原处，现在是 %2。\r\nDevice or resource busy")
                     .arg(path, result.stranded));
    }
    // The kept image is what the file holds, or known to be unknown.
    QCOMPARE(m_state.saveimageUnknown, again == SaveStatus::EarlierSaveFailed);
    if (!m_state.saveimageUnknown)
        QCOMPARE(keptImage(), fileBytes(path));

    // Saved again, the edits reach the file, whatever the failure left.
    const QByteArray left = fileBytes(path);
    m_files.faults = {};
    const savewriter::SaveResult retried = save();
    QCOMPARE(retried.status, again);
    QCOMPARE(fileBytes(path), again == SaveStatus::Saved ? completeSaveEdited().bytes() : left);
    if (again != SaveStatus::Saved)
        QCOMPARE(
            reports::saveFailure(retried, path),
            QStringLiteral("之前的一次保存没有完成，存档“%1”现在的内容无法确认，请重新打开存档。"
                           "\r\n存档没有被改动.")
                .arg(path));
}

// A name of exactly that many of the system's units: bytes on Linux, made of
// three-byte Chinese characters as far as they go; UTF-16 units on Windows,
// in ASCII, as Wine keeps Windows names in UTF-8.
QString nameOfLength(int units)
{
#ifdef Q_OS_WIN
    return QString(units, u'x');
#else
    return QString(units / 3, QChar(0x5B58)) + QString(units % 3, u'x');
#endif
}

void TestSaveWriter::longNames_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<SaveStatus>("status");
    QTest::addColumn<QString>("reason");
    // A name too long for ".ba1" behind it can have no backup: the save is
    // refused before anything is written.
    const QString tooLong = QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
    for (bool backup : {false, true}) {
        const char* with = backup ? ", with a backup" : "";
        QTest::addRow("241 units%s", with) << 241 << backup << SaveStatus::Saved << QString();
        QTest::addRow("242 units%s", with) << 242 << backup << SaveStatus::Saved << QString();
        QTest::addRow("251 units, the longest with a backup%s", with)
            << 251 << backup << SaveStatus::Saved << QString();
    }
    QTest::newRow("252 units") << 252 << false << SaveStatus::Saved << QString();
    QTest::newRow("255 units") << 255 << false << SaveStatus::Saved << QString();
#ifndef Q_OS_WIN
    // Wine says a name too long is not found.
    QTest::newRow("252 units, with a backup") << 252 << true << SaveStatus::BackupFailed << tooLong;
    QTest::newRow("255 units, with a backup") << 255 << true << SaveStatus::BackupFailed << tooLong;
#endif
}

// Every save whose own name fits the system is saved; it never hangs.
void TestSaveWriter::longNames()
{
    QFETCH(int, units);
    QFETCH(bool, backup);
    QFETCH(SaveStatus, status);
    QFETCH(QString, reason);
    const QString name = nameOfLength(units);
    QCOMPARE(fileaccess::toPath(name).native().size(), std::size_t(units));
    const SaveImage before = completeSave();
    const QString path = writeTestSave(*m_dir, before, name);
    QVERIFY(load(path));
    editEverything(m_state);

    const auto result = save(backup);
    QCOMPARE(result.status, status);
    QCOMPARE(result.reason, reason);
    const QString backupName = backups::backupNameFor(path, 1);
    QCOMPARE(result.backupName, backup ? backupName : QString());
    const bool saved = status == SaveStatus::Saved;
    QCOMPARE(fileBytes(path), saved ? completeSaveEdited().bytes() : before.bytes());
    QCOMPARE(keptImage(), saved ? completeSaveEdited().bytes() : before.bytes());
    QStringList names{name};
    if (backup && saved) {
        names << QFileInfo(backupName).fileName();
        QCOMPARE(fileBytes(backupName), before.bytes());
    }
    QCOMPARE(QDir(m_dir->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
             names);
    if (!saved)
        QCOMPARE(m_files.calls.operations, 0);
}

void TestSaveWriter::anotherProgramsSaveIsKept_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<int>("swapRefused"); // the errno the swap is refused with; 0 where it works
    for (bool backup : {false, true}) {
        const char* with = backup ? ", with a backup" : "";
        QTest::addRow("swapped in%s", with) << backup << 0;
#ifdef Q_OS_LINUX
        QTest::addRow("the file system has no swap%s", with) << backup << EINVAL;
        QTest::addRow("the kernel has no swap%s", with) << backup << ENOSYS;
#endif
    }
}

// Another program saves by writing a new file and renaming it over the save,
// after the writer checked the save and before it puts its own in place:
// that save stays, and this one is refused as a file changed since the open.
void TestSaveWriter::anotherProgramsSaveIsKept()
{
    QFETCH(bool, backup);
    QFETCH(int, swapRefused);
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    SaveImage theirs = before;
    theirs.marker(savebuilder::typicalMarker(5), 424242, 77);
    m_files.faults.renamedOverBy = theirs.bytes().toStdString();

    savewriter::SaveResult result;
#ifdef Q_OS_LINUX
    const CallFault swap = CallFault(Call::Renameat2, swapRefused).withFlags(RENAME_EXCHANGE);
    SystemCallFaults faults(swapRefused ? std::vector{swap} : std::vector<CallFault>{});
    result = save(backup);
    // Swapped and back, or only refused; and the backup's rename.
    QCOMPARE(faults.made(Call::Renameat2), (swapRefused ? 1 : 2) + (backup ? 1 : 0));
#else
    QCOMPARE(swapRefused, 0);
    result = save(backup);
#endif
    QVERIFY(m_files.calls.renamedOver);
    QCOMPARE(result.status, SaveStatus::FileChanged);
    QCOMPARE(result.reason, QString());
    QCOMPARE(result.backupName, backup ? backups::backupNameFor(path, 1) : QString());
    QCOMPARE(fileBytes(path), theirs.bytes());
    QCOMPARE(keptImage(), before.bytes());
    QCOMPARE(otherNames(), backup ? QStringList{QStringLiteral("Save01.Sav.ba1")} : QStringList{});
    if (backup)
        QCOMPARE(fileBytes(result.backupName), before.bytes());
    QCOMPARE(result.leftovers, QList<savewriter::Leftover>{});
}

void TestSaveWriter::anotherProgramsWriteInPlaceIsKept_data()
{
#ifndef Q_OS_LINUX
    QSKIP("the swap and the plain rename are played through Linux's system calls");
#else
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("swap"); // the system swaps the files, else it renames over the save
    for (bool backup : {false, true}) {
        const char* with = backup ? ", with a backup" : "";
        QTest::addRow("swapped in%s", with) << backup << true;
        QTest::addRow("renamed over%s", with) << backup << false;
    }
#endif
}

// Another program writes into the save in place, without a lock, after the
// writer checked it and before it puts its own in place: the save goes
// ahead, and that program's bytes are kept in a file the result and the box
// name, beside the save.
void TestSaveWriter::anotherProgramsWriteInPlaceIsKept()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, backup);
    QFETCH(bool, swap);
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    SaveImage theirs = before;
    theirs.marker(savebuilder::typicalMarker(5), 424242, 77);
    const auto writeTheirs = [&] {
        std::fstream file(QFile::encodeName(path).toStdString(),
                          std::ios::in | std::ios::out | std::ios::binary);
        const QByteArray& bytes = theirs.bytes();
        QVERIFY(file.write(bytes.constData(), bytes.size()).flush());
    };
    std::vector<CallFault> faults;
    if (swap) {
        faults.push_back(
            CallFault(Call::Renameat2).withFlags(RENAME_EXCHANGE).preceded(writeTheirs));
    } else {
        faults.push_back(CallFault(Call::Renameat2, EINVAL).withFlags(RENAME_EXCHANGE));
        faults.push_back(CallFault(Call::Rename).preceded(writeTheirs));
    }
    savewriter::SaveResult result;
    {
        SystemCallFaults played(faults);
        result = save(backup);
    }
    QCOMPARE(result.status, SaveStatus::Saved);
    QCOMPARE(fileBytes(path), completeSaveEdited().bytes());
    QCOMPARE(keptImage(), completeSaveEdited().bytes());
    QStringList names = otherNames();
    if (backup) {
        QCOMPARE(fileBytes(result.backupName), before.bytes());
        QVERIFY(names.removeOne(QStringLiteral("Save01.Sav.ba1")));
    }
    QCOMPARE(names.size(), 1);
    QVERIFY2(isTemporaryName(names[0]), qPrintable(names[0]));
    QCOMPARE(result.anotherProgramsWrite, m_dir->filePath(names[0]));
    QCOMPARE(fileBytes(result.anotherProgramsWrite), theirs.bytes());
    QCOMPARE(result.leftovers, QList<savewriter::Leftover>{});
    QCOMPARE(reports::saved(result, path).box,
             QStringLiteral("保存完成") +
                 (backup ? QStringLiteral("\r\n备件为:") + result.backupName : QString()) +
                 QStringLiteral("\r\n保存时另一个程序写入了原来的存档，它的内容保存在 %1。")
                     .arg(result.anotherProgramsWrite));
#endif
}

// The old file is compared with the checked image piece by piece: a write of
// another program far into a large save is found as one at its start.
void TestSaveWriter::anotherProgramsWriteBeyondTheFirstMegabyteIsKept()
{
#ifdef Q_OS_LINUX
    constexpr int64_t size = 5 << 19; // two and a half MiB
    constexpr int64_t changed = (2 << 20) + 5;
    const int32_t m = savebuilder::typicalMarker(5);
    SaveImage before(size);
    before.characters(B1, party(5)).marker(m).items(m, 0, entries(6));
    affections(before, m, 6);
    const QString path = write(before);
    QVERIFY(load(path));
    m_state.money = 99;
    SaveImage theirs = before;
    theirs.putBytes(changed, QByteArray(1, char(before.bytes()[qsizetype(changed)] ^ 0x01)));
    const auto writeTheirs = [&] {
        std::fstream file(QFile::encodeName(path).toStdString(),
                          std::ios::in | std::ios::out | std::ios::binary);
        const QByteArray& bytes = theirs.bytes();
        QVERIFY(file.write(bytes.constData(), bytes.size()).flush());
    };
    savewriter::SaveResult result;
    {
        SystemCallFaults played(
            {CallFault(Call::Renameat2).withFlags(RENAME_EXCHANGE).preceded(writeTheirs)});
        result = save();
    }
    QCOMPARE(result.status, SaveStatus::Saved);
    const QStringList names = otherNames();
    QCOMPARE(names.size(), 1);
    QCOMPARE(result.anotherProgramsWrite, m_dir->filePath(names[0]));
    QCOMPARE(fileBytes(result.anotherProgramsWrite), theirs.bytes());
#else
    QSKIP("the swap is played through Linux's system calls");
#endif
}

void TestSaveWriter::reportsWhatIsOnTheDisk_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<SaveStatus>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("kept");           // the backup was made, and stays
    QTest::addColumn<QString>("unconfirmed"); // why the save's lasting is not confirmed
    QTest::addColumn<bool>("leftover");       // a temporary file stays, and is named
    QTest::addColumn<bool>("leftoverEdited"); // it holds the edited image, else nothing

    const auto row = [](const char* name, Faults faults, bool backup, SaveStatus status,
                        const char* reason, bool kept, const char* unconfirmed,
                        bool leftover = false, bool leftoverEdited = false) {
        QTest::newRow(name) << faults << backup << status << QString::fromUtf8(reason) << kept
                            << QString::fromUtf8(unconfirmed) << leftover << leftoverEdited;
    };
    // A rename that happened is done, even when the folder's sync fails after it.
    Faults backupSync;
    backupSync.publishSyncReason = "Input/output error";
    row("the backup's folder sync fails", backupSync, true, SaveStatus::Saved, "", true,
        "Input/output error");
    Faults saveSync;
    saveSync.replaceSyncReason = "Input/output error";
    row("the save's folder sync fails", saveSync, false, SaveStatus::Saved, "", false,
        "Input/output error");
    row("backup made, the save's folder sync fails", saveSync, true, SaveStatus::Saved, "", true,
        "Input/output error");

    Faults stat;
    stat.statReason = "Input/output error";
    row("the system says nothing of the save", stat, false, SaveStatus::OpenFailed,
        "Input/output error", false, "");
    row("the system says nothing of the save, backup asked", stat, true, SaveStatus::OpenFailed,
        "Input/output error", false, "");

    // A temporary file that cannot be removed after a refusal is named.
    Faults write;
    write.failingWrite = 1;
    write.writeReason = "No space left on device";
    write.removeReason = "Input/output error";
    row("the new file cannot be written, nor removed", write, false, SaveStatus::NotWritten,
        "No space left on device", false, "", true);
    row("the backup cannot be written, nor removed", write, true, SaveStatus::BackupFailed,
        "No space left on device", false, "", true);
    Faults rename;
    rename.replaceReason = "Device or resource busy";
    rename.removeReason = "Input/output error";
    row("the rename over the save fails, the new file cannot be removed", rename, true,
        SaveStatus::NotWritten, "Device or resource busy", true, "", true, true);
    Faults theirs = rename;
    theirs.replaceReason.clear();
    theirs.renamedOverBy = "another program's save";
    row("another program's save took the place, the new file cannot be removed", theirs, false,
        SaveStatus::FileChanged, "", false, "", true, true);
}

// What the result says is what the disk holds: the save, the backup, any
// temporary file left; and after a save, the kept image is the file's, so
// that the next save goes ahead.
void TestSaveWriter::reportsWhatIsOnTheDisk()
{
    QFETCH(Faults, faults);
    QFETCH(bool, backup);
    QFETCH(SaveStatus, status);
    QFETCH(QString, reason);
    QFETCH(bool, kept);
    QFETCH(QString, unconfirmed);
    QFETCH(bool, leftover);
    QFETCH(bool, leftoverEdited);
    const SaveImage before = completeSave();
    const QString path = write(before);
    QVERIFY(load(path));
    editEverything(m_state);
    m_files.faults = faults;

    const auto result = save(backup);
    QCOMPARE(result.status, status);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.unconfirmed, unconfirmed);
    const bool backedUp = backup && status != SaveStatus::OpenFailed;
    QCOMPARE(result.backupName, backedUp ? backups::backupNameFor(path, 1) : QString());
    const bool saved = status == SaveStatus::Saved;
    const QByteArray theirs = QByteArray::fromStdString(faults.renamedOverBy);
    QCOMPARE(fileBytes(path), saved              ? completeSaveEdited().bytes()
                              : theirs.isEmpty() ? before.bytes()
                                                 : theirs);
    QCOMPARE(keptImage(), saved ? completeSaveEdited().bytes() : before.bytes());
    QStringList names = otherNames();
    if (kept) {
        QCOMPARE(fileBytes(backups::backupNameFor(path, 1)), before.bytes());
        QVERIFY(names.removeOne(QStringLiteral("Save01.Sav.ba1")));
    }
    if (leftover) {
        QCOMPARE(names.size(), 1);
        QVERIFY2(isTemporaryName(names[0]), qPrintable(names[0]));
        QCOMPARE(result.leftovers,
                 (QList<savewriter::Leftover>{{m_dir->filePath(names[0]), "Input/output error"}}));
        QCOMPARE(fileBytes(result.leftovers[0].path),
                 leftoverEdited ? completeSaveEdited().bytes() : QByteArray());
    } else {
        QCOMPARE(names, QStringList{});
        QCOMPARE(result.leftovers, QList<savewriter::Leftover>{});
    }
    if (saved) {
        m_files.faults = {};
        m_state.money = 1;
        QCOMPARE(save().status, SaveStatus::Saved);
        SaveImage again = completeSaveEdited();
        again.putInt32(savebuilder::typicalMarker(5) + MoneyOffset, 1);
        QCOMPARE(fileBytes(path), again.bytes());
    }
}

void TestSaveWriter::systemCallFaults_data()
{
#ifdef Q_OS_WIN
    QSKIP("the system calls played are POSIX's");
#else
    QTest::addColumn<std::vector<CallFault>>("faults");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<SaveStatus>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QString>("unconfirmed");
    QTest::addColumn<bool>("leftover"); // the old save stays under a temporary name, named

    const auto text = [](int error) {
        return QString::fromLocal8Bit(std::strerror(error));
    };
    const auto row = [&](const char* name, std::vector<CallFault> faults, bool backup,
                         SaveStatus status, int error = 0, bool inPlace = false,
                         int unconfirmed = 0, bool leftover = false) {
        QTest::newRow(name) << faults << backup << status << (error ? text(error) : QString())
                            << inPlace << (unconfirmed ? text(unconfirmed) : QString()) << leftover;
    };
    const std::string temporary = "Save01.Sav.tmp";

    // Writes in place only where no new file can stand in for the save.
    row("the save's lstat fails", {CallFault(Call::Lstat).nthCall(1)}, true, SaveStatus::OpenFailed,
        EIO);
    for (int refused : {EACCES, EPERM, EROFS}) {
        QTest::addRow("the folder takes no new file: %s", strerrorname_np(refused))
            << std::vector<CallFault>{CallFault(Call::Open, refused).on(temporary)} << false
            << SaveStatus::Saved << QString() << true << QString() << false;
    }
    row("the folder takes no new replacement, after the backup",
        {CallFault(Call::Open, EROFS).nthCall(2).on(temporary)}, true, SaveStatus::Saved, 0, true);
    row("no new file: EIO", {CallFault(Call::Open).on(temporary)}, false, SaveStatus::NotWritten,
        EIO);
    row("no new file: ENOSPC", {CallFault(Call::Open, ENOSPC).on(temporary)}, false,
        SaveStatus::NotWritten, ENOSPC);
    row("the owner cannot be given: EPERM", {CallFault(Call::Fchown, EPERM)}, false,
        SaveStatus::Saved, 0, true);
    row("the owner cannot be given: EIO", {CallFault(Call::Fchown)}, false, SaveStatus::NotWritten,
        EIO);
    row("the mode cannot be given: EIO", {CallFault(Call::Fchmod)}, false, SaveStatus::NotWritten,
        EIO);
    for (int missing : {ENOSYS, EOPNOTSUPP}) {
        QTest::addRow("the file system gives no owner: %s", strerrorname_np(missing))
            << std::vector<CallFault>{CallFault(Call::Fchown, missing)} << true << SaveStatus::Saved
            << QString() << true << QString() << false;
        QTest::addRow("the file system gives no mode: %s", strerrorname_np(missing))
            << std::vector<CallFault>{CallFault(Call::Fchmod, missing)} << true << SaveStatus::Saved
            << QString() << true << QString() << false;
    }
    // A file system without access control lists: nothing to copy.
    row("no ACLs: ENOTSUP", {CallFault(Call::AclExtended, ENOTSUP)}, true, SaveStatus::Saved);
    row("the backup's owner cannot be given: EPERM", {CallFault(Call::Fchown, EPERM).nthCall(1)},
        true, SaveStatus::Saved);
    row("the backup's owner cannot be given: EIO", {CallFault(Call::Fchown).nthCall(1)}, true,
        SaveStatus::BackupFailed, EIO);

    // Every call's result counts.
    row("F_GETFL fails", {CallFault(Call::Fcntl).forCommand(F_GETFL)}, false,
        SaveStatus::OpenFailed, EIO);
    row("F_SETFL fails", {CallFault(Call::Fcntl).forCommand(F_SETFL)}, false,
        SaveStatus::OpenFailed, EIO);
    row("the save's fstat fails", {CallFault(Call::Fstat).nthCall(2)}, false,
        SaveStatus::OpenFailed, EIO);
    row("an fsync is interrupted", {CallFault(Call::Fsync, EINTR).nthCall(1)}, true,
        SaveStatus::Saved);
    row("the folder's fsync is interrupted", {CallFault(Call::Fsync, EINTR).nthCall(2)}, false,
        SaveStatus::Saved);

    // The swap, and what stands in for it.
    row("the swap is refused: EINVAL",
        {CallFault(Call::Renameat2, EINVAL).withFlags(RENAME_EXCHANGE)}, true, SaveStatus::Saved);
    row("the swap is refused: ENOSYS",
        {CallFault(Call::Renameat2, ENOSYS).withFlags(RENAME_EXCHANGE)}, false, SaveStatus::Saved);
    row("the swap fails", {CallFault(Call::Renameat2).withFlags(RENAME_EXCHANGE)}, true,
        SaveStatus::NotWritten, EIO);
    row("the old save cannot be removed after the swap", {CallFault(Call::Unlink).nthCall(1)},
        false, SaveStatus::Saved, 0, false, 0, true);

    // Renamed, but not confirmed on the disk.
    row("the folder's fsync fails", {CallFault(Call::Fsync).nthCall(2)}, false, SaveStatus::Saved,
        0, false, EIO);
    row("the folder cannot be opened for its sync", {CallFault(Call::Open, EACCES).nthCall(3)},
        false, SaveStatus::Saved, 0, false, EACCES);

    // A backup where the file system names nothing without replacing.
    const std::vector<CallFault> noNaming = {
        CallFault(Call::Renameat2, EINVAL).withFlags(RENAME_NOREPLACE),
        CallFault(Call::Link, EPERM)};
    row("a backup by copy: EINVAL, EPERM", noNaming, true, SaveStatus::Saved);
    row("a backup by copy: ENOSYS, EOPNOTSUPP",
        {CallFault(Call::Renameat2, ENOSYS).withFlags(RENAME_NOREPLACE),
         CallFault(Call::Link, EOPNOTSUPP)},
        true, SaveStatus::Saved);
    // The backup's own file is written and flushed first, then its copy.
    std::vector<CallFault> copyFails = noNaming;
    copyFails.push_back(CallFault(Call::Pwrite, ENOSPC).nthCall(2));
    row("a backup by copy, the copy cannot be written", copyFails, true, SaveStatus::BackupFailed,
        ENOSPC);
    std::vector<CallFault> copyStays = noNaming;
    copyStays.push_back(CallFault(Call::Fsync).nthCall(2));
    copyStays.push_back(CallFault(Call::Unlink).nthCall(1));
    row("a backup by copy, the copy fails and cannot be removed", copyStays, true,
        SaveStatus::BackupFailed, EIO, false, 0, true);
#endif
}

// The real writer on the real file system, with one system call failing as
// a real system's may.
void TestSaveWriter::systemCallFaults()
{
#ifndef Q_OS_WIN
    QFETCH(std::vector<CallFault>, faults);
    QFETCH(bool, backup);
    QFETCH(SaveStatus, status);
    QFETCH(QString, reason);
    QFETCH(bool, inPlace);
    QFETCH(QString, unconfirmed);
    QFETCH(bool, leftover);
    const SaveImage before = completeSave();
    const QString path = write(before);
    // A new file has its maker's owner and mode 0600: a save of another
    // owner and mode needs both given, and so does its backup.
    const auto playsOn = [&](Call call) {
        return std::any_of(faults.begin(), faults.end(),
                           [call](const CallFault& fault) { return fault.call == call; });
    };
    if (playsOn(Call::Fchown)) {
        if (::geteuid() != 0)
            QSKIP("only root gives a file another owner");
        QVERIFY(::chown(QFile::encodeName(path).constData(), 1234, 2345) == 0);
    }
    QVERIFY(load(path));
    editEverything(m_state);

    savewriter::SaveResult result;
    std::vector<std::string> namedUnflushed;
    {
        SystemCallFaults played(faults);
        result = save(backup);
        namedUnflushed = played.namedUnflushed();
    }
    QCOMPARE(result.status, status);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.inPlace, inPlace);
    QCOMPARE(result.unconfirmed, unconfirmed);
    QCOMPARE(namedUnflushed, std::vector<std::string>{});
    const bool saved = status == SaveStatus::Saved;
    QCOMPARE(fileBytes(path), saved ? completeSaveEdited().bytes() : before.bytes());
    QCOMPARE(keptImage(), saved ? completeSaveEdited().bytes() : before.bytes());
    const bool kept = backup && (saved || status == SaveStatus::NotWritten);
    const bool backedUp = backup && status != SaveStatus::OpenFailed;
    QCOMPARE(result.backupName, backedUp ? backups::backupNameFor(path, 1) : QString());
    QStringList names = otherNames();
    if (kept) {
        QCOMPARE(fileBytes(result.backupName), before.bytes());
        // Where the file system gives no mode, the backup keeps the one it was made with.
        const bool modeGiven = std::none_of(faults.begin(), faults.end(), [](const CallFault& f) {
            return f.call == Call::Fchmod && (f.error == ENOSYS || f.error == EOPNOTSUPP);
        });
        QCOMPARE(QFileInfo(result.backupName).permissions(),
                 modeGiven ? QFileInfo(path).permissions()
                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadUser | QFileDevice::WriteUser);
        QVERIFY(names.removeOne(QStringLiteral("Save01.Sav.ba1")));
    }
    if (leftover) {
        QCOMPARE(names.size(), 1);
        QVERIFY2(isTemporaryName(names[0]), qPrintable(names[0]));
        QCOMPARE(result.leftovers,
                 (QList<savewriter::Leftover>{
                     {m_dir->filePath(names[0]), QString::fromLocal8Bit(std::strerror(EIO))}}));
        QCOMPARE(fileBytes(result.leftovers[0].path), before.bytes()); // the old save
    } else {
        QCOMPARE(names, QStringList{});
        QCOMPARE(result.leftovers, QList<savewriter::Leftover>{});
    }
#endif
}

QTEST_GUILESS_MAIN(TestSaveWriter)
#include "tst_savewriter.moc"
