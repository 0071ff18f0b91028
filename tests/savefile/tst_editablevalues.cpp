// SPDX-License-Identifier: GPL-3.0-or-later
// Every value the tree lets the user edit is written where its row says,
// in the block and in the game's copy, and nowhere else, and the next open
// reads it back.

#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "state/editablevalues.h"
#include "support/testsaves.h"

#include <QTest>

// Sets one value of a character as the save builder lays it out.
using SetBuilt = void (*)(savebuilder::Character&, int32_t);
Q_DECLARE_METATYPE(SetBuilt)

class TestEditableValues : public QObject {
    Q_OBJECT

private slots:
    void eachValueIsWrittenWhereItsRowSays_data();
    void eachValueIsWrittenWhereItsRowSays();
};

// The rows by their labels, each with where the save builder puts its value:
// the positions come from the builder's layout, not from the table tested.
void TestEditableValues::eachValueIsWrittenWhereItsRowSays_data()
{
    QTest::addColumn<int>("character");
    QTest::addColumn<QString>("label");
    QTest::addColumn<SetBuilt>("setBuilt");
    const std::pair<const char*, SetBuilt> values[] = {
        {"体力",
         [](savebuilder::Character& c, int32_t v) {
             c.hp = v;
         }},
        {"真气",
         [](savebuilder::Character& c, int32_t v) {
             c.mp = v;
         }},
        {"力量",
         [](savebuilder::Character& c, int32_t v) {
             c.attr[0] = v;
         }},
        {"仙骨",
         [](savebuilder::Character& c, int32_t v) {
             c.attr[1] = v;
         }},
        {"强壮",
         [](savebuilder::Character& c, int32_t v) {
             c.attr[2] = v;
         }},
        {"御法",
         [](savebuilder::Character& c, int32_t v) {
             c.attr[3] = v;
         }},
        {"速度",
         [](savebuilder::Character& c, int32_t v) {
             c.attr[4] = v;
         }},
        {"附加技能点数",
         [](savebuilder::Character& c, int32_t v) {
             c.points = v;
         }},
    };
    for (const int k : {1, 3})
        for (const auto& [label, setBuilt] : values)
            QTest::addRow("%s of character %d", label, k)
                << k << QString::fromUtf8(label) << setBuilt;
}

void TestEditableValues::eachValueIsWrittenWhereItsRowSays()
{
    QFETCH(int, character);
    QFETCH(QString, label);
    QFETCH(SetBuilt, setBuilt);
    const int row = editable::rowNamed(label);
    QVERIFY(row >= 0);
    const editable::CharacterValue& value = editable::characterValues[std::size_t(row)];
    QVERIFY(value.isValue());
    const savebuilder::SaveImage original =
        savebuilder::SaveImage().characters(B1, party(5)).marker(savebuilder::typicalMarker(5));
    saveloader::LoadResult loaded =
        saveloader::loadImage(fileaccess::Bytes(original.bytes().begin(), original.bytes().end()));
    QCOMPARE(loaded.status, saveloader::LoadStatus::Loaded);
    SaveDocument document = std::move(loaded.document);
    // Within every limit, and unlike any value a test save holds.
    const int32_t edited = value.firstCharacter ? value.firstCharacter->high - 7 : 987;
    QVERIFY(editable::readsBack(value, character, edited));
    editable::valueOf(document.chars[std::size_t(character)], value) = edited;

    const std::optional<fileaccess::Bytes> saved = savewriter::savedImage(document);
    QVERIFY(saved);
    savebuilder::Character built = loadedCharacter(character);
    setBuilt(built, edited);
    savebuilder::SaveImage expected = original;
    expected.character(characterBlock(character), built);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(saved->data()), qsizetype(saved->size())),
             expected.bytes());
    const saveloader::LoadResult readBack = saveloader::loadFromMemory(*saved);
    QCOMPARE(readBack.document.chars, document.chars);
}

QTEST_GUILESS_MAIN(TestEditableValues)
#include "tst_editablevalues.moc"
