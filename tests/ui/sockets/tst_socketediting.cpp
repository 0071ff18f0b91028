// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog.h"
#include "savebuilder.h"
#include "state/editablevalues.h"
#include "support/editingsave.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/mainwindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// The controls that appear and disappear together with the panel. verifyPanelOpen() walks this
// list, so a control missing here goes unchecked there.
const QStringList PanelControls{"requip",  "bequip",  "cmequip", "rsoul",
                                "lbequip", "btequip", "btequip2"};
const QString NoGem = QStringLiteral("<未镶嵌>");

// Turns UTF-8 literals into a string list that QCOMPARE can hold against socketLines() or
// captions().
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

using Sockets = decltype(SaveDocument::inlay);

// Every gem id and open flag of every slot, in order.
QList<int32_t> flat(const Sockets& sockets)
{
    // Each slot adds sixteen numbers, its eight gem ids and then its eight open flags, so a slot's
    // fifth flag stands at offset 8 + 4 = 12 from the slot's start. Comparing two such lists
    // covers every slot of every character, which also catches an edit that lands in the wrong
    // place.
    QList<int32_t> values;
    for (const auto& character : sockets) {
        for (const inlayrec& slot : character) {
            values.append(QList<int32_t>(slot.soul.begin(), slot.soul.end()));
            values.append(QList<int32_t>(slot.opened.begin(), slot.opened.end()));
        }
    }
    return values;
}

} // namespace

// The metatype lets a data column carry a whole slot. The tests below drive the socket panel of
// the main window by mouse and keyboard and compare the document's inlay with a copy taken
// beforehand. A test opens the panel for one character, chooses a slot, a socket and a gem, and
// then presses btequip for that one socket or btequip2 for all eight. Characters, slots and
// sockets count from 1 in the helpers, and the document's inlay is indexed from 1 by character and
// slot too.
Q_DECLARE_METATYPE(inlayrec)

class TestSocketEditing : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void panelOpensBelowAShortenedTree();
    void socketCaptions_data();
    void socketCaptions();
    void choosingASlot();
    void buttonCaptionsFollowSocketAndGem();
    void settingOneSocket();
    void settingAllEight_data();
    void settingAllEight();
    void choicesStayFromTheLastOpening();
    void escapeClosesThePanel_data();
    void escapeClosesThePanel();
    void savedFileHoldsEveryEdit();

private:
    void start();
    QGroupBox* group(const char* name) { return control<QGroupBox>(QLatin1String(name)); }
    QPushButton* button(const char* name) { return control<QPushButton>(QLatin1String(name)); }
    QComboBox* gems() { return control<QComboBox>(QStringLiteral("cmequip")); }
    QRadioButton* socketItem(int n)
    {
        return control<QRadioButton>(QStringLiteral("rsoulItem%1").arg(n));
    }
    QRadioButton* slotItem(int j)
    {
        return control<QRadioButton>(QStringLiteral("requipItem%1").arg(j));
    }
    // Opens the panel by a double click on the sockets row of character k, counted from 1.
    void openPanel(int k);
    void closePanel();
    void chooseSlot(int j) { chooseItem(slotItem(j)); }
    void chooseSocket(int s) { chooseItem(socketItem(s)); }
    void chooseItem(QRadioButton* item);
    // Chooses by position in the list, where entry 0 stands for no gem.
    void chooseGem(int entry);
    // The panel shown, and the tree shortened and locked with the file buttons, exactly while open.
    void verifyPanelOpen(bool open);
    QStringList socketLines();
    QStringList captions(); // requip, rsoul, btequip, btequip2

    QString m_path;
};

void TestSocketEditing::init()
{
    // Qt Test calls init() before each test and each data row, so every run starts from a newly
    // written save and a new panel state. The base's setup has to come first, because start()
    // writes into *m_dir.
    setUpWindowTest();
    start();
}

void TestSocketEditing::start()
{
    // The path is kept because savedFileHoldsEveryEdit() reads the file both before the edits and
    // after the save.
    m_path = writeTestSave(*m_dir, editingSave());
    startWindow(m_path);
    // Qt reports a focus widget only for an active window, and the Escape test compares that
    // widget with the tree.
    makeActive(*m_window);
}

void TestSocketEditing::openPanel(int k)
{
    doubleClickIndex(tree(), treeRow({values::CharacterValue, k, values::SocketsField}));
    // A failed check inside a helper returns from the helper alone. The calling test runs on, so
    // later failures in the same test may only follow from this one.
    verifyPanelOpen(true);
}

void TestSocketEditing::closePanel()
{
    QTest::mouseClick(button("bequip"), Qt::LeftButton);
    verifyPanelOpen(false);
}

void TestSocketEditing::chooseItem(QRadioButton* item)
{
    // On the round mark, which every radio button takes a click on.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    QVERIFY(item->isChecked());
}

void TestSocketEditing::chooseGem(int entry)
{
    // Home goes to entry 0 and each Down moves one entry on, so entry 3 takes Home and three
    // Downs. Key presses count as a user's choice, which QComboBox signals differently from a call
    // to setCurrentIndex().
    QComboBox* list = gems();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    // Catches an entry past the end of the list, where further Downs would leave the index short
    // of the wanted one.
    QCOMPARE(list->currentIndex(), entry);
}

void TestSocketEditing::verifyPanelOpen(bool open)
{
    // Visibility must equal the wanted state exactly, so a control left over after closing fails
    // just like one that is missing after opening.
    for (const QString& name : PanelControls)
        QVERIFY2(control<QWidget>(name)->isVisible() == open, qPrintable(name));
    for (const char* name : {"tvv", "breadsave", "bsaveedit"})
        QVERIFY2(control<QWidget>(QLatin1String(name))->isEnabled() == !open, name);
    // The value editor's box stays hidden in both states; the socket row opens the panel instead.
    QVERIFY(!control<QWidget>(QStringLiteral("Edit1"))->isVisible());
    // The tree keeps its corner and width and gives up 473 - 287 = 186 pixels of height while the
    // panel is open.
    QCOMPARE(tree()->geometry(), QRect(8, 39, 279, open ? 287 : 473));
}

QStringList TestSocketEditing::socketLines()
{
    QStringList texts;
    for (int n = 1; n <= 8; ++n)
        texts << socketItem(n)->text();
    return texts;
}

QStringList TestSocketEditing::captions()
{
    return {group("requip")->title(), group("rsoul")->title(), button("btequip")->text(),
            button("btequip2")->text()};
}

void TestSocketEditing::panelOpensBelowAShortenedTree()
{
    verifyPanelOpen(false);
    // A reference to the live document, while the next line takes a copy. The comparison after
    // closing therefore sees whether opening and closing the panel changed anything.
    const SaveDocument& state = m_window->document();
    const Sockets sockets = state.inlay;
    openPanel(2);
    // The fallback row turns a missing row into a failed comparison instead of a read from an
    // empty optional.
    QCOMPARE(SaveTreeModel::rowAt(tree()->currentIndex()).value_or(savetree::Row{}),
             (savetree::Row{savetree::RowKind::Sockets,
                            savetree::Group::Characters,
                            {values::CharacterValue, 2, values::SocketsField}}));
    // The first opening starts at slot 1, socket 1 and no gem.
    QVERIFY(slotItem(1)->isChecked());
    QVERIFY(socketItem(1)->isChecked());
    QCOMPARE(gems()->currentIndex(), 0);
    // This slot holds one id for each way a line can read. 0 is an empty socket; 1400, 1596 and -1
    // lie outside the gem ids and read as occupied; 1401 and 1595, the two ends, show their names;
    // 1529 lies between them but has no catalogue entry and reads as unknown.
    QCOMPARE(socketLines(), lines({"1-> <未镶嵌>", "2-> <占用>", "3->猲狙之魄", "4->仙魂·流光",
                                   "5-> <占用>", "6-> <占用>", "7-> <未知的晶魄>", "8->狼之魄"}));
    // Socket 1 is empty, so the gem caption is blank while the buttons already name socket 1 and
    // no gem.
    QCOMPARE(captions(), lines({"琴瑚 - 装备镶嵌", "", "孔1 ->    <未镶嵌>", "<未镶嵌> * 8孔"}));

    // The locked tree takes no double click.
    doubleClickIndex(tree(), treeRow({values::GeneralValue, 1, 0}));
    QVERIFY(!control<QWidget>(QStringLiteral("Edit1"))->isVisible());

    closePanel();
    QCOMPARE(flat(state.inlay), flat(sockets));
    // The tree takes double clicks again.
    openPanel(1);
    QCOMPARE(group("requip")->title(), QStringLiteral("紫丞 - 装备镶嵌"));
}

void TestSocketEditing::socketCaptions_data()
{
    QTest::addColumn<int>("s");
    QTest::addColumn<QString>("caption");
    // The rows follow the eight sockets of character 2's first slot. 1400 and 1596 stand just
    // outside the gem ids and clear the caption, while 1401 and 1595 just inside show name and
    // effect.
    QTest::newRow("empty") << 1 << "";
    QTest::newRow("1400") << 2 << "";
    QTest::newRow("1401") << 3 << "猲狙之魄 - 增加攻击时的伤害5%";
    QTest::newRow("1595") << 4 << "仙魂·流光 - 真气消耗减少50%";
    QTest::newRow("1596") << 5 << "";
    QTest::newRow("-1") << 6 << "";
    QTest::newRow("1529, uncatalogued") << 7 << "";
    QTest::newRow("狼之魄") << 8 << "狼之魄 - 减少受到的物理伤害4%";
}

void TestSocketEditing::socketCaptions()
{
    QFETCH(int, s);
    QFETCH(QString, caption);
    openPanel(2);
    // From a socket that shows a gem, so that every caption is a change or a clearing.
    chooseSocket(3);
    QCOMPARE(group("rsoul")->title(), QStringLiteral("猲狙之魄 - 增加攻击时的伤害5%"));
    // In the row for socket 3 this chooses the same socket again, and the caption has to stay as
    // it was.
    chooseSocket(s);
    QCOMPARE(group("rsoul")->title(), caption);
    // The button names the gem chosen in the list, not the one in the socket, so it reads no gem
    // even for a filled socket.
    QCOMPARE(button("btequip")->text(), QStringLiteral("孔%1 ->    <未镶嵌>").arg(s));
}

void TestSocketEditing::choosingASlot()
{
    openPanel(3);
    // Character 3's first slot is empty throughout, so whatever shows after choosing slot 5 must
    // come from that slot.
    QCOMPARE(socketLines(),
             lines({"1-> <未镶嵌>", "2-> <未镶嵌>", "3-> <未镶嵌>", "4-> <未镶嵌>", "5-> <未镶嵌>",
                    "6-> <未镶嵌>", "7-> <未镶嵌>", "8-> <未镶嵌>"}));
    QCOMPARE(group("rsoul")->title(), QString());
    chooseSlot(5);
    QCOMPARE(socketLines(),
             lines({"1->灵气猲狙之魄", "2-> <未镶嵌>", "3-> <未镶嵌>", "4-> <未镶嵌>",
                    "5-> <未镶嵌>", "6-> <未镶嵌>", "7-> <未镶嵌>", "8-> <未镶嵌>"}));
    // Socket 1 has been chosen since the opening. Changing the slot alone must refresh its
    // caption, with no new click on the socket.
    QCOMPARE(group("rsoul")->title(), QStringLiteral("灵气猲狙之魄 - 增加攻击时的伤害10%"));
    QCOMPARE(group("requip")->title(), QStringLiteral("鹰涯 - 装备镶嵌"));
}

void TestSocketEditing::buttonCaptionsFollowSocketAndGem()
{
    openPanel(1);
    chooseSocket(3);
    QCOMPARE(button("btequip")->text(), QStringLiteral("孔3 ->    <未镶嵌>"));
    // btequip2 acts on eight sockets at once, so its text names no socket and does not change with
    // the chosen one.
    QCOMPARE(button("btequip2")->text(), QStringLiteral("<未镶嵌> * 8孔"));
    chooseGem(3);
    // The list entry shows name and effect, but the buttons below take over the name alone.
    QCOMPARE(gems()->currentText(), QStringLiteral("狼之魄 - 减少受到的物理伤害4%"));
    QCOMPARE(button("btequip")->text(), QStringLiteral("孔3 ->    狼之魄"));
    QCOMPARE(button("btequip2")->text(), QStringLiteral("狼之魄 * 8孔"));
    // Moving to another socket changes the number in the button's text and keeps the chosen gem.
    chooseSocket(8);
    QCOMPARE(button("btequip")->text(), QStringLiteral("孔8 ->    狼之魄"));
}

void TestSocketEditing::settingOneSocket()
{
    const SaveDocument& state = m_window->document();
    // A copy, since the document behind the reference changes with the clicks below.
    const Sockets before = state.inlay;
    openPanel(2);
    chooseSlot(2);
    chooseSocket(5);
    chooseGem(3);
    // Choosing a gem in the list puts nothing into the socket; that takes the button.
    QCOMPARE(group("rsoul")->title(), QString());
    QTest::mouseClick(button("btequip"), Qt::LeftButton);
    Sockets expected = before;
    // Socket 5 is element 4 of the arrays, and entry 3 of the list gives id 1403.
    expected[2][2].soul = {0, 0, 0, 0, 1403, 0, 0, 0};
    // Filling socket 5 must leave the flags of sockets 1 to 5 open and those of 6 to 8 closed.
    expected[2][2].opened = {1, 1, 1, 1, 1, 0, 0, 0};
    QCOMPARE(flat(state.inlay), flat(expected));
    QCOMPARE(socketItem(5)->text(), QStringLiteral("5->狼之魄"));
    // The gem caption is still blank here. It follows the choice of a socket, while the socket's
    // own line is renewed by the button at once.
    QCOMPARE(captions(), lines({"琴瑚 - 装备镶嵌", "", "孔5 ->    狼之魄", "狼之魄 * 8孔"}));
    // Choosing the socket again shows its new gem.
    chooseSocket(5);
    QCOMPARE(group("rsoul")->title(), QStringLiteral("狼之魄 - 减少受到的物理伤害4%"));

    // No gem empties the socket and leaves the flags open.
    chooseGem(0);
    QTest::mouseClick(button("btequip"), Qt::LeftButton);
    // The gem in socket 5 was the slot's one gem, so clearing it leaves eight zeros. The flags in
    // expected stay as the first click left them.
    expected[2][2].soul = {};
    QCOMPARE(flat(state.inlay), flat(expected));
    QCOMPARE(socketItem(5)->text(), QStringLiteral("5-> <未镶嵌>"));
    // The caption still shows the gem that was there when the socket was last chosen.
    QCOMPARE(captions(), lines({"琴瑚 - 装备镶嵌", "狼之魄 - 减少受到的物理伤害4%",
                                "孔5 ->    <未镶嵌>", "<未镶嵌> * 8孔"}));
}

void TestSocketEditing::settingAllEight_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<inlayrec>("after");
    QTest::addColumn<QString>("line"); // after the socket's digit
    const std::array<int32_t, 8> open{1, 1, 1, 1, 1, 1, 1, 1};
    // Entry 194 has to give 1595. From 1401 to 1595 there are 195 ids, and without the
    // uncatalogued 1529 that leaves 194 entries after the one for no gem.
    QTest::newRow("a gem") << 194
                           << inlayrec{{1595, 1595, 1595, 1595, 1595, 1595, 1595, 1595}, open}
                           << "->仙魂·流光";
    // Emptying clears the eight ids but leaves the last four flags closed, where setting a gem
    // opens all eight.
    QTest::newRow("no gem") << 0 << inlayrec{{}, {1, 1, 1, 1, 0, 0, 0, 0}} << "-> <未镶嵌>";
}

void TestSocketEditing::settingAllEight()
{
    QFETCH(int, entry);
    QFETCH(inlayrec, after);
    QFETCH(QString, line);
    const SaveDocument& state = m_window->document();
    Sockets expected = state.inlay;
    // Character 2, slot 1, which is the slot chosen when the panel opens.
    expected[2][1] = after;
    openPanel(2);
    // Socket 4 is chosen to show that btequip2 fills the other seven as well.
    chooseSocket(4);
    chooseGem(entry);
    // Taken before the click, because setting all eight must leave all four captions as they are.
    const QStringList shown = captions();
    QTest::mouseClick(button("btequip2"), Qt::LeftButton);
    QCOMPARE(flat(state.inlay), flat(expected));
    QStringList all;
    for (int n = 1; n <= 8; ++n)
        all << QString::number(n) + line;
    QCOMPARE(socketLines(), all);
    QCOMPARE(captions(), shown);
}

void TestSocketEditing::choicesStayFromTheLastOpening()
{
    openPanel(2);
    chooseSlot(3);
    chooseSocket(6);
    chooseGem(5);
    closePanel();
    openPanel(1);
    // Slot 3 was chosen before closing. The slot goes back to 1 at the next opening, while socket
    // 6 and gem entry 5 stay.
    QVERIFY(slotItem(1)->isChecked());
    QVERIFY(socketItem(6)->isChecked());
    QCOMPARE(gems()->currentIndex(), 5);
    // Entry 0 is no gem, so entry 5 is the fifth gem and sits four rows after the first one in the
    // catalogue.
    const QString name = m_window->catalogue().itemlist[catalog::FirstGemRow + 4].name;
    QCOMPARE(captions(),
             QStringList({"紫丞 - 装备镶嵌", "", "孔6 ->    " + name, name + " * 8孔"}));
}

void TestSocketEditing::escapeClosesThePanel_data()
{
    QTest::addColumn<QString>("focused");
    // Covers both groups of radio buttons, with chosen and unchosen ones, the gem list and the
    // three push buttons, since each may treat the key in its own way.
    for (const char* name :
         {"requipItem1", "requipItem4", "rsoulItem6", "cmequip", "btequip", "btequip2", "bequip"})
        QTest::newRow(name) << name;
}

// As Escape cancels the value editor: the panel closed, nothing changed,
// the focus back on the row.
void TestSocketEditing::escapeClosesThePanel()
{
    QFETCH(QString, focused);
    const SaveDocument& state = m_window->document();
    const Sockets before = state.inlay;
    openPanel(2);
    QWidget* target = control<QWidget>(focused);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    verifyPanelOpen(false);
    QCOMPARE(flat(state.inlay), flat(before));
    // Without the focus back on the tree, the next key press would go to a hidden control.
    QCOMPARE(QApplication::focusWidget(), tree());
    QCOMPARE(tree()->currentIndex(), treeRow({values::CharacterValue, 2, values::SocketsField}));
}

void TestSocketEditing::savedFileHoldsEveryEdit()
{
    // Read before the first edit, so that the end of the test can tell that the file was written
    // at all.
    const QByteArray original = fileBytes(m_path);
    // Turns a character and a row position into a tree index, so the edits below can name rows as
    // they stand under a character.
    const auto valueRow = [this](int k, int row) {
        return treeRow({values::CharacterValue, k, editable::fieldOfRow(row)});
    };
    // The edits touch every kind of value: money, character values, skill points, an affection and
    // the sockets. Each goes to a place of its own, so no edit hides another.
    editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("654321"));
    editValue(valueRow(2, 0), QStringLiteral("4321"));
    editValue(valueRow(2, 1), QStringLiteral("7"));
    editValue(valueRow(1, 3), QStringLiteral("99"));
    editValue(valueRow(3, editable::rowNamed(u"附加技能点数")), QStringLiteral("1234"));
    editValue(treeRow({values::AffectionValue, 4, 0}), QStringLiteral("88"));
    openPanel(2);
    chooseSlot(2);
    chooseSocket(5);
    chooseGem(3);
    QTest::mouseClick(button("btequip"), Qt::LeftButton);
    closePanel();
    openPanel(3);
    chooseSlot(5);
    // Sets no gem on a slot whose first socket holds one, so the saved ids must become zeros.
    chooseGem(0);
    QTest::mouseClick(button("btequip2"), Qt::LeftButton);
    closePanel();
    openPanel(1);
    chooseSlot(4);
    chooseGem(1);
    QTest::mouseClick(button("btequip2"), Qt::LeftButton);
    closePanel();

    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    m_dialogs.yesNoAnswers.push_back(false);
    QTest::mouseClick(button("bsaveedit"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});

    // The builder counts from 0, unlike the tree. Character 2 is party[1], affection 4 is favor[3]
    // and slot 5 is sockets[4]. Row position 3 of character 1, after HP, MP and one attribute, is
    // attr[1].
    EditingSaveValues edited = editingSaveValues();
    edited.money = 654321;
    edited.party[1].hp = 4321;
    edited.party[1].mp = 7;
    edited.party[0].attr[1] = 99;
    edited.party[2].points = 1234;
    edited.favor[3] = 88;
    edited.party[1].sockets[1] = inlayrec{{0, 0, 0, 0, 1403, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0}};
    // Just the ids are cleared; the flags must be those the save started with.
    edited.party[2].sockets[4].soul = {};
    edited.party[0].sockets[3] =
        inlayrec{{1401, 1401, 1401, 1401, 1401, 1401, 1401, 1401}, {1, 1, 1, 1, 1, 1, 1, 1}};
    const QByteArray saved = fileBytes(m_path);
    QVERIFY(saved != original);
    // Compares the whole file with one built from the edited values, so a single byte changed
    // elsewhere fails the test.
    QVERIFY(saved == editingSave(edited).bytes());
}

QTEST_MAIN(TestSocketEditing)
#include "tst_socketediting.moc"
