// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/opensave.h"
#include "editing/bulk.h"
#include "editing/values.h"
#include "savebuilder.h"
#include "support/testsaves.h"
#include "ui/tree/savetreemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using savebuilder::Character;
using savebuilder::SaveImage;
using savetree::Group;
using savetree::Row;
using savetree::RowKind;
using values::ValuePlace;

// Lets a data column and QFETCH carry a ValuePlace by value.
Q_DECLARE_METATYPE(ValuePlace)

namespace {

// Three characters, the money and the affections.
SaveImage threeCharacterSave()
{
    // The vector counts from 0 and the model's characters from 1, so party[1] is the character
    // with index 2. Its MP of -5 and the third character's 7 points are the numbers the row texts
    // below expect.
    std::vector<Character> party(3);
    party[1].mp = -5;
    party[2].points = 7;
    SaveImage image;
    // The marker's position depends on the number of characters, so the 3 has to match the size of
    // the party.
    const int32_t m = savebuilder::typicalMarker(3);
    // 4321 and 65 come back as the money row and the 宝沙 row.
    image.characters(B1, party).marker(m, 4321, 65);
    // The 33 is what the fourth affection row shows.
    image.record(m, 0, 896, 33);
    return image;
}

} // namespace

// Runs the tree model over a real OpenSave, without a window. A test writes a save, opens it
// through OpenSave, and then asks the model for rows by path or by what they stand for. Edits go
// through OpenSave too, and signal spies record what the model reports to its views. A model
// tester is attached throughout and checks the structure along the way.
class TestSaveTreeModel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyRowSaysWhatItStandsFor_data();
    void everyRowSaysWhatItStandsFor();
    void aSaveWithoutTheMarkerShowsItsCharactersAlone();
    void anEditShowsItsRowAlone_data();
    void anEditShowsItsRowAlone();
    void aStepOfManyEditsShowsEachOfItsRows();
    void anOpenShowsEveryRowAnew();

private:
    void open(const SaveImage& image);
    // The row at that path of positions from the top.
    QModelIndex at(const QList<int>& path) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared before m_open, which is built from it, so it outlives that object at destruction as
    // well.
    Catalogue m_catalogue;
    std::unique_ptr<document::OpenSave> m_open;
    std::unique_ptr<SaveTreeModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestSaveTreeModel::init()
{
    // Each object is built on the one before it: the model on the open save, the tester on the
    // model. A new set for every test and data row keeps signals and history apart.
    m_dir = std::make_unique<QTemporaryDir>();
    m_open = std::make_unique<document::OpenSave>(fileaccess::nativeFileSystem(), m_catalogue);
    m_model = std::make_unique<SaveTreeModel>(*m_open);
    // Checks the model's structure after every change it tells.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestSaveTreeModel::cleanup()
{
    // Takes the objects down in the reverse order, so none is left with a reference to one already
    // gone.
    m_tester.reset();
    m_model.reset();
    m_open.reset();
    m_dir.reset();
}

void TestSaveTreeModel::open(const SaveImage& image)
{
    // Stops at a save that fails to load, as the row checks would otherwise report an empty tree
    // instead of the cause.
    QCOMPARE(m_open->open(writeTestSave(*m_dir, image)).status, saveloader::LoadStatus::Loaded);
}

QModelIndex TestSaveTreeModel::at(const QList<int>& path) const
{
    // An invalid index stands for the root in Qt's models, so the first position picks a group.
    // {1, 1, 1} leads to 人物属性, its second character and that character's second value.
    QModelIndex row;
    for (int r : path)
        row = m_model->index(r, 0, row);
    return row;
}

void TestSaveTreeModel::everyRowSaysWhatItStandsFor_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("text");
    const int32_t sockets = values::SocketsField;
    QTest::newRow("通用") << QList<int>{0} << Row{RowKind::Group, Group::General} << "通用";
    QTest::newRow("金钱") << QList<int>{0, 0}
                          << Row{RowKind::General, Group::General, {values::GeneralValue, 1, 0}}
                          << "金钱:4321";
    QTest::newRow("宝沙") << QList<int>{0, 1}
                          << Row{RowKind::General, Group::General, {values::GeneralValue, 2, 0}}
                          << "宝沙:65";
    QTest::newRow("人物属性") << QList<int>{1} << Row{RowKind::Group, Group::Characters}
                              << "人物属性";
    // Positions count from 0 and characters from 1, so position 1 is character 2. The field stays
    // 0 because the row stands for the whole character.
    QTest::newRow("a character") << QList<int>{1, 1}
                                 << Row{RowKind::Character,
                                        Group::Characters,
                                        {values::CharacterValue, 2, 0}}
                                 << "琴瑚(12级)";
    // Position 1 below a character is field 2, as fields count from 1. The text also shows that a
    // negative value keeps its sign.
    QTest::newRow("a value") << QList<int>{1, 1, 1}
                             << Row{RowKind::CharacterValue,
                                    Group::Characters,
                                    {values::CharacterValue, 2, 2}}
                             << "真气:-5";
    // The eighth value, position 7 and field 8, is the last before the sockets row.
    QTest::newRow("the last value")
        << QList<int>{1, 2, 7}
        << Row{RowKind::CharacterValue, Group::Characters, {values::CharacterValue, 3, 8}}
        << "附加技能点数:7";
    // The sockets row follows the eight values at position 8 and has its own field constant
    // instead of the next number.
    QTest::newRow("the sockets") << QList<int>{1, 2, 8}
                                 << Row{RowKind::Sockets,
                                        Group::Characters,
                                        {values::CharacterValue, 3, sockets}}
                                 << "装备镶嵌";
    QTest::newRow("好感度") << QList<int>{2} << Row{RowKind::Group, Group::Affections} << "好感度";
    QTest::newRow("an affection") << QList<int>{2, 3}
                                  << Row{RowKind::Affection,
                                         Group::Affections,
                                         {values::AffectionValue, 4, 0}}
                                  << "紫丞&楼澈:33";
}

void TestSaveTreeModel::everyRowSaysWhatItStandsFor()
{
    QFETCH(QList<int>, path);
    QFETCH(Row, row);
    QFETCH(QString, text);
    open(threeCharacterSave());
    const QModelIndex index = at(path);
    QVERIFY(index.isValid());
    // An index without a row becomes the fallback row, so the comparison can be made without
    // reading an empty optional.
    QCOMPARE(SaveTreeModel::rowAt(index).value_or(Row{RowKind::Group, Group::Affections}), row);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), text);
    // The model finds the row by what it stands for.
    if (row.kind == RowKind::Group)
        QCOMPARE(m_model->groupIndex(row.group), index);
    else if (row.kind == RowKind::Character)
        QCOMPARE(m_model->characterIndex(row.place.index), index);
    else
        QCOMPARE(m_model->indexOf(row.place), index);
}

void TestSaveTreeModel::aSaveWithoutTheMarkerShowsItsCharactersAlone()
{
    SaveImage noMarker;
    noMarker.characters(B1, std::vector<Character>(2));
    open(noMarker);
    // The three groups are there even when two of them have nothing to show.
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->rowCount(m_model->groupIndex(Group::General)), 0);
    QCOMPARE(m_model->rowCount(m_model->groupIndex(Group::Characters)), 2);
    QCOMPARE(m_model->rowCount(m_model->groupIndex(Group::Affections)), 0);
    QVERIFY(!m_model->indexOf({values::GeneralValue, 1, 0}).isValid());
    QVERIFY(!m_model->indexOf({values::AffectionValue, 1, 0}).isValid());
    // Character 3 is one past the two in this save, so asking for it must give an invalid index
    // and not a neighbouring row.
    QVERIFY(!m_model->indexOf({values::CharacterValue, 3, 1}).isValid());
}

void TestSaveTreeModel::anEditShowsItsRowAlone_data()
{
    QTest::addColumn<ValuePlace>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("money") << ValuePlace{values::GeneralValue, 1, 0} << "金钱:99";
    QTest::newRow("a value") << ValuePlace{values::CharacterValue, 2, 3} << "力量:99";
    QTest::newRow("an affection") << ValuePlace{values::AffectionValue, 2, 0} << "紫丞&璎珞:99";
}

void TestSaveTreeModel::anEditShowsItsRowAlone()
{
    QFETCH(ValuePlace, place);
    QFETCH(QString, text);
    open(threeCharacterSave());
    // The index is used again after the edit and the undo. That holds because both change data in
    // place, without inserting rows or resetting the model.
    const QModelIndex row = m_model->indexOf(place);
    const QString before = row.data().toString();
    // Created after the open, so the signals of loading are not counted.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    const SaveDocument& document = m_open->document();
    // Pushing applies the edit and puts it on the history, which undo() needs further down.
    m_open->push(
        std::make_unique<values::SetValue>(document, place, 99, values::rowText(document, place)));
    // One signal whose first and last index are the same row means that no other row is redrawn.
    // The roles name the text alone.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].value<QModelIndex>(), row);
    QCOMPARE(changed[0][1].value<QModelIndex>(), row);
    QCOMPARE(changed[0][2].value<QList<int>>(), QList<int>{Qt::DisplayRole});
    QCOMPARE(row.data().toString(), text);
    QVERIFY(m_open->undo());
    // The undo must report the same single row once more, bringing the count to two.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[1][0].value<QModelIndex>(), row);
    QCOMPARE(changed[1][1].value<QModelIndex>(), row);
    QCOMPARE(row.data().toString(), before);
    // A reset would make a view drop its selection and its expanded rows, so an edit must do
    // without one.
    QCOMPARE(reset.count(), 0);
}

void TestSaveTreeModel::aStepOfManyEditsShowsEachOfItsRows()
{
    open(threeCharacterSave());
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    const std::vector<ValuePlace> places = values::placesOfCharacter(2, values::Which::Attributes);
    std::vector<std::unique_ptr<editing::Edit>> edits;
    const SaveDocument& document = m_open->document();
    // Each edit is built against the unchanged document, as none of them is applied before the
    // push.
    for (const ValuePlace& place : places)
        edits.push_back(std::make_unique<values::SetValue>(document, place, 99,
                                                           values::rowText(document, place)));
    // The edits go in as one step of the history, yet the model has to report every row they
    // touch.
    m_open->push(std::make_unique<bulk::BulkEdit>(QStringLiteral("all"), std::move(edits)));
    QList<QModelIndex> shown;
    for (const QList<QVariant>& signal : changed) {
        // Each signal must cover a single row; one range over several rows would fail here.
        QCOMPARE(signal[0], signal[1]);
        shown << signal[0].value<QModelIndex>();
    }
    QList<QModelIndex> rows;
    for (const ValuePlace& place : places)
        rows << m_model->indexOf(place);
    // Compares order and number as well, so a row reported twice or left out is noticed.
    QCOMPARE(shown, rows);
}

void TestSaveTreeModel::anOpenShowsEveryRowAnew()
{
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    // Before the first open even the three groups are missing.
    QCOMPARE(m_model->rowCount(), 0);
    open(threeCharacterSave());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_model->rowCount(m_model->groupIndex(Group::Characters)), 3);
    SaveImage other;
    other.characters(B1, std::vector<Character>(1));
    open(other);
    // One reset for each open. The second save has fewer characters, so rows kept from the first
    // would show in the count below.
    QCOMPARE(reset.count(), 2);
    QCOMPARE(m_model->rowCount(m_model->groupIndex(Group::Characters)), 1);
    QCOMPARE(m_model->characterIndex(1).data().toString(), QStringLiteral("紫丞(12级)"));
}

QTEST_MAIN(TestSaveTreeModel)
#include "tst_savetreemodel.moc"
