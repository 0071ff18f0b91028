// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/search.h"

#include <QTest>

using search::Position;

// Checks three things: the search over a table of captions and descriptions, the clean-up of typed
// text, and the lookup of the first row of a kind. A findNext row hands in a text and a Position,
// and states the row found, the Position to hand in next time and the log line. Progress is
// carried by that Position alone, so the rows don't depend on each other and share the constant
// tables.
Q_DECLARE_METATYPE(Position)

namespace {

// Six rows: "琴" stands in the names of rows 0 and 3 and the description of
// row 5; "仙骨" only in descriptions.
const QVector<itemtype2> Rows{{1, 1, "楠木琴", "+仙骨 13,孔3"},
                              {2, 2, "圆珠", "仙骨 20"},
                              {3, 9, "Jade", ""},
                              {4, 1, "七弦琴", ""},
                              {5, 9, "jade", "green"},
                              {6, 2, "灵珠", "似琴"}};

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void findNext_data();
    void findNext();
    void searchTextIsTrimmedOfControlsOnly_data();
    void searchTextIsTrimmedOfControlsOnly();
    void firstRowOfKind();
};

// The expected searchpos is the found row plus one, which is also the row where a repeated search
// resumes: a hit on row 0 gives 1, and from 1 the next "琴" is row 3, giving 4. A miss gives row -1
// and searchpos 0.
void TestSearch::findNext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Position>("from");
    QTest::addColumn<int>("row");
    QTest::addColumn<Position>("next");
    QTest::addColumn<QString>("logLine");

    const QString none;
    QTest::newRow("first from the top") << "琴" << Position{} << 0 << Position{1, "琴"} << none;
    QTest::newRow("repeat goes on") << "琴" << Position{1, "琴"} << 3 << Position{4, "琴"} << none;
    QTest::newRow("description") << "琴" << Position{4, "琴"} << 5 << Position{6, "琴"} << none;
    // The remembered position counts only for the remembered text. Resuming at row 4 would miss
    // "仙骨", which stands in rows 0 and 1.
    QTest::newRow("another text starts at the top")
        << "仙骨" << Position{4, "琴"} << 0 << Position{1, "仙骨"} << none;
    QTest::newRow("description only")
        << "仙骨" << Position{1, "仙骨"} << 1 << Position{2, "仙骨"} << none;
    QTest::newRow("case matters") << "jade" << Position{} << 4 << Position{5, "jade"} << none;
    QTest::newRow("upper case") << "Jade" << Position{} << 2 << Position{3, "Jade"} << none;
    // After a hit on one of the last two rows the next search starts again.
    QTest::newRow("after the second-to-last row")
        << "jade" << Position{5, "jade"} << 4 << Position{5, "jade"} << none;
    QTest::newRow("after the last row")
        << "琴" << Position{6, "琴"} << 0 << Position{1, "琴"} << none;
    QTest::newRow("no further match is silent")
        << "仙骨" << Position{2, "仙骨"} << -1 << Position{0, "仙骨"} << none;
    // The changed text sends this search to the top, so its miss is logged, unlike the miss above
    // that began at row 2. The old text "琴" stays in the Position.
    QTest::newRow("nothing from the top is logged")
        << "玉" << Position{3, "琴"} << -1 << Position{0, "琴"}
        << "列表中没有找到包含[玉]的物品名称.";
    QTest::newRow("a match only on the last row from the top")
        << "似" << Position{} << 5 << Position{6, "似"} << none;
}

void TestSearch::findNext()
{
    QFETCH(QString, text);
    QFETCH(Position, from);
    QFETCH(int, row);
    QFETCH(Position, next);
    QFETCH(QString, logLine);
    const search::Outcome found = search::findNext(Rows, text, from);
    QCOMPARE(found.row, row);
    QCOMPARE(found.next.searchpos, next.searchpos);
    QCOMPARE(found.next.searchtext, next.searchtext);
    QCOMPARE(found.logLine, logLine);
}

void TestSearch::searchTextIsTrimmedOfControlsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("blanks") << "  琴 "
                            << "琴";
    QTest::newRow("tab and control") << QStringLiteral("\t琴\x01") << "琴";
    QTest::newRow("inner blank stays") << " 仙 骨 "
                                       << "仙 骨";
    // QString::trimmed() would remove U+3000 and leave \x01 in place, so it can't stand in for
    // searchText.
    QTest::newRow("ideographic space stays")
        << QStringLiteral("\u3000琴") << QStringLiteral("\u3000琴");
    QTest::newRow("only blanks") << "   "
                                 << "";
}

void TestSearch::searchTextIsTrimmedOfControlsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(search::searchText(typed), kept);
}

void TestSearch::firstRowOfKind()
{
    // Rows of kinds 琴类, 琴类, 晶魄, 晶魄, 道具.
    const QVector<itemtype2> rows{
        {1, 1, "", ""}, {2, 1, "", ""}, {3, 9, "", ""}, {4, 9, "", ""}, {5, 10, "", ""}};
    QCOMPARE(search::firstRowOfKind(rows, 9), 2);
    QCOMPARE(search::firstRowOfKind(rows, 1), 0);
    QCOMPARE(search::firstRowOfKind(rows, 11), -1);
    QCOMPARE(search::firstRowOfKind({}, 1), -1);
}

QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
