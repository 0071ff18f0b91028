// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"
#include "savefile/saveloader.h"
#include "saveformat/savelayout.h"
#include "support/faultyfiles.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace savelayout;
using savebuilder::Character;
using savebuilder::SaveImage;
using saveloader::LoadStatus;

// Loads save files built in memory through saveloader::loadSave and checks the document, the
// status and the counts that come back. Images go through write() into a temporary directory and
// come back through load(), which keeps the resulting document in m_state, so a second load in the
// same test starts from what the first one left. That is how stale values from an earlier save
// would show up. Tests that count or fail reads call loadSave themselves with a FaultyFiles in
// place of the native file system.
Q_DECLARE_METATYPE(LoadStatus)
Q_DECLARE_METATYPE(SaveImage)

namespace {

// What the state still holds of some file: each member that a load fills,
// with its value, when it is not what a failed load leaves.
QStringList heldOfAFile(const SaveDocument& state)
{
    QStringList held;
    // Zero counts as empty, so a document that a failed load has emptied yields an empty list; a
    // charcount of 5 yields "charcount=5".
    const auto note = [&](const char* name, qint64 value) {
        if (value != 0)
            held << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value);
    };
    // The characters, the bag's slots, the money and the sand are left out on purpose: a failed
    // load keeps their old values and marks them void by zeroing the counts and positions noted
    // here.
    note("charcount", state.charcount);
    note("bagcount", state.bagcount);
    note("moneypos", state.moneypos);
    note("bagpos", state.bagpos);
    note("bagoverflow", state.bagoverflow);
    note("saveimage", qint64(state.saveimage.size()));
    // Affections are numbered from 1, so slot 0 is not looked at.
    for (int j = 1; j <= AffectionRecordCount; ++j)
        note("favor", state.favor[std::size_t(j)]);
    return held;
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name without it, and runs that
// one once per row.
class TestSaveLoader : public QObject {
    Q_OBJECT

private slots:
    void init();
    void completeSave();
    void outcomes_data();
    void outcomes();
    void markerBeforeTheLastBlockIsNotFound();
    void moneyAtTheEndOfTheFile_data();
    void moneyAtTheEndOfTheFile();
    void moreEntriesThanTheBagHolds();
    void affectionsAreResetOnEachLoad();
    void fileTooLargeForOffsets();
    void noSaveIsRefusedBeforeItIsRead_data();
    void noSaveIsRefusedBeforeItIsRead();
    void failingReadLeavesNothing_data();
    void failingReadLeavesNothing();
    void failedLoadsReturnTheEmptiedDocument_data();
    void failedLoadsReturnTheEmptiedDocument();
    void everyTruncationLoadsSafely();
    void garbageAfterTheMagic();

private:
    QString write(const SaveImage& image, const QString& name = QStringLiteral("Save01.Sav"));
    saveloader::LoadResult load(const QString& path);

    // Held by pointer so that init() can replace it; destroying the old QTemporaryDir removes its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    SaveDocument m_state;
};

// Qt Test calls this before each test and before each data row, so neither files nor document
// carry over from one row to the next. If the directory check fails here, the test itself is not
// run.
void TestSaveLoader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = SaveDocument{};
}

QString TestSaveLoader::write(const SaveImage& image, const QString& name)
{
    return writeTestSave(*m_dir, image, name);
}

// Hands m_state over as the document to be replaced and stores a copy of the outcome back, on
// failure too. The moved-from m_state is therefore overwritten before anyone reads it, and the
// caller still gets a full result of its own.
saveloader::LoadResult TestSaveLoader::load(const QString& path)
{
    saveloader::LoadResult result =
        saveloader::loadSave(fileaccess::nativeFileSystem(), path, std::move(m_state));
    m_state = result.document;
    return result;
}

void TestSaveLoader::completeSave()
{
    SaveImage image = savebuilder::demoSave();
    const int32_t m = savebuilder::typicalMarker(5);
    const auto result = load(write(image));
    QCOMPARE(result.status, LoadStatus::Loaded);
    QVERIFY(result.markerFound);
    QCOMPARE(m_state.charcount, 5);
    // Characters are numbered from 1 and their blocks lie one stride apart: character 3 starts at
    // B1 + 2 * CharacterStride.
    for (int k = 1; k <= 5; ++k)
        QCOMPARE(m_state.chars[std::size_t(k)].pos, B1 + (k - 1) * CharacterStride);
    QCOMPARE(m_state.chars[1].hp, 900);
    QCOMPARE(m_state.chars[5].level, 14);
    QCOMPARE(m_state.chars[2].attr[1], 63);
    QCOMPARE(m_state.inlay[3][2].soul[0], 1401 + 7 * 2 + 1);
    QCOMPARE(m_state.inlay[3][2].opened[0], 1);
    // moneypos and bagpos are offsets from the start of the file, not from the marker.
    QCOMPARE(m_state.moneypos, m + MoneyOffset);
    QCOMPARE(m_state.money, 128640);
    QCOMPARE(m_state.sand, 372);
    QCOMPARE(m_state.bagpos, m + FirstRecordOffset);
    QCOMPARE(m_state.bagcount, 36);
    QCOMPARE(m_state.bag[0].id, 101);
    // Slot 35 is the last of the 36 entries, so the whole list was walked.
    QCOMPARE(m_state.bag[35].id, 1234);
    QCOMPARE(m_state.favor[1], 64);
    QCOMPARE(m_state.favor[4], 12);
    // The loader was given a path but does not put it into savename, which is still empty from
    // init().
    QVERIFY(m_state.savename.isEmpty());
}

void TestSaveLoader::outcomes_data()
{
    QTest::addColumn<SaveImage>("image");
    QTest::addColumn<LoadStatus>("status");
    QTest::addColumn<int>("charcount");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<int>("bagcount");
    const int32_t m2 = savebuilder::typicalMarker(2);

    // One byte below the smallest size that is accepted.
    QTest::newRow("499999 bytes") << SaveImage(499999) << LoadStatus::NotASave << 0 << false << 0;
    // A single changed byte at offset 12 is enough for a refusal, although the size is fine.
    SaveImage wrongMagic;
    wrongMagic.putBytes(12, "f");
    QTest::newRow("wrong magic") << wrongMagic << LoadStatus::NotASave << 0 << false << 0;
    // Having no characters and no marker is not an error: the load succeeds with zero counts.
    QTest::newRow("magic only") << SaveImage() << LoadStatus::Loaded << 0 << false << 0;

    SaveImage two;
    two.characters(B1, party(2)).marker(m2).items(m2, 0, {{101, 3}, {1234, 3}});
    QTest::newRow("two characters") << two << LoadStatus::Loaded << 2 << true << 2;

    // Without characters the search for the marker begins at a fixed offset. The marker sits
    // exactly there, so the first position searched must be included.
    SaveImage noCharacters;
    noCharacters.marker(SearchStartWithoutCharacters)
        .items(SearchStartWithoutCharacters, 0, {{101, 1}});
    QTest::newRow("no character, marker at the fixed start")
        << noCharacters << LoadStatus::Loaded << 0 << true << 1;

    SaveImage noMarker;
    noMarker.characters(B1, party(5));
    QTest::newRow("no marker") << noMarker << LoadStatus::Loaded << 5 << false << 0;

    SaveImage onlyAffections;
    onlyAffections.characters(B1, party(1)).marker(m2);
    // Empty records are skipped until the first entry, so none may follow.
    onlyAffections.putBytes(m2 + FirstRecordOffset,
                            QByteArray(int(onlyAffections.size()) - m2, '\0'));
    // Record 0 is empty and record 1 holds an affection, id 893, which is no bag entry. The marker
    // is found, yet the bag count stays 0.
    onlyAffections.record(m2, 0, 0, 0).record(m2, 1, 893, 5);
    QTest::newRow("marker without entries")
        << onlyAffections << LoadStatus::Loaded << 1 << true << 0;
}

void TestSaveLoader::outcomes()
{
    QFETCH(SaveImage, image);
    QFETCH(LoadStatus, status);
    QFETCH(int, charcount);
    QFETCH(bool, marker);
    QFETCH(int, bagcount);
    // Start from what an earlier save left behind.
    m_state.charcount = 4;
    m_state.bagcount = 9;
    m_state.moneypos = 12;
    m_state.bagpos = 40;
    const auto result = load(write(image));
    QCOMPARE(result.status, status);
    QCOMPARE(m_state.charcount, charcount);
    QCOMPARE(result.markerFound, marker);
    // The money position doubles as the sign that a marker was found; these images all leave room
    // for the money behind it.
    QCOMPARE(m_state.moneypos != 0, marker);
    QCOMPARE(m_state.bagcount, bagcount);
    // bagpos is set by the first bag entry, not by the marker: in the row "marker without entries"
    // it must be 0 even though moneypos is not.
    QCOMPARE(m_state.bagpos != 0, bagcount > 0);
}

void TestSaveLoader::markerBeforeTheLastBlockIsNotFound()
{
    SaveImage image;
    image.characters(B1, party(3));
    // The search starts behind the last character block, here block 3, so bytes inside block 2
    // that look like a marker must not be taken for one.
    const int32_t early = B1 + CharacterStride + 500; // inside block 2
    image.marker(early).items(early, 0, {{101, 1}});
    QCOMPARE(load(write(image)).status, LoadStatus::Loaded);
    QCOMPARE(m_state.charcount, 3);
    QCOMPARE(m_state.moneypos, 0);
    QCOMPARE(m_state.bagcount, 0);

    // A path that was never written gives a failed open, with the system's own text as the reason.
    const QString missing = m_dir->filePath(QStringLiteral("missing.Sav"));
    const auto result = load(missing);
    QCOMPARE(result.status, LoadStatus::OpenFailed);
    QCOMPARE(result.reason, missingFileReason());
}

void TestSaveLoader::moneyAtTheEndOfTheFile_data()
{
    QTest::addColumn<int>("fromTheEnd"); // where the marker starts, before the end of the file
    QTest::addColumn<bool>("money");
    // The file has 520000 bytes, so the marker starts at 519980, the money at 519992 and the sand
    // at 519996, which ends exactly with the file.
    QTest::newRow("money and sand are the last eight bytes") << 20 << true;
    // The money would fit at 519996, but the sand would start at 520000. The two are taken
    // together or not at all, so the money is not read either.
    QTest::newRow("the sand would lie past the end") << 16 << false;
    QTest::newRow("the money would lie past the end") << 12 << false;
}

void TestSaveLoader::moneyAtTheEndOfTheFile()
{
    QFETCH(int, fromTheEnd);
    QFETCH(bool, money);
    SaveImage image(520000);
    const int32_t m = int32_t(image.size()) - fromTheEnd;
    image.characters(B1, party(1)).marker(m, 4321, 65);
    const auto result = load(write(image));
    QCOMPARE(result.status, LoadStatus::Loaded);
    QVERIFY(result.markerFound);
    QCOMPARE(m_state.moneypos, money ? m + 12 : 0);
    // The zeros come from the fresh document that init() made for this row.
    QCOMPARE(m_state.money, money ? 4321 : 0);
    QCOMPARE(m_state.sand, money ? 65 : 0);
    QCOMPARE(m_state.bagpos, 0);
}

void TestSaveLoader::moreEntriesThanTheBagHolds()
{
    const int32_t m = savebuilder::typicalMarker(1);
    SaveImage image;
    image.characters(B1, party(1)).marker(m);
    // The ids repeat after 80 entries, from 1101 to 1180, but the count is the entry's own index,
    // so it tells which entry ended up in a slot.
    std::vector<bagslot> entries;
    for (int i = 0; i < BagCapacity + 5; ++i)
        entries.push_back({1101 + i % 80, i});
    image.items(m, 0, entries);
    const auto result = load(write(image));
    QCOMPARE(result.status, LoadStatus::Loaded);
    QCOMPARE(m_state.bagcount, BagCapacity);
    QVERIFY(m_state.bagoverflow);
    QCOMPARE(result.droppedEntries, 5);
    // The entries kept are the first ones, in file order; the five past the capacity are dropped.
    QCOMPARE(m_state.bag[BagCapacity - 1].num, BagCapacity - 1);

    // A bag that is exactly full is no overflow. This load starts from the document whose overflow
    // mark is set, so it also shows that the mark is cleared.
    entries.resize(BagCapacity);
    image.items(m, 0, entries);
    QCOMPARE(load(write(image)).droppedEntries, 0);
    QCOMPARE(m_state.bagcount, BagCapacity);
    QVERIFY(!m_state.bagoverflow);
}

void TestSaveLoader::affectionsAreResetOnEachLoad()
{
    const int32_t m = savebuilder::typicalMarker(1);
    SaveImage first;
    first.characters(B1, party(1)).marker(m);
    // Ids 893 and 896 land in favor[1] and favor[4]; the empty record ends the affections.
    first.record(m, 0, 893, 70).record(m, 1, 896, 30).record(m, 2, 0, 0);
    QCOMPARE(load(write(first)).status, LoadStatus::Loaded);
    QCOMPARE(m_state.favor[1], 70);
    QCOMPARE(m_state.favor[4], 30);

    SaveImage second;
    second.characters(B1, party(1)).marker(m);
    // This save names only id 894, which is favor[2]. The 70 and 30 of the first save must drop to
    // 0 instead of staying in the document.
    second.record(m, 0, 894, 8).record(m, 1, 0, 0);
    QCOMPARE(load(write(second, QStringLiteral("Save02.Sav"))).status, LoadStatus::Loaded);
    QCOMPARE(m_state.favor[1], 0);
    QCOMPARE(m_state.favor[2], 8);
    QCOMPARE(m_state.favor[4], 0);
}

void TestSaveLoader::fileTooLargeForOffsets()
{
    const QString path = write(SaveImage());
    QFile file(path);
    // A sparse file: no disk space is used for the hole.
    QVERIFY(file.resize(LargestSaveSize + 1));
    // One byte past the limit is refused for its size, although the file starts with the magic.
    QCOMPARE(load(path).status, LoadStatus::TooLarge);
    QCOMPARE(m_state.charcount, 0);
}

void TestSaveLoader::noSaveIsRefusedBeforeItIsRead_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("magic");
    QTest::addColumn<int>("reads");
    // The magic is present here, so the refusal can come from the size alone, before any read.
    QTest::newRow("too small") << qint64(SmallestSaveSize - 1) << true << 0;
    // 64 MiB, or 67108864 bytes, passes the size limits, so one read is needed to see that the
    // magic is missing.
    QTest::newRow("64 MiB without the magic") << (qint64(64) << 20) << false << 1;
}

// A file that is no save is known by its size, or by its first piece, and
// nothing more of it is read.
void TestSaveLoader::noSaveIsRefusedBeforeItIsRead()
{
    QFETCH(qint64, size);
    QFETCH(bool, magic);
    QFETCH(int, reads);
    const QString path = m_dir->filePath(QStringLiteral("Big.Sav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (magic)
        file.write(Magic.data(), qint64(Magic.size()));
    // A sparse file: no disk space is used for the hole.
    QVERIFY(file.resize(size));
    file.close();
    // No fault is set, so this one serves as a counter of reads.
    FaultyFiles files;
    const auto result = saveloader::loadSave(files, path);
    QCOMPARE(result.status, LoadStatus::NotASave);
    QCOMPARE(files.calls.reads, reads);
    QCOMPARE(heldOfAFile(result.document), QStringList{});
}

void TestSaveLoader::failingReadLeavesNothing_data()
{
    QTest::addColumn<bool>("unknownSize");
    QTest::newRow("each read in turn fails") << false;
    QTest::newRow("the size is not known") << true;
}

// After a good save, one whose reading fails is reported as a failed open,
// with the system's reason, and nothing of either file stays in the state.
// Each read the loader makes is failed in turn, until a load needs fewer.
void TestSaveLoader::failingReadLeavesNothing()
{
    QFETCH(bool, unknownSize);
    const QString good = write(savebuilder::demoSave(), QStringLiteral("Good.Sav"));
    const QString failing = write(savebuilder::demoSave());
    int failedReads = 0;
    // The loop has no bound of its own. If a load takes three reads, rounds 1 to 3 fail; in round
    // 4 only three reads are made, nothing fails, and the loop ends with a good load.
    for (int n = 1;; ++n) {
        // The good save is loaded again in every round, because the failed load before has emptied
        // m_state. Without something held, the check for an empty state would prove nothing.
        QCOMPARE(load(good).status, LoadStatus::Loaded);
        QVERIFY(!heldOfAFile(m_state).isEmpty());
        FaultyFiles files;
        files.faults.unknownSize = unknownSize;
        // Reads are numbered from 1, so 0 picks none and leaves the unknown size as the sole
        // fault.
        files.faults.failingRead = unknownSize ? 0 : n;
        const auto result = saveloader::loadSave(files, failing, std::move(m_state));
        m_state = result.document;
        // Fewer reads than n means that the read chosen to fail was never reached.
        if (!unknownSize && files.calls.reads < n) {
            QCOMPARE(result.status, LoadStatus::Loaded);
            break;
        }
        QCOMPARE(result.status, LoadStatus::OpenFailed);
        QCOMPARE(result.reason, unknownSize ? QStringLiteral("unknown file size")
                                            : QStringLiteral("Input/output error"));
        QCOMPARE(heldOfAFile(m_state), QStringList{});
        QCOMPARE(m_state.savename, QString());
        ++failedReads;
        // An unknown size does not depend on n, so one round is enough.
        if (unknownSize)
            break;
    }
    // Guards against a loop that ends in its first round without having failed a read.
    QVERIFY(failedReads > 0);
}

// Every cut of a save, from just below the smallest size through the
// marker region and the item list, loads without reading past the end.
void TestSaveLoader::failedLoadsReturnTheEmptiedDocument_data()
{
    QTest::addColumn<QString>("file"); // written as a save, or not at all
    QTest::addColumn<int>("status");
    QTest::newRow("missing") << QString() << int(LoadStatus::OpenFailed);
    // The text only has to be non-empty: it selects the ten-byte image written as Short.Sav.
    QTest::newRow("not a save") << "short" << int(LoadStatus::NotASave);
}

// What the file does not reach stays as the document it replaces held it.
void TestSaveLoader::failedLoadsReturnTheEmptiedDocument()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QCOMPARE(load(write(savebuilder::demoSave())).status, LoadStatus::Loaded);
    // Passed to loadSave as a copy, so that it is still whole when the expected document is built
    // from it.
    SaveDocument previous = m_state;
    previous.savename = QStringLiteral("/saves/Save01.Sav");
    // The save before held more entries than the bag: its mark must go too.
    previous.bagoverflow = true;
    const QString path = file.isEmpty() ? m_dir->filePath(QStringLiteral("None.Sav"))
                                        : write(SaveImage(10), QStringLiteral("Short.Sav"));
    const saveloader::LoadResult result =
        saveloader::loadSave(fileaccess::nativeFileSystem(), path, previous);
    QCOMPARE(int(result.status), status);
    // Comparing whole documents pins down both sides: the members reset below must be empty, and
    // all others, such as savename, the characters and the bag's slots, must be unchanged.
    SaveDocument emptied = previous;
    emptied.charcount = emptied.bagcount = 0;
    emptied.moneypos = emptied.bagpos = 0;
    emptied.bagoverflow = false;
    emptied.saveimage.clear();
    emptied.favor.fill(0);
    QCOMPARE(result.document, emptied);
}

void TestSaveLoader::everyTruncationLoadsSafely()
{
    // The marker lies just above the smallest size, so the cuts pass through the items, the marker
    // and finally the size limit.
    const int32_t m = 500010;
    SaveImage image(500000 + 1200);
    image.characters(B1, party(2)).marker(m);
    image.record(m, 0, 893, 1);
    image.items(m, 1, {{101, 1}, {102, 2}, {103, 3}, {104, 4}, {105, 5}, {106, 6}, {107, 7}});
    const QString path = write(image);
    QFile file(path);
    int lastBagcount = -1;
    // The same file is shortened by one byte per step, from 501200 down to 499990. The last ten
    // sizes, from 499999 on, are no longer a save.
    for (int64_t size = image.size(); size >= 499990; --size) {
        QVERIFY(file.resize(size));
        const auto result = load(path);
        QCOMPARE(result.status, size >= 500000 ? LoadStatus::Loaded : LoadStatus::NotASave);
        if (result.status != LoadStatus::Loaded)
            continue;
        QCOMPARE(m_state.charcount, 2);
        // A marker cut in its middle is not found, but the load still succeeds with both
        // characters.
        QCOMPARE(result.markerFound, size >= m + int64_t(Marker.size()));
        // Each record whose id and count lie inside the file is still read:
        // the entries are records 1 to 7.
        int inside = 0;
        // Record 0 is the affection, so the entries count from 1. An entry needs only its head
        // inside the file; the rest of the record may be cut off.
        for (int n = 1; n <= 7; ++n)
            inside += recordOffset(m + FirstRecordOffset, n) + RecordHeadSize <= size ? 1 : 0;
        QCOMPARE(m_state.bagcount, inside);
        lastBagcount = m_state.bagcount;
    }
    // The last size that loads is 500000, which ends before the marker, so no entry is left. The
    // starting value -1 would remain if no load had succeeded.
    QCOMPARE(lastBagcount, 0);
}

void TestSaveLoader::garbageAfterTheMagic()
{
    // The fixed seed gives the same files on each run, so a failing round can be repeated.
    QRandomGenerator random(20261222);
    for (int round = 0; round < 20; ++round) {
        // Between 500000 and 503999 bytes, so the size check does not refuse the file.
        QByteArray bytes(500000 + int(random.bounded(4000)), Qt::Uninitialized);
        for (char& each : bytes)
            each = char(random.bounded(256));
        // Small values make the scan's range tests pass now and then.
        for (int i = ScanFirst; i < ScanLast + 200; i += 4)
            bytes[i + 1] = bytes[i + 2] = bytes[i + 3] = 0;
        // Written over the random bytes last, so that the loader accepts the file and goes on to
        // scan the garbage.
        bytes.replace(0, int(Magic.size()), Magic.data());
        QFile file(m_dir->filePath(QStringLiteral("garbage.Sav")));
        // The rounds share one file name; truncating keeps the tail of a longer earlier round out
        // of this one.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        QCOMPARE(load(file.fileName()).status, LoadStatus::Loaded);
        // What the scan finds in random bytes is not predicted, only that the counts stay within
        // five characters and the bag's capacity.
        QVERIFY(m_state.charcount >= 0 && m_state.charcount <= 5);
        QVERIFY(m_state.bagcount >= 0 && m_state.bagcount <= BagCapacity);
    }
}

QTEST_GUILESS_MAIN(TestSaveLoader)
#include "tst_saveloader.moc"
