// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"
#include "saveformat/savelayout.h"

#include <QTest>

using namespace savelayout;
using savebuilder::Character;
using savebuilder::SaveImage;

namespace {

// The span borrows the image's bytes and owns none of them, so the image has to outlive the reads
// made through it. After changing an image, build a new stretch rather than rely on an older
// pointer.
MemoryStretch wholeFile(const SaveImage& image)
{
    return MemoryStretch(
        std::span(reinterpret_cast<const uint8_t*>(image.bytes().constData()), image.size()));
}

// Passing `start` along keeps positions counted from the beginning of the file: with a start of
// 275288, a marker at 300000 is reported as 300000, not 24712. `start` must lie between 0 and the
// image's size, since a negative remainder would turn into a huge unsigned length.
MemoryStretch tailFrom(const SaveImage& image, int64_t start)
{
    return MemoryStretch(
        std::span(reinterpret_cast<const uint8_t*>(image.bytes().constData()) + start,
                  std::size_t(image.size() - start)),
        start);
}

// The explicit length takes exactly the marker's bytes, with no need for a terminating zero.
QByteArray markerBytes()
{
    return QByteArray(reinterpret_cast<const char*>(Marker.data()), Marker.size());
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in `_data` fills a table first, and the
// slot of the same name without that ending then runs once per row. The tests build a synthetic
// save in memory, read it through the layout functions and compare what comes back, so no file on
// disk is needed.
class TestSaveLayout : public QObject {
    Q_OBJECT

private slots:
    void constants_data();
    void constants();
    void markerAndMagic();
    void headerTest_data();
    void headerTest();
    void characterScan_data();
    void characterScan();
    void characterBlocksStopAtZeroHp();
    void markerSearchStart();
    void markerSearch_data();
    void markerSearch();
    void moneyPastTheEndIsAbsent();
    void itemListWalk_data();
    void itemListWalk();
    void characterFields();
};

// The layout's numbers against the game's own, written out here rather than
// taken from the constants they check.
void TestSaveLayout::constants_data()
{
    QTest::addColumn<qint64>("constant");
    QTest::addColumn<qint64>("value");
    // The casts matter: a row's values must have exactly the column's type, and int64_t and qint64
    // are different types on some platforms. Widening also lets constants of different integer
    // types share one table.
    const auto row = [](const char* name, int64_t constant, int64_t value) {
        QTest::newRow(name) << qint64(constant) << qint64(value);
    };
    row("smallest save", SmallestSaveSize, 500000);
    row("scan first", ScanFirst, 195924);
    row("scan last", ScanLast, 198924);
    row("scan step", ScanStep, 4);
    row("character stride", CharacterStride, 39644);
    row("quick HP low", QuickHpMin, 1);
    row("quick HP high", QuickHpMax, 9999);
    row("quick MP low", QuickMpMin, 1);
    row("quick MP high", QuickMpMax, 999);
    row("attribute low", AttrMin, 1);
    row("attribute high", AttrMax, 999);
    row("HP", HpOffset, 0);
    row("MP", MpOffset, 4);
    row("attributes", AttrOffset, 12);
    row("level", LevelOffset, 36);
    row("HP copy", HpCopyOffset, 160);
    row("MP copy", MpCopyOffset, 164);
    row("attribute copy", AttrCopyOffset, 172);
    row("equipment", EquipmentOffset, 22648);
    row("equipment stride", EquipmentStride, 140);
    row("socket block", SocketBlockSize, 64);
    row("skill points", PointsOffset, 23800);
    row("money", MoneyOffset, 12);
    row("second currency", SandOffset, 16);
    row("record count", RecordCountOffset, 24);
    row("first record", FirstRecordOffset, 28);
    row("record size", RecordSize, 140);
    row("record id", RecordIdOffset, 0);
    row("record count field", RecordCountFieldOffset, 4);
    row("first affection id", AffectionFirstId, 893);
    row("last affection id", AffectionLastId, 896);
    row("search start without characters", SearchStartWithoutCharacters, 159284);
    // Slots count from 1, so slot 3 lies two strides of 140 into the equipment: 2 * 140 = 280.
    row("slot 3 of a block at 200000", socketBlockOffset(200000, 3), 200000 + 22648 + 280);
    // Records count from 0, unlike slots, so record 2 also lies 280 bytes on. The base is the
    // first record's position, here marker 400000 plus 28, not the marker itself.
    row("record 2 after 400028", recordOffset(400028, 2), 400028 + 280);
}

void TestSaveLayout::constants()
{
    QFETCH(qint64, constant);
    QFETCH(qint64, value);
    QCOMPARE(constant, value);
}

void TestSaveLayout::markerAndMagic()
{
    QCOMPARE(markerBytes(), QByteArray::fromHex("693A3B3948F43041"));
    // Comparing with the length of Magic included would also expose a stray terminating zero
    // counted as part of it.
    QCOMPARE(QByteArray(Magic.data(), qsizetype(Magic.size())), QByteArray("ZevraSaveFile"));
}

void TestSaveLayout::headerTest_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("changedByte"); // -1: the magic as it is
    QTest::addColumn<bool>("accepted");
    QTest::newRow("smallest save") << 500000 << -1 << true;
    QTest::newRow("one byte short") << 499999 << -1 << false;
    QTest::newRow("first byte differs") << 500000 << 0 << false;
    // The magic has 13 characters, at bytes 0 to 12. This row and the next pin its end: byte 12
    // counts, byte 13 does not.
    QTest::newRow("last magic byte differs") << 500000 << 12 << false;
    QTest::newRow("byte after the magic is free") << 500000 << 13 << true;
}

void TestSaveLayout::headerTest()
{
    QFETCH(int, size);
    QFETCH(int, changedByte);
    QFETCH(bool, accepted);
    SaveImage image(size);
    if (changedByte >= 0)
        image.putBytes(changedByte, QByteArray(1, '#'));
    QCOMPARE(passesHeaderTest(wholeFile(image)), accepted);
}

void TestSaveLayout::characterScan_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("badAttributeOffset"); // 0: none
    QTest::addColumn<int>("badValue");
    QTest::addColumn<int>("expected"); // -1: no character block
    // Both ends of the window are candidates: 195924 and 198924, 3000 bytes apart, which makes 751
    // positions at a step of 4.
    QTest::newRow("first candidate") << ScanFirst << 0 << 0 << ScanFirst;
    QTest::newRow("last candidate") << ScanLast << 0 << 0 << ScanLast;
    QTest::newRow("past the window") << ScanLast + ScanStep << 0 << 0 << -1;
    // A valid block two bytes off the step must be missed, so the scan may not fall back to trying
    // positions in between.
    QTest::newRow("off the step") << ScanFirst + 2 << 0 << 0 << -1;
    // Attributes are four bytes each, so an offset of 8 spoils the third one. A single value out
    // of range is enough to reject the block.
    QTest::newRow("attribute 0") << 196400 << AttrOffset + 8 << 0 << -1;
    QTest::newRow("attribute 1000") << 196400 << AttrOffset << 1000 << -1;
    QTest::newRow("copy attribute 1000") << 196400 << AttrCopyOffset + 16 << 1000 << -1;
    QTest::newRow("HP 10000") << 196400 << HpOffset << 10000 << -1;
    QTest::newRow("HP 9999") << 196400 << HpOffset << 9999 << 196400;
    QTest::newRow("HP 1") << 196400 << HpOffset << 1 << 196400;
    QTest::newRow("MP 999") << 196400 << MpOffset << 999 << 196400;
    QTest::newRow("MP 1") << 196400 << MpOffset << 1 << 196400;
    QTest::newRow("attribute 999") << 196400 << AttrOffset + 16 << 999 << 196400;
    QTest::newRow("attribute 1") << 196400 << AttrOffset << 1 << 196400;
    // The copies are held to the same range but need not equal the attributes: this row changes
    // only a copy and the row before only an attribute, and both blocks are accepted.
    QTest::newRow("copy attribute 999") << 196400 << AttrCopyOffset << 999 << 196400;
    QTest::newRow("copy attribute 0") << 196400 << AttrCopyOffset << 0 << -1;
    QTest::newRow("MP 1000") << 196400 << MpOffset << 1000 << -1;
    QTest::newRow("MP 0") << 196400 << MpOffset << 0 << -1;
}

void TestSaveLayout::characterScan()
{
    QFETCH(int, block);
    QFETCH(int, badAttributeOffset);
    QFETCH(int, badValue);
    QFETCH(int, expected);
    SaveImage image;
    image.character(block, Character{});
    // HpOffset is itself 0, so the offset alone cannot mean "no change"; HP 10000 is written
    // because its value is not 0. The price is that a row cannot ask for an HP of 0, which would
    // count as no change.
    if (badAttributeOffset != 0 || badValue != 0)
        image.putInt32(block + badAttributeOffset, badValue);
    const auto found = scanForFirstCharacter(wholeFile(image));
    QCOMPARE(found.value_or(-1), expected);
}

void TestSaveLayout::characterBlocksStopAtZeroHp()
{
    SaveImage image;
    image.characters(savebuilder::TypicalFirstBlock, {Character{}, Character{}, Character{}});
    // Block 5 looks like a character, but the walk ended at block 4.
    image.character(savebuilder::TypicalFirstBlock + 4 * CharacterStride, Character{});
    std::vector<int32_t> blocks;
    for (const charrec& block : characterBlocks(wholeFile(image), savebuilder::TypicalFirstBlock))
        blocks.push_back(block.pos);
    const std::vector<int32_t> expected{savebuilder::TypicalFirstBlock,
                                        savebuilder::TypicalFirstBlock + CharacterStride,
                                        savebuilder::TypicalFirstBlock + 2 * CharacterStride};
    // Comparing the whole list checks the number of blocks and their order along with the
    // positions.
    QCOMPARE(blocks, expected);
}

void TestSaveLayout::markerSearchStart()
{
    // The qualification is needed: inside this slot the bare name would find the slot itself, not
    // the function under test. With no characters the search falls back to the fixed start.
    QCOMPARE(savelayout::markerSearchStart({}), 159284);
    std::vector<charrec> three(3);
    // Only the last block's position is set, so the result shows that the search starts at the
    // last character. 275288 is a first block at 196000 plus two strides of 39644.
    three[2].pos = 275288;
    QCOMPARE(savelayout::markerSearchStart(three), 275288);
}

void TestSaveLayout::markerSearch_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("at");       // where the bytes go; negative: from the end
    QTest::addColumn<int>("expected"); // offset of M relative to `at`, or -1
    const QByteArray marker = markerBytes();
    QTest::newRow("plain") << marker << 300000 << 0;
    // The marker begins two bytes after the false start. The rows below show that a failed match
    // uses up nine bytes, so the search resumes beyond this marker's beginning and misses it.
    QTest::newRow("false start hides the marker")
        << QByteArray("\x69\x3A") + marker << 300000 << -1;
    // Two matching bytes and seven others put the marker nine bytes on, the nearest distance at
    // which it is found again. With one byte less, in the next row, it is passed over.
    QTest::newRow("false start far enough ahead")
        << QByteArray("\x69\x3A") + QByteArray(7, '\x90') + marker << 300000 << 9;
    QTest::newRow("marker 8 bytes after a false start is passed over")
        << QByteArray("\x69\x3A") + QByteArray(6, '\x90') + marker << 300000 << -1;
    // A longer partial match uses up the same nine bytes, so the marker right after them is still
    // found.
    QTest::newRow("false start of six matching bytes")
        << QByteArray("\x69\x3A\x3B\x39\x48\xF4\x30\x90\x90") + marker << 300000 << 9;
    QTest::newRow("last byte is the file's") << marker << -8 << 0;
    // These seven bytes end with the file, so the match runs out of data before the eighth and
    // must report none.
    QTest::newRow("cut by the end") << marker.left(7) << -7 << -1;
    // The stretch searched starts at 275288, so a complete marker at 250000 is never seen.
    QTest::newRow("before the stretch") << marker << 250000 << -1;
}

// The whole stretch at once, and piece by piece as a load reads it,
// wherever the pieces end: the same marker, or none.
void TestSaveLayout::markerSearch()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, at);
    QFETCH(int, expected);
    SaveImage image;
    const int64_t where = at >= 0 ? at : image.size() + at;
    image.putBytes(where, bytes);
    // Turns the row's relative offset into a file position: bytes put at 300000 with an expected 9
    // give 300009.
    const int64_t wanted = expected >= 0 ? where + expected : -1;
    const auto offset = [](const std::optional<int32_t>& found) {
        return found ? int64_t(*found) : int64_t(-1);
    };
    QCOMPARE(offset(findMarker(tailFrom(image, 275288))), wanted);
    // Pieces of 1 and 7 bytes are shorter than the marker and so split it; 9 is the length that a
    // failed match uses up.
    for (const std::size_t piece : {1, 7, 9, 4096}) {
        MarkerSearch search(tailFrom(image, 275288));
        // take() gets the total available so far, not the size of the new piece. The total is not
        // capped at the stretch's end, and the loop ends only because finished() turns true there
        // even without a marker.
        for (std::size_t available = piece; !search.finished(); available += piece)
            search.take(available);
        QCOMPARE(offset(search.marker()), wanted);
    }
}

void TestSaveLayout::moneyPastTheEndIsAbsent()
{
    SaveImage image;
    const auto file = wholeFile(image);
    // With the marker 8 bytes before the end, the money at +12 would start 4 bytes past it.
    QVERIFY(!readMoney(file, int32_t(image.size() - 8)).has_value());
    // Here the money fits, but only three of the second currency's four bytes do. The result is
    // absent as a whole, not half filled.
    QVERIFY(!readMoney(file, int32_t(image.size() - SandOffset - 3)).has_value());
    image.putInt32(image.size() - 8, 77).putInt32(image.size() - 4, 88);
    // The closest marker that still works is 20 bytes before the end: +12 is the money at size -
    // 8, and +16 the second currency in the last four bytes. The stretch is made anew because the
    // image has changed since `file` was taken.
    const auto money = readMoney(wholeFile(image), int32_t(image.size() - SandOffset - 4));
    QVERIFY(money.has_value());
    QCOMPARE(money->money, 77);
    QCOMPARE(money->sand, 88);
}

void TestSaveLayout::itemListWalk_data()
{
    // Records as id,count pairs; a list not ended by an empty record runs
    // into the end of the file when `atEnd` is set.
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<QList<int>>("affections"); // favor 1 to 4, -1 when not met
    // Once an ordinary entry has been met, an empty record ends the list, so the affection record
    // behind it is not read and stays unmet.
    QTest::newRow("entries then empty")
        << QList<int>{101, 2, 1401, 1, 0, 0, 893, 9} << false << QList<int>{101, 2, 1401, 1}
        << QList<int>{-1, -1, -1, -1};
    // Before the first ordinary entry, empty records are stepped over instead of ending the walk.
    // Ids map to places by subtracting 892, so 894 fills the second and 896 the fourth.
    QTest::newRow("empty and affection records lead")
        << QList<int>{0, 0, 894, 40, 0, 0, 896, 12, 301, 5, 0, 0} << false << QList<int>{301, 5}
        << QList<int>{-1, 40, -1, 12};
    QTest::newRow("affections between entries")
        << QList<int>{101, 1, 893, 7, 102, 3, 0, 0} << false << QList<int>{101, 1, 102, 3}
        << QList<int>{7, -1, -1, -1};
    QTest::newRow("later affection overrides") << QList<int>{895, 1, 895, 2, 101, 1, 0, 0} << false
                                               << QList<int>{101, 1} << QList<int>{-1, -1, 2, -1};
    QTest::newRow("negative count kept") << QList<int>{1101, -5, 0, 0} << false
                                         << QList<int>{1101, -5} << QList<int>{-1, -1, -1, -1};
    QTest::newRow("runs into the end of the file")
        << QList<int>{101, 1, 102, 2} << true << QList<int>{101, 1, 102, 2}
        << QList<int>{-1, -1, -1, -1};
}

void TestSaveLayout::itemListWalk()
{
    QFETCH(QList<int>, records);
    QFETCH(bool, atEnd);
    QFETCH(QList<int>, entries);
    QFETCH(QList<int>, affections);
    const int count = int(records.size() / 2);
    // At the end, the last record has only its first 8 bytes in the file.
    const int64_t size = atEnd ? 400000 + FirstRecordOffset + (count - 1) * RecordSize + 8 : 600000;
    SaveImage image(size);
    const int32_t m = 400000;
    image.marker(m);
    for (int n = 0; n < count; ++n)
        image.record(m, n, records[2 * n], records[2 * n + 1]);
    // The stretch starts at 300000 while the marker is passed as a file position, so the walk is
    // also tried on a stretch that does not begin at byte 0.
    const ItemList list = walkItemList(tailFrom(image, 300000), m);
    QList<int> walked;
    for (const bagslot& entry : list.entries)
        walked << entry.id << entry.num;
    QCOMPARE(walked, entries);
    // The list's affections are indexed from 1 and the row's from 0, hence k - 1.
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(list.affection[std::size_t(k)].value_or(-1), affections[k - 1]);
}

void TestSaveLayout::characterFields()
{
    Character c;
    c.hp = 321;
    // Outside the range of 1 to 999 that the scan demands. Walking the blocks from a known
    // position applies no such test and must return the signed value as it is.
    c.mp = -5;
    c.attr = {11, 22, 33, 44, 55};
    c.level = 9;
    c.points = 4;
    c.sockets[2].soul[0] = 1403;
    c.sockets[2].opened = {1, 1, 1, 0, 0, 0, 0, 0};
    SaveImage image;
    image.character(200000, c);
    // Zero HP in the next block ends the walk, so exactly one character is expected.
    image.putInt32(200000 + CharacterStride + HpOffset, 0);
    const auto blocks = characterBlocks(wholeFile(image), 200000);
    // A failed comparison leaves the test here, which protects the access to blocks[0] below.
    QCOMPARE(blocks.size(), std::size_t(1));
    const charrec* character = &blocks[0];
    QCOMPARE(character->hp, 321);
    QCOMPARE(character->mp, -5);
    // The record read back counts its attributes from 1, the builder's Character from 0: attr[0] =
    // 11 comes back as attr[1].
    QCOMPARE(character->attr[1], 11);
    QCOMPARE(character->attr[5], 55);
    QCOMPARE(character->level, 9);
    QCOMPARE(wholeFile(image).int32At(200000 + PointsOffset).value_or(-1), 4);
    QCOMPARE(character->pos, 200000);
    // Slot 3 is the builder's sockets[2], because slots count from 1 here too.
    const auto sockets = readSocketBlock(wholeFile(image), 200000, 3);
    QVERIFY(sockets.has_value());
    QCOMPARE(sockets->soul[0], 1403);
    // Places 2 and 3 are where the opened flags change from 1 to 0, so flags read one place off
    // would show.
    QCOMPARE(sockets->opened[2], 1);
    QCOMPARE(sockets->opened[3], 0);
}

// This main creates no application object, so the tests must not depend on an event loop. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestSaveLayout)
#include "tst_savelayout.moc"
