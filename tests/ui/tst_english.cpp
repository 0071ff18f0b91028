// SPDX-License-Identifier: GPL-3.0-or-later
// The window, its secondary windows and Qt's own texts on an English system:
// every text the user reads is English, but for the game's own names.
#include "catalog/catalog.h"
#include "editing/valuesfile.h"
#include "state/editablevalues.h"
#include "state/editorstate.h"
#include "support/editingsave.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/translations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>

namespace {

// The game's own names, which stay as the game shows them: the characters,
// the slots, the kinds, and the catalogue's items and descriptions. The
// labels of the values and attributes are the editor's words: English here.
QStringList gameNames()
{
    // The names are read from the program's own tables and catalogue, so a name added there is
    // allowed here without a change to this list.
    QStringList names;
    for (const QStringView name : charnames)
        names << name.toString();
    for (const QStringView name : favornames)
        names << name.toString();
    for (const QStringView name : slotnames)
        names << name.toString();
    for (const QStringView name : kindnames)
        names << name.toString();
    for (const itemtype2& item : catalog::parse(catalog::embeddedText()))
        names << item.name << item.desc;
    // Some table entries or descriptions may be empty, and an empty string is no name to take out
    // of a text.
    names.removeAll(QString());
    // The longest first, so that no shorter name takes part of a longer one.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return names;
}

// What of `text` is not the game's names: it must hold no Chinese.
bool holdsChineseBesidesGameNames(QString text, const QStringList& names)
{
    // Built once and used for all texts. The ranges cover the ideographs with their punctuation,
    // and the full-width forms. The ellipsis … is U+2026 and lies outside both, so an English
    // title may end in it.
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (const QString& name : names)
        text.remove(name);
    // The text came by value, so taking the names out leaves the caller's string whole. What
    // remains is the editor's wording, where a single match is enough.
    return text.contains(chinese);
}

// Every text a user reads in `window` and its children: titles, labels,
// buttons, actions, tooltips, the headers and the rows of the views.
QStringList visibleTexts(const QWidget* window)
{
    QStringList texts{window->windowTitle()};
    // The window goes in by hand, as findChildren gives its descendants but not the window itself.
    // Hidden widgets are included, so panels and pages not shown at the moment are checked too.
    QList<const QWidget*> widgets{window};
    for (const QWidget* child : window->findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        texts << widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            texts << edit->placeholderText();
        // The actions attached to a widget, which may belong to another object. Those owned within
        // the window are added at the end; an action found both ways just appears twice in the
        // list.
        for (const QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            // A view may have no model yet; the rest of the loop then has nothing to read from it.
            const QAbstractItemModel* model = view->model();
            if (!model)
                continue;
            for (int c = 0; c < model->columnCount(); ++c)
                texts << model->headerData(c, Qt::Horizontal).toString();
            // Walks the model level by level, starting from the invalid index, which stands for
            // the root. Rows that are folded up are read as well.
            QModelIndexList rows{QModelIndex()};
            while (!rows.isEmpty()) {
                const QModelIndex parent = rows.takeFirst();
                for (int r = 0; r < model->rowCount(parent); ++r)
                    for (int c = 0; c < model->columnCount(parent); ++c) {
                        const QModelIndex cell = model->index(r, c, parent);
                        texts << cell.data().toString() << cell.data(Qt::ToolTipRole).toString();
                        // Children hang on the first column of a row, so that cell alone is queued
                        // as a parent. Queuing the others could visit nothing new.
                        if (c == 0)
                            rows << cell;
                    }
            }
        }
    }
    for (const QAction* action : window->findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    texts.removeAll(QString());
    return texts;
}

} // namespace

// The translation is installed once for the whole run, and a new save is written for each test.
// The tests start the window themselves, since one of them needs another file beside the save
// first and two need no window at all. After comparing particular texts, they sweep the whole
// window with checkEnglish, which catches a text nobody listed.
class TestEnglish : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void chosenByTheFirstEnglishOrChineseLanguage_data();
    void chosenByTheFirstEnglishOrChineseLanguage();
    void theWindowReadsInEnglish();
    void theValuesReadInEnglish();
    void theValuesFileKeepsItsNames();
    void theBackupsAndComparisonReadInEnglish();
    void theBulkDialogsAskInEnglish();
    void qtsOwnTextsAreEnglish();

private:
    // Fails on every text of `window` that holds Chinese besides game names.
    void checkEnglish(const QWidget* window);

    QString m_path;
    // Built once, as it takes in the whole catalogue, and read by each sweep.
    QStringList m_gameNames;
};

void TestEnglish::initTestCase()
{
    // Done before the first window is started, so that windows are built with English texts. The
    // translation stays for all later tests, and a test that takes it out has to put it back.
    installTranslations(*QCoreApplication::instance(), languageFor({QStringLiteral("en-US")}));
    m_gameNames = gameNames();
}

void TestEnglish::init()
{
    setUpWindowTest();
    // Only the file is made here; the window is left to the test.
    m_path = writeTestSave(*m_dir, editingSave());
}

void TestEnglish::checkEnglish(const QWidget* window)
{
    // Gathers the offending texts first and compares once at the end, so the sweep does not stop
    // at the first.
    QStringList chinese;
    for (const QString& text : visibleTexts(window))
        if (holdsChineseBesidesGameNames(text, m_gameNames))
            chinese << text;
    QCOMPARE(chinese, QStringList());
}

// The system's languages in its order of preference; C is none.
void TestEnglish::chosenByTheFirstEnglishOrChineseLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("english");
    // The first entry that is English or Chinese decides, and any other is passed over. With
    // de-DE, de, en-US the two German entries are skipped and en-US makes it English; with zh-TW,
    // en-US the first entry already settles it against English. A list with neither is not
    // English.
    QTest::newRow("English") << QStringList{"en-US", "en-Latn-US", "en"} << true;
    QTest::newRow("British") << QStringList{"en-GB", "zh-CN"} << true;
    QTest::newRow("Chinese") << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << false;
    QTest::newRow("Chinese before English") << QStringList{"zh-TW", "en-US"} << false;
    QTest::newRow("German, then English") << QStringList{"de-DE", "de", "en-US"} << true;
    QTest::newRow("German alone") << QStringList{"de-DE", "de"} << false;
    QTest::newRow("the C locale") << QStringList{"C"} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void TestEnglish::chosenByTheFirstEnglishOrChineseLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(bool, english);
    // Compared with English alone, so false tells no more than that another language was chosen.
    QCOMPARE(languageFor(languages) == Language::English, english);
}

void TestEnglish::theWindowReadsInEnglish()
{
    TForm1& window = startWindow(m_path);
    // The title holds the name of the file, so it depends on the name the test save is written
    // under.
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Qorvane Save Editor - Save01.Sav   -   By Kelvarn"));
    QCOMPARE(control<QPushButton>(QStringLiteral("breadsave"))->text(),
             QStringLiteral("Open Save"));
    QCOMPARE(control<QPushButton>(QStringLiteral("bsaveedit"))->text(),
             QStringLiteral("Save Changes"));
    QCOMPARE(control<QPushButton>(QStringLiteral("breload"))->text(), QStringLiteral("Reload"));
    QCOMPARE(control<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("Qty"));
    QCOMPARE(control<QWidget>(QStringLiteral("cnum"))->toolTip(),
             QStringLiteral("The count for items added or replaced"));
    QCOMPARE(treeModel().index(0, 0).data().toString(), QStringLiteral("General"));
    // The first child of the first row. Its text is label, colon and value, and the part before
    // the colon is the label.
    QCOMPARE(treeModel().index(0, 0, treeModel().index(0, 0)).data().toString().section(u':', 0, 0),
             QStringLiteral("Money"));
    const QStringList lines = logMessages(control<QListWidget>(QStringLiteral("ListBox1")));
    // The last three lines, whatever was logged ahead of them; the last one ends in the path
    // opened.
    QCOMPARE(lines.mid(lines.size() - 3),
             (QStringList{"Qorvane v1.1 (Simplified Chinese) save editor, for testing only...",
                          "Characters: double-click a value to edit it. Items: double-click the "
                          "upper list to add an item; use the buttons in the middle to replace an "
                          "item or change its count.",
                          "Opened save " + m_path}));
    // Sweeps what was not named one by one above.
    checkEnglish(&window);

    // A box the window shows, through the dialogs.
    setMoney(window, 1234);
    m_dialogs.yesNoAnswers = {false};
    // The text is built when the button is clicked, so the sweep of the idle window could not have
    // seen it.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.questions.last(),
             QStringLiteral("Save Changes|Back up the old save first?"));
}

// The labels of the values are the editor's words: the tree's rows, the
// value editor's refusal and the socket panel read in English, the
// character's name as the game has it.
void TestEnglish::theValuesReadInEnglish()
{
    TForm1& window = startWindow(m_path);
    QCOMPARE(allRowTexts(&treeModel(), characterRow(1)),
             (QStringList{"HP:500", "MP:120", "Strength:20", "Spirit:30", "Vigour:40", "Magic:50",
                          "Speed:60", "Skill Points:3", "Sockets"}));
    // The row is looked up by its Chinese name, although the tree shows HP: the names used inside
    // the program do not change with the language, just the labels made from them.
    const values::ValuePlace hp{values::CharacterValue, 1,
                                editable::fieldOfRow(editable::rowNamed(u"体力"))};
    doubleClickIndex(tree(), treeRow(hp));
    auto* edit = control<QLineEdit>(QStringLiteral("Edit1"));
    edit->selectAll();
    // 0 is below the range of 1 to 9999 that the refusal names.
    QTest::keyClicks(edit, QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("Invalid value\r\nHP: 1 - 9999")});
    // Leaves the editor, which still holds the refused 0, before another row is opened.
    QTest::keyClick(edit, Qt::Key_Escape);

    doubleClickIndex(tree(), treeRow({values::CharacterValue, 1, values::SocketsField}));
    // Half of the title stays Chinese: the name is the game's, and the word after it is the
    // editor's.
    QCOMPARE(control<QGroupBox>(QStringLiteral("requip"))->title(),
             charnames[1].toString() + QStringLiteral(" - Sockets"));
    // Run with the socket panel opened, so its texts are read with their values filled in.
    checkEnglish(&window);
}

// The values file is the same in every language: its names stay the
// game's, under the English translation as without it.
void TestEnglish::theValuesFileKeepsItsNames()
{
    TForm1& window = startWindow(m_path);
    const Catalogue catalogue = window.openSave().catalogue();
    const valuesfile::Values values = valuesfile::ofDocument(window.document());
    // Written with the translation in force, to be compared with the same values written without
    // it.
    const QByteArray english = valuesfile::write(values, catalogue);
    // Finds the translators that are children of the application. With none found, both files
    // would be written under the same conditions and agree without proving anything, hence the
    // check that follows.
    const QList<QTranslator*> translators =
        QCoreApplication::instance()->findChildren<QTranslator*>();
    QVERIFY(!translators.isEmpty());
    for (QTranslator* translator : translators)
        QCoreApplication::removeTranslator(translator);
    const QByteArray untranslated = valuesfile::write(values, catalogue);
    // Put back before the two files are compared: a failed comparison ends the test there, and the
    // later tests would then run without English.
    for (QTranslator* translator : translators)
        QCoreApplication::installTranslator(translator);
    QCOMPARE(english, untranslated);
    const auto read = valuesfile::read(english);
    // Asked first, because std::get throws when the result holds something other than values.
    QVERIFY(std::holds_alternative<valuesfile::Values>(read));
    QVERIFY(std::get<valuesfile::Values>(read) == values);
}

void TestEnglish::theBackupsAndComparisonReadInEnglish()
{
    // Made before the window starts and before any edit, so the backup holds the old money and HP.
    QVERIFY(QFile::copy(m_path, m_path + QStringLiteral(".ba1")));
    TForm1& window = startWindow(m_path);
    // Two edits under different headings, the general values and the first character, and so two
    // differences for the comparison to show.
    setMoney(window, 1234);
    setHp(window, 1, 42);
    makeActive(window);
    press(QKeySequence(Qt::CTRL | Qt::Key_B));
    auto* backups = control<QDialog>(QStringLiteral("TFormBackups"));
    QVERIFY(backups->isVisible());
    // Gives events still queued after the dialog opened their turn before its texts are read.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(backups->windowTitle(), QStringLiteral("Save Backups"));
    auto* list = control<QTreeView>(QStringLiteral("lvbackup"));
    QStringList headers;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        headers << list->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"File", "Modified", "Size", "Contents"}));
    checkEnglish(backups);

    const QModelIndex first = list->model()->index(0, 0);
    // Selects the backup the comparison is to use, its first and, in this new directory, its
    // expected row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QTest::mouseClick(control<QPushButton>(QStringLiteral("btcompare")), Qt::LeftButton);
    auto* comparison = control<QDialog>(QStringLiteral("TFormCompare"));
    QVERIFY(comparison->isVisible());
    QCOMPARE(comparison->windowTitle(), QStringLiteral("Compare Saves"));
    auto* differences = comparison->findChild<QTreeView*>();
    QVERIFY(differences);
    headers.clear();
    for (int c = 0; c < differences->model()->columnCount(); ++c)
        headers << differences->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Entry", "This Save", "Other Save"}));
    // The two edited values with the headings above them, and nothing that is equal on both sides.
    // The character's name stays as in the game, while the level beside it is in English.
    QCOMPARE(
        allRowTexts(differences->model()),
        (QStringList{"General", "Money", QStringLiteral("%1 (Lv 12)").arg(charnames[1]), "HP"}));
    checkEnglish(comparison);
}

void TestEnglish::theBulkDialogsAskInEnglish()
{
    TForm1& window = startWindow(m_path);
    const QModelIndex character = characterRow(1);
    // The actions work on the current character, so a row is selected first.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      tree()->visualRect(character).center());
    for (const char* name : {"actgemslot", "actcopyslot", "actattrall", "actcopychar"}) {
        auto* action = window.findChild<QAction*>(QLatin1StringView(name));
        QVERIFY(action);
        // Triggered directly, without the menu. A disabled action would do nothing, and its
        // question would be missing from the list compared below.
        action->trigger();
    }
    QStringList asked;
    // Keeps the title and the label, the first two parts between the bars, and drops the choices,
    // which are checked below.
    for (const QString& question : m_dialogs.questions)
        asked << question.section(u'|', 0, 1);
    QCOMPARE(asked,
             (QStringList{
                 "Set Chosen Gem in One Socket of Each Equipment…|Which socket of each equipment:",
                 "Copy Equipment Gems To…|Copy the gems of which equipment:",
                 "Set Five Attributes To…|Value of the five attributes:",
                 QStringLiteral("Copy Character Attributes To…|Copy %1's attributes to:")
                     .arg(charnames[1]),
             }));
    QStringList chinese;
    // The whole question this time, choices included, where names of characters may stay but the
    // words around them may not.
    for (const QString& question : m_dialogs.questions)
        if (holdsChineseBesidesGameNames(question, m_gameNames))
            chinese << question;
    QCOMPARE(chinese, QStringList());
}

// Qt's own buttons, on a real box.
void TestEnglish::qtsOwnTextsAreEnglish()
{
    // Never shown: the buttons get their texts when the box is made. The & marks the shortcut
    // letter and is part of the text.
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&No"));
    checkEnglish(&box);
}

QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
