// SPDX-License-Identifier: GPL-3.0-or-later
// Every value the tree lets the user edit is written where its row says,
// in the block and in the game's copy, and nowhere else, and the next open
// reads it back.

#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "state/editablevalues.h"
#include "support/testsaves.h"

#include <QTest>

class TestEditableValues : public QObject {
    Q_OBJECT

private slots:
    void eachValueIsWrittenWhereItsRowSays_data();
    void eachValueIsWrittenWhereItsRowSays();
};

void TestEditableValues::eachValueIsWrittenWhereItsRowSays_data()
{
    QTest::addColumn<int>("character");
    QTest::addColumn<int>("row");
    for (const int k : {1, 3})
        for (std::size_t r = 0; r < editable::characterValues.size(); ++r)
            if (editable::characterValues[r].isValue())
                QTest::addRow("%s of character %d",
                              qPrintable(editable::characterValues[r].label.toString()), k)
                    << k << int(r);
}

void TestEditableValues::eachValueIsWrittenWhereItsRowSays()
{
    QFETCH(int, character);
    QFETCH(int, row);
    const editable::CharacterValue& value = editable::characterValues[std::size_t(row)];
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
    savebuilder::SaveImage expected = original;
    const int32_t block = characterBlock(character);
    expected.putInt32(block + value.blockOffset, edited);
    if (value.copyOffset != editable::NoOffset)
        expected.putInt32(block + value.copyOffset, edited);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(saved->data()), qsizetype(saved->size())),
             expected.bytes());
    const saveloader::LoadResult readBack = saveloader::loadFromMemory(*saved);
    QCOMPARE(readBack.document.chars, document.chars);
}

QTEST_GUILESS_MAIN(TestEditableValues)
#include "tst_editablevalues.moc"
