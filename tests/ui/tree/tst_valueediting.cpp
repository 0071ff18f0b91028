// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"
#include "saveformat/savelayout.h"
#include "support/editingsave.h"
#include "support/scripteddialogs.h"
#include "support/statemembers.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using savebuilder::SaveImage;

// Lets affectionsOfASaveWhoseListIsKept_data() put whole saves into a data column.
Q_DECLARE_METATYPE(SaveImage)

namespace {

// A row of the tree: a root (0 通用, 1 人物属性, 2 好感度), then the
// positions below it.
struct RowPath {
    // Both parts count from 0. {1, {2, 7}} is 人物属性, its third character and that character's
    // eighth value; an empty list means the root itself.
    int root = 0;
    QList<int> below;
};

} // namespace

// The metatype lets a data column carry a path. The tests below edit values through the box that
// opens beside a double-clicked row. A typical test starts a window on a save, snapshots the
// editable members, opens a row, types or pastes, and confirms or cancels. It then compares the
// snapshot with the document, so a change to another member shows as well. Where an edit went is
// read from the history by lastEditPlace().
Q_DECLARE_METATYPE(RowPath)

class TestValueEditing : public WindowTest {
    Q_OBJECT

private slots:
    void rowTargetsAndLimits_data();
    void rowTargetsAndLimits();
    void longValueOpensWhole();
    void leadingZerosAreDropped();
    void valuesTheNextOpenMustReadBack_data();
    void valuesTheNextOpenMustReadBack();
    void pastedNegativeValue();
    void pastedLettersAreRefused();
    void pasteIsCutAtTheLimit();
    void onlyDigitsAreTyped();
    void enterWithAnEmptyBox();
    void cancelling_data();
    void cancelling();
    void editorStandsBesideTheRow_data();
    void editorStandsBesideTheRow();
    void editfieldStaysForGeneralAndAffectionRows();
    void rowsThatOpenNothing_data();
    void rowsThatOpenNothing();
    void emptyTreeOpensNothing();
    void affectionsOfASaveWhoseListIsKept_data();
    void affectionsOfASaveWhoseListIsKept();

private:
    // Each test calls this itself, since some of them need a save of their own.
    TForm1& start(const SaveImage& image = editingSave());
    QLineEdit* edit() { return control<QLineEdit>("Edit1"); }
    QModelIndex row(const RowPath& path);
    // Where the last edit on the history set its value.
    values::ValuePlace lastEditPlace();
    void openEditor(const RowPath& path);
    void paste(const QString& text);
    // The editor's three controls shown, and the tree and the file buttons
    // locked, exactly while it is open.
    void verifyEditorOpen(bool open);
    QStringList logMessages();
};

TForm1& TestValueEditing::start(const SaveImage& image)
{
    startWindow(writeTestSave(*m_dir, image));
    // The box has to receive the focus on opening, and Qt reports a focus widget only in an active
    // window.
    makeActive(*m_window);
    return *m_window;
}

QModelIndex TestValueEditing::row(const RowPath& path)
{
    const QAbstractItemModel* model = tree()->model();
    // Starts at a top-level row and goes down one position at a time; with nothing below, the root
    // row itself comes back.
    QModelIndex node = model->index(path.root, 0);
    for (int i : path.below)
        node = model->index(i, 0, node);
    return node;
}

values::ValuePlace TestValueEditing::lastEditPlace()
{
    // The latest edit stands at the end. With an empty history, or an edit that has no single
    // place, a default place comes back and the caller's comparisons decide.
    const std::vector<const editing::Edit*> edits = m_window->openSave().appliedEdits();
    if (edits.empty())
        return {};
    return edits.back()->valuePlace().value_or(values::ValuePlace{});
}

void TestValueEditing::openEditor(const RowPath& path)
{
    doubleClickIndex(tree(), row(path));
    verifyEditorOpen(true);
    // The tests type straight after opening, so the box must have taken the focus by itself.
    QCOMPARE(QApplication::focusWidget(), edit());
}

void TestValueEditing::paste(const QString& text)
{
    // Goes through the clipboard and Ctrl+V as a user would. Pasted text is not held to digits the
    // way typed keys are, and that is how the tests get a minus sign or letters into the box.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
}

void TestValueEditing::verifyEditorOpen(bool open)
{
    // Both lists are checked in both states. The editor's controls show exactly while the tree and
    // the file buttons are disabled.
    for (const char* name : {"Edit1", "Btok", "btcancel"})
        QVERIFY2(control<QWidget>(name)->isVisible() == open, name);
    for (const char* name : {"tvv", "breadsave", "bsaveedit"})
        QVERIFY2(control<QWidget>(name)->isEnabled() == !open, name);
    // The inventory and the catalogue stay usable.
    for (const char* name : {"lvv", "lvv2", "cnum", "esearch", "cmkind"})
        QVERIFY2(control<QWidget>(name)->isEnabled(), name);
}

QStringList TestValueEditing::logMessages()
{
    // The leading :: is needed, because inside the class the plain name would find this method
    // again.
    return ::logMessages(control<QListWidget>("ListBox1"));
}

void TestValueEditing::rowTargetsAndLimits_data()
{
    QTest::addColumn<RowPath>("path");
    QTest::addColumn<QString>("opened"); // Edit1's text on opening
    QTest::addColumn<int>("editkind");
    QTest::addColumn<int>("editindex");
    QTest::addColumn<int>("editfield"); // 5, as it was before, for general and affection rows
    // The number of digits the box takes: 6 for money and 宝沙, 4 for HP and skill points, 3 for MP
    // and the attributes, 2 for affections.
    QTest::addColumn<int>("maxLength");
    // The key under which editableMembers() lists the value this row must change.
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("label");
    QTest::newRow("金钱") << RowPath{0, {0}} << "1234567" << 1 << 1 << 5 << 6 << "money"
                          << "金钱:";
    QTest::newRow("宝沙") << RowPath{0, {1}} << "65" << 1 << 2 << 5 << 6 << "sand"
                          << "宝沙:";
    // The opened value has five digits and the limit is 4, so this row also covers an old text
    // longer than the limit.
    QTest::newRow("体力") << RowPath{1, {1, 0}} << "12345" << 2 << 2 << 1 << 4 << "chars[2].hp"
                          << "体力:";
    QTest::newRow("真气") << RowPath{1, {1, 1}} << "120" << 2 << 2 << 2 << 3 << "chars[2].mp"
                          << "真气:";
    // Position 2 below a character is field 3 and attr[1]. Down to 速度 the field is the position
    // plus one and the attribute index the position minus one.
    QTest::newRow("力量") << RowPath{1, {0, 2}} << "20" << 2 << 1 << 3 << 3 << "chars[1].attr[1]"
                          << "力量:";
    QTest::newRow("仙骨 of the second character")
        << RowPath{1, {1, 3}} << "30" << 2 << 2 << 4 << 3 << "chars[2].attr[2]"
        << "仙骨:";
    QTest::newRow("强壮") << RowPath{1, {2, 4}} << "40" << 2 << 3 << 5 << 3 << "chars[3].attr[3]"
                          << "强壮:";
    QTest::newRow("御法") << RowPath{1, {0, 5}} << "50" << 2 << 1 << 6 << 3 << "chars[1].attr[4]"
                          << "御法:";
    QTest::newRow("速度") << RowPath{1, {2, 6}} << "60" << 2 << 3 << 7 << 3 << "chars[3].attr[5]"
                          << "速度:";
    QTest::newRow("附加技能点数") << RowPath{1, {2, 7}} << "7" << 2 << 3 << 8 << 4
                                  << "chars[3].points"
                                  << "附加技能点数:";
    QTest::newRow("紫丞&容仙") << RowPath{2, {0}} << "50" << 3 << 1 << 5 << 2 << "favor[1]"
                               << "紫丞&容仙:";
    QTest::newRow("紫丞&璎珞") << RowPath{2, {1}} << "38" << 3 << 2 << 5 << 2 << "favor[2]"
                               << "紫丞&璎珞:";
    QTest::newRow("紫丞&苏袖") << RowPath{2, {2}} << "51" << 3 << 3 << 5 << 2 << "favor[3]"
                               << "紫丞&苏袖:";
    QTest::newRow("紫丞&楼澈") << RowPath{2, {3}} << "12" << 3 << 4 << 5 << 2 << "favor[4]"
                               << "紫丞&楼澈:";
}

void TestValueEditing::rowTargetsAndLimits()
{
    QFETCH(RowPath, path);
    QFETCH(QString, opened);
    QFETCH(int, editkind);
    QFETCH(int, editindex);
    QFETCH(int, editfield);
    QFETCH(int, maxLength);
    QFETCH(QString, member);
    QFETCH(QString, label);
    TForm1& window = start();
    const SaveDocument& state = window.document();
    // A character's fifth row opened and cancelled leaves the field at 5.
    openEditor(RowPath{1, {0, 4}});
    QTest::keyClick(edit(), Qt::Key_Escape);
    // Taken after the cancelled opening and before the edit under test; the one expected change is
    // entered into this map later.
    QMap<QString, int32_t> members = editableMembers(state);

    openEditor(path);
    QCOMPARE(edit()->text(), opened);
    // The whole text must be selected, or the digits typed next would be added to the old value.
    QCOMPARE(edit()->selectedText(), opened);

    // The opened text is selected, so the first digit replaces it.
    QTest::keyClicks(edit(), QStringLiteral("9876543210"));
    // Ten digits exceed every limit in the table, so what remains shows the limit itself: 9876 for
    // 4 digits, 98 for 2.
    const QString typed = QStringLiteral("9876543210").left(maxLength);
    QCOMPARE(edit()->text(), typed);
    QTest::keyClick(edit(), Qt::Key_Return);
    verifyEditorOpen(false);
    const values::ValuePlace place = lastEditPlace();
    QCOMPARE(place.kind, editkind);
    QCOMPARE(place.index, editindex);
    QCOMPARE(place.field, editfield);
    // A general or affection place carries the field 5 left by the earlier opening. The model must
    // still find the row by kind and index.
    QCOMPARE(treeModel().indexOf(place), row(path));
    QCOMPARE(row(path).data().toString(), label + typed);
    members[member] = typed.toInt();
    // The full map is compared, so the edit must change its own member and no other.
    QCOMPARE(editableMembers(state), members);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestValueEditing::longValueOpensWhole()
{
    TForm1& window = start();
    const SaveDocument& state = window.document();
    const RowPath hp{1, {1, 0}};
    openEditor(hp);
    QCOMPARE(edit()->text(), QStringLiteral("12345"));
    QCOMPARE(edit()->toolTip(),
             QStringLiteral("最多输入4位数字；存档中更长的数值照原样打开，删短后才能再输入"));
    // End drops the selection, so the next digit would be appended. The text has five digits
    // against a limit of 4, and the 6 is turned away.
    QTest::keyClick(edit(), Qt::Key_End);
    QTest::keyClicks(edit(), QStringLiteral("6"));
    QCOMPARE(edit()->text(), QStringLiteral("12345"));
    // Deleting makes no room while the text is still at the limit.
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClicks(edit(), QStringLiteral("6"));
    QCOMPARE(edit()->text(), QStringLiteral("1234"));
    // Now three digits are left. The 6 fits and makes 1236, and the 7 is one too many.
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClicks(edit(), QStringLiteral("67"));
    QCOMPARE(edit()->text(), QStringLiteral("1236"));
    QTest::keyClick(edit(), Qt::Key_Return);
    QCOMPARE(state.chars[2].hp, 1236);
    QCOMPARE(row(hp).data().toString(), QStringLiteral("体力:1236"));

    // Confirmed unchanged, a long value stays whole.
    const RowPath money{0, {0}};
    openEditor(money);
    QCOMPARE(edit()->text(), QStringLiteral("1234567"));
    QCOMPARE(edit()->toolTip(),
             QStringLiteral("最多输入6位数字；存档中更长的数值照原样打开，删短后才能再输入"));
    // Seven digits against a limit of 6. Confirming must not cut the value down to what could have
    // been typed.
    QTest::mouseClick(control<QPushButton>("Btok"), Qt::LeftButton);
    verifyEditorOpen(false);
    QCOMPARE(state.money, 1234567);
    QCOMPARE(row(money).data().toString(), QStringLiteral("金钱:1234567"));
}

void TestValueEditing::leadingZerosAreDropped()
{
    TForm1& window = start();
    const SaveDocument& state = window.document();
    const RowPath hp{1, {0, 0}};
    QCOMPARE(row(hp).data().toString(), QStringLiteral("体力:500"));
    openEditor(hp);
    // The four characters use up the limit of 4, although the number they make is 42.
    QTest::keyClicks(edit(), QStringLiteral("0042"));
    // Key_Enter is the key on the number pad; most of the other tests press Key_Return.
    QTest::keyClick(edit(), Qt::Key_Enter);
    QCOMPARE(state.chars[1].hp, 42);
    QCOMPARE(row(hp).data().toString(), QStringLiteral("体力:42"));
}

void TestValueEditing::valuesTheNextOpenMustReadBack_data()
{
    QTest::addColumn<RowPath>("path");
    QTest::addColumn<QString>("value"); // pasted over the opened text
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("refusal"); // the box's text; empty: accepted
    // Adds one row. Without a refusal text the value counts as accepted, so the rows that pass
    // leave the last argument out.
    const auto row = [](const char* name, RowPath path, const char* value, const char* member,
                        const char* refusal = "") {
        QTest::newRow(name) << path << QString::fromLatin1(value) << QString::fromLatin1(member)
                            << QString::fromUtf8(refusal);
    };
    // The first character is found by its HP, MP and attributes.
    row("紫丞 体力 0", {1, {0, 0}}, "0", "chars[1].hp", "非法的数值\r\n体力: 1 - 9999");
    row("紫丞 体力 -1", {1, {0, 0}}, "-1", "chars[1].hp", "非法的数值\r\n体力: 1 - 9999");
    // 1 and 9999 are the two ends of the allowed range and must both pass, while 0 and -1 just
    // below are refused.
    row("紫丞 体力 1", {1, {0, 0}}, "1", "chars[1].hp");
    row("紫丞 体力 9999", {1, {0, 0}}, "9999", "chars[1].hp");
    row("紫丞 真气 0", {1, {0, 1}}, "0", "chars[1].mp", "非法的数值\r\n真气: 1 - 999");
    row("紫丞 真气 1", {1, {0, 1}}, "1", "chars[1].mp");
    row("紫丞 真气 999", {1, {0, 1}}, "999", "chars[1].mp");
    row("紫丞 力量 0", {1, {0, 2}}, "0", "chars[1].attr[1]", "非法的数值\r\n力量: 1 - 999");
    row("紫丞 力量 1", {1, {0, 2}}, "1", "chars[1].attr[1]");
    row("紫丞 力量 999", {1, {0, 2}}, "999", "chars[1].attr[1]");
    row("紫丞 速度 0", {1, {0, 6}}, "0", "chars[1].attr[5]", "非法的数值\r\n速度: 1 - 999");
    // Skill points are not among the values the first character is found by, so 0 is accepted
    // here.
    row("紫丞 附加技能点数 0", {1, {0, 7}}, "0", "chars[1].points");
    // A later character's HP of 0 ends the characters there; nothing else is tested.
    row("琴瑚 体力 0", {1, {1, 0}}, "0", "chars[2].hp", "非法的数值\r\n体力: 不能为0");
    row("琴瑚 体力 1", {1, {1, 0}}, "1", "chars[2].hp");
    row("鹰涯 体力 0", {1, {2, 0}}, "0", "chars[3].hp", "非法的数值\r\n体力: 不能为0");
    // The same 0 is refused for the first character's MP; for a later one just the HP matters.
    row("琴瑚 真气 0", {1, {1, 1}}, "0", "chars[2].mp");
    row("琴瑚 力量 0", {1, {1, 2}}, "0", "chars[2].attr[1]");
}

// A value the next open would not read back is refused as no number is:
// the box, which says what the next open requires, the editor still open
// with its text, nothing changed.
void TestValueEditing::valuesTheNextOpenMustReadBack()
{
    QFETCH(RowPath, path);
    QFETCH(QString, value);
    QFETCH(QString, member);
    QFETCH(QString, refusal);
    // The reference stays usable after start() returns, because the window belongs to the fixture.
    const SaveDocument& state = start().document();
    QMap<QString, int32_t> members = editableMembers(state);
    // Assigning to a QMap key that does not exist would add it, so a misspelt member name is
    // caught here first.
    QVERIFY(members.contains(member));
    const QString before = row(path).data().toString();
    // Keeps the row's text up to and including the colon: "体力:500" gives "体力:", to which the new
    // value is added for the comparison.
    const QString label = before.left(before.indexOf(u':') + 1);

    openEditor(path);
    paste(value);
    // The paste replaced the selected text and was not cut, so the refusal concerns the value as
    // given.
    QCOMPARE(edit()->text(), value);
    QTest::keyClick(edit(), Qt::Key_Return);
    if (refusal.isEmpty()) {
        verifyEditorOpen(false);
        QVERIFY(m_dialogs.messages.isEmpty());
        members[member] = value.toInt();
        QCOMPARE(row(path).data().toString(), label + value);
    } else {
        // Exactly one message, with the text expected for this value.
        QCOMPARE(m_dialogs.messages, QStringList{refusal});
        verifyEditorOpen(true);
        QCOMPARE(edit()->text(), value);
        QCOMPARE(row(path).data().toString(), before);
    }
    // Serves both outcomes. The map was changed above for an accepted value and is still the first
    // snapshot after a refusal.
    QCOMPARE(editableMembers(state), members);
}

void TestValueEditing::pastedNegativeValue()
{
    TForm1& window = start();
    const SaveDocument& state = window.document();
    const RowPath mp{1, {1, 1}};
    openEditor(mp);
    // The minus sign cannot be typed but can be pasted. For the second character a negative MP is
    // accepted, where the first character's must lie between 1 and 999.
    paste(QStringLiteral("-5"));
    QCOMPARE(edit()->text(), QStringLiteral("-5"));
    QTest::mouseClick(control<QPushButton>("Btok"), Qt::LeftButton);
    verifyEditorOpen(false);
    QCOMPARE(state.chars[2].mp, -5);
    QCOMPARE(row(mp).data().toString(), QStringLiteral("真气:-5"));
}

void TestValueEditing::pastedLettersAreRefused()
{
    const SaveDocument& state = start().document();
    const QMap<QString, int32_t> members = editableMembers(state);
    const RowPath sand{0, {1}};
    openEditor(sand);
    paste(QStringLiteral("ab"));
    // The box takes the letters in, and they are turned down on confirming.
    QCOMPARE(edit()->text(), QStringLiteral("ab"));
    QTest::keyClick(edit(), Qt::Key_Return);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("非法的数值")});
    verifyEditorOpen(true);
    QCOMPARE(edit()->text(), QStringLiteral("ab"));
    // The button must refuse in the same way as the Return key, which makes two messages in the
    // list.
    QTest::mouseClick(control<QPushButton>("Btok"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList(2, QStringLiteral("非法的数值")));
    verifyEditorOpen(true);
    QCOMPARE(editableMembers(state), members);
    QCOMPARE(row(sand).data().toString(), QStringLiteral("宝沙:65"));
}

void TestValueEditing::pasteIsCutAtTheLimit()
{
    TForm1& window = start();
    const SaveDocument& state = window.document();
    const RowPath affection{2, {3}};
    openEditor(affection);
    // An affection takes two characters, so 98 is what remains of 98765.
    paste(QStringLiteral("98765"));
    QCOMPARE(edit()->text(), QStringLiteral("98"));
    // Full: a second paste adds nothing.
    paste(QStringLiteral("1"));
    QCOMPARE(edit()->text(), QStringLiteral("98"));
    QTest::keyClick(edit(), Qt::Key_Backspace);
    // One character fits after the Backspace, so just the minus sign of "-3" gets in. "9-" is no
    // number, and the affection stays at 12.
    paste(QStringLiteral("-3"));
    QCOMPARE(edit()->text(), QStringLiteral("9-"));
    QTest::keyClick(edit(), Qt::Key_Return);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("非法的数值")});
    QCOMPARE(state.favor[4], 12);
}

void TestValueEditing::onlyDigitsAreTyped()
{
    start();
    openEditor(RowPath{0, {0}});
    // Of these keys just 1, 2 and 3 may arrive; letters, signs, the space and the point are
    // dropped.
    QTest::keyClicks(edit(), QStringLiteral("1a-2 +3."));
    // The full-width 4 counts as a digit in Unicode, so a plain test for digits would let it in.
    // The event is sent with its text given, as these characters have no key of their own here.
    for (const QString& wide : {QStringLiteral("４"), QStringLiteral("金")})
        QTest::sendKeyEvent(QTest::Click, edit(), Qt::Key_unknown, wide, Qt::NoModifier);
    QCOMPARE(edit()->text(), QStringLiteral("123"));
    // The caret moves between 2 and 3, so Backspace removes the 2. Editing keys must go on working
    // although most typed characters are dropped.
    QTest::keyClick(edit(), Qt::Key_Left);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QCOMPARE(edit()->text(), QStringLiteral("13"));
}

void TestValueEditing::enterWithAnEmptyBox()
{
    const SaveDocument& state = start().document();
    const QMap<QString, int32_t> members = editableMembers(state);
    const RowPath mp{1, {1, 1}};
    openEditor(mp);
    // The text is selected on opening, so a single Delete empties the box.
    QTest::keyClick(edit(), Qt::Key_Delete);
    QCOMPARE(edit()->text(), QString());
    QTest::keyClick(edit(), Qt::Key_Return);
    verifyEditorOpen(true);
    QTest::mouseClick(control<QPushButton>("Btok"), Qt::LeftButton);
    verifyEditorOpen(true);
    // An empty box is no error. Confirming it does nothing and shows no message, while letters
    // bring up the refusal box.
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(editableMembers(state), members);
    QCOMPARE(row(mp).data().toString(), QStringLiteral("真气:120"));
}

void TestValueEditing::cancelling_data()
{
    QTest::addColumn<bool>("byEscape"); // else by the cross
    QTest::newRow("Esc") << true;
    QTest::newRow("cross") << false;
}

void TestValueEditing::cancelling()
{
    QFETCH(bool, byEscape);
    const SaveDocument& state = start().document();
    const QMap<QString, int32_t> members = editableMembers(state);
    const RowPath points{1, {2, 7}};
    openEditor(points);
    // Typed but not confirmed; the value must still be 7 after either way of cancelling.
    QTest::keyClicks(edit(), QStringLiteral("77"));
    if (byEscape)
        QTest::keyClick(edit(), Qt::Key_Escape);
    else
        QTest::mouseClick(control<QPushButton>("btcancel"), Qt::LeftButton);
    verifyEditorOpen(false);
    // Cancelling also empties the box, so the abandoned 77 is gone before the next opening.
    QCOMPARE(edit()->text(), QString());
    QCOMPARE(row(points).data().toString(), QStringLiteral("附加技能点数:7"));
    QCOMPARE(editableMembers(state), members);

    // The tree takes double clicks again.
    openEditor(points);
    QCOMPARE(edit()->text(), QStringLiteral("7"));
}

void TestValueEditing::editorStandsBesideTheRow_data()
{
    QTest::addColumn<RowPath>("path");
    QTest::newRow("金钱") << RowPath{0, {0}};
    // A row deep in the tree, with a longer label and more indentation, so that the position
    // cannot be right by a fixed offset.
    QTest::newRow("附加技能点数 of the third character") << RowPath{1, {2, 7}};
    QTest::newRow("the last affection") << RowPath{2, {3}};
}

void TestValueEditing::editorStandsBesideTheRow()
{
    QFETCH(RowPath, path);
    start();
    openEditor(path);
    const QModelIndex node = row(path);
    // The label is the row's text drawn after the delegate's margin.
    const QRect rect = tree()->visualRect(node);
    const int margin = tree()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree());
    const int labelRight = rect.x() + margin + 1 +
                           QFontMetrics(tree()->font()).horizontalAdvance(node.data().toString());
    // The box starts 15 pixels to the right of the end of the label, on the row's own height.
    const QPoint editor(labelRight + 15, 39 + rect.y());
    QCOMPARE(edit()->pos(), editor);
    // The box is 49 pixels wide, so 51 leaves a gap of 2 before the button; the cross stands 27
    // further on.
    QCOMPARE(control<QWidget>("Btok")->pos(), editor + QPoint(51, 0));
    QCOMPARE(control<QWidget>("btcancel")->pos(), editor + QPoint(78, 0));
    QCOMPARE(edit()->size(), QSize(49, 21));
}

void TestValueEditing::editfieldStaysForGeneralAndAffectionRows()
{
    TForm1& window = start();
    const SaveDocument& state = window.document();
    // Position 6 is 速度, field 7 and attr[5]. The field differs from the 5 used in
    // rowTargetsAndLimits(), so a fixed number would not pass both tests.
    openEditor(RowPath{1, {0, 6}});
    QTest::keyClicks(edit(), QStringLiteral("61"));
    QTest::keyClick(edit(), Qt::Key_Return);
    QCOMPARE(lastEditPlace().field, 7);
    QMap<QString, int32_t> members = editableMembers(state);
    QCOMPARE(members[QStringLiteral("chars[1].attr[5]")], 61);

    openEditor(RowPath{0, {1}});
    QTest::keyClicks(edit(), QStringLiteral("88"));
    QTest::keyClick(edit(), Qt::Key_Return);
    // A row outside the characters has no field of its own, so the place keeps the 7 from the
    // character row before it.
    QCOMPARE(lastEditPlace().field, 7);
    // The map carries on from edit to edit, so each comparison also shows that the earlier changes
    // are still in place.
    members[QStringLiteral("sand")] = 88;
    QCOMPARE(editableMembers(state), members);

    openEditor(RowPath{2, {1}});
    QTest::keyClicks(edit(), QStringLiteral("3"));
    QTest::keyClick(edit(), Qt::Key_Return);
    QCOMPARE(lastEditPlace().field, 7);
    members[QStringLiteral("favor[2]")] = 3;
    QCOMPARE(editableMembers(state), members);
}

void TestValueEditing::rowsThatOpenNothing_data()
{
    QTest::addColumn<RowPath>("path");
    // An empty list below the root names the group row itself.
    QTest::newRow("通用") << RowPath{0, {}};
    QTest::newRow("人物属性") << RowPath{1, {}};
    QTest::newRow("好感度") << RowPath{2, {}};
    QTest::newRow("a character node") << RowPath{1, {1}};
}

void TestValueEditing::rowsThatOpenNothing()
{
    QFETCH(RowPath, path);
    TForm1& window = start();
    const SaveDocument& state = window.document();
    const QMap<QString, int32_t> members = editableMembers(state);
    doubleClickIndex(tree(), row(path));
    // The double click still selects the row, so the check below is about a row that was really
    // reached.
    QCOMPARE(tree()->currentIndex(), row(path));
    verifyEditorOpen(false);
    QVERIFY(!control<QWidget>("requip")->isVisible());
    QVERIFY(!SaveTreeModel::rowAt(row(path))->isEditable());
    // An empty history shows that not even an edit without effect was made.
    QVERIFY(window.openSave().appliedEdits().empty());
    QCOMPARE(editableMembers(state), members);
}

void TestValueEditing::emptyTreeOpensNothing()
{
    // An image with nothing added to it. The three groups still show, but without the rows a
    // loaded save would have.
    TForm1& window = start(SaveImage());
    const QAbstractItemModel* model = tree()->model();
    QCOMPARE(model->rowCount(), 3);
    doubleClickIndex(tree(), model->index(0, 0));
    QCOMPARE(tree()->currentIndex(), model->index(0, 0));
    verifyEditorOpen(false);
    QVERIFY(window.openSave().appliedEdits().empty());
}

void TestValueEditing::affectionsOfASaveWhoseListIsKept_data()
{
    QTest::addColumn<SaveImage>("image");
    using namespace savelayout;
    // The marker's position for one character, matching the one character given below.
    const int32_t m = savebuilder::typicalMarker(1);
    SaveImage onlyAffections;
    onlyAffections
        .characters(savebuilder::TypicalFirstBlock, std::vector<savebuilder::Character>(1))
        .marker(m)
        .items(m, 0, {{AffectionFirstId, 40}, {AffectionLastId, 9}});
    QTest::newRow("no ordinary entry") << onlyAffections;
    SaveImage tooLong = onlyAffections;
    // One entry more than the inventory can hold, the other case. The copy keeps the character and
    // the marker of the first image.
    tooLong.items(m, 0, std::vector<bagslot>(BagCapacity + 1, bagslot{1101, 1}));
    QTest::newRow("more entries than the inventory holds") << tooLong;
}

void TestValueEditing::affectionsOfASaveWhoseListIsKept()
{
    QFETCH(SaveImage, image);
    TForm1& window = start(image);
    const SaveDocument& state = window.document();
    // Makes sure the image really gives such a save, as the rest of the test would mean nothing
    // otherwise.
    QVERIFY(!savewriter::writesItemList(state));
    const QMap<QString, int32_t> members = editableMembers(state);
    // Taken after loading, so that the comparison below counts just the lines added by the double
    // clicks.
    const QStringList log = logMessages();
    for (int j = 0; j < 4; ++j) {
        const QString text = row(RowPath{2, {j}}).data().toString();
        doubleClickIndex(tree(), row(RowPath{2, {j}}));
        verifyEditorOpen(false);
        QCOMPARE(row(RowPath{2, {j}}).data().toString(), text);
    }
    // Four double clicks add four equal lines, one for each affection, while the editor stays
    // closed.
    QCOMPARE(logMessages(),
             log + QStringList(4, QStringLiteral("此存档的物品列表不会写回，好感度不能修改.")));
    QVERIFY(window.openSave().appliedEdits().empty());
    QCOMPARE(editableMembers(state), members);

    // The other values of such a save stay editable.
    openEditor(RowPath{0, {0}});
    QTest::keyClicks(edit(), QStringLiteral("5"));
    QTest::keyClick(edit(), Qt::Key_Return);
    // Kind 1 is a general value. An edit has now reached the history, which was empty after the
    // refused affections.
    QCOMPARE(lastEditPlace().kind, 1);
}

// Supplies a main() with a QApplication, which the widgets, the clipboard and the focus checks
// need.
QTEST_MAIN(TestValueEditing)
#include "tst_valueediting.moc"
