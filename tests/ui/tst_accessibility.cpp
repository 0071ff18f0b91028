// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader names each control of the windows by, and the
// coloured captions on a light and on a dark palette.

#include "support/editingsave.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"
#include "ui/readablecaptions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

// The window's dialogs as the scripted ones answer them, but for the bulk
// edits' questions, which are Qt's own, as the user sees them.
class RealQuestions final : public Dialogs {
public:
    // Keeps only a reference, so `scripted` has to outlive this object. The three questions a bulk
    // edit can ask go to `m_real`, everything else to the scripted dialogs, which answer without a
    // window to look at.
    explicit RealQuestions(ScriptedDialogs& scripted)
        : m_scripted(scripted)
    {
    }
    QString openFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override
    {
        return m_scripted.openFile(parent, title, folder, filter);
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& suggested,
                     const QString& filter) override
    {
        return m_scripted.saveFile(parent, title, suggested, filter);
    }
    void message(QWidget* parent, const QString& text) override
    {
        m_scripted.message(parent, text);
    }
    void error(QWidget* parent, const QString& text) override { m_scripted.error(parent, text); }
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override
    {
        return m_scripted.askYesNo(parent, title, text);
    }
    int choose(QWidget* parent, const QString& title, const QString& text,
               const QStringList& buttons) override
    {
        return m_scripted.choose(parent, title, text, buttons);
    }
    int chooseItem(QWidget* parent, const QString& title, const QString& label,
                   const QStringList& items, int current) override
    {
        // A real modal dialog opens here and runs its own event loop, so the call comes back only
        // once something closes it. badNamesInTheQuestionOf() does that from a timer.
        return m_real.chooseItem(parent, title, label, items, current);
    }
    int chooseDescribedItem(QWidget* parent, const QString& title, const QStringList& items,
                            int current, const Describe& describe) override
    {
        return m_real.chooseDescribedItem(parent, title, items, current, describe);
    }
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& text, const Refusal& refusal) override
    {
        return m_real.askText(parent, title, label, text, refusal);
    }

private:
    ScriptedDialogs& m_scripted;
    QtDialogs m_real;
};

// The controls of `window` that a screen reader reaches: shown, and taking
// the keyboard focus.
QWidgetList reachedControls(const QWidget* window)
{
    QWidgetList reached;
    // findChildren() goes down the whole tree and also returns what sits in dialogs parented to
    // this window; comparing window() leaves those out, so each window is judged by its own
    // controls. isVisible() is false as well for a control whose parent is hidden, so a closed
    // panel adds nothing.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->window() == window && control->isVisible() &&
            control->focusPolicy() != Qt::NoFocus)
            reached << control;
    return reached;
}

QString nameOf(QWidget* control)
{
    // Asks Qt's accessibility layer instead of reading accessibleName(), so a name that Qt
    // derives, say from a button's text, counts too. The interface belongs to Qt's cache and must
    // not be deleted.
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

// What the control shows as its value, where it has one a name could repeat.
std::optional<QString> valueOf(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    // An empty optional never equals a string, so in badNames() such controls cannot be reported
    // for repeating their value.
    return std::nullopt;
}

// What is wrong with each reached control's name: none, its value, or a sign.
QStringList badNames(const QWidget* window)
{
    QStringList bad;
    for (QWidget* control : reachedControls(window)) {
        // Each control gives at most one complaint, from the first check that fails. The empty
        // name has to be tested first, since none_of() is true for an empty string and would
        // report it as a sign. A name like "12" has no letter and is a sign; Chinese characters
        // count as letters, so "数量" passes. A mark beside letters is caught by the two contains().
        // A line edit that holds "Sword" and is named "Sword" is reported for its value.
        const QString name = nameOf(control);
        const QString which = QStringLiteral("%1 (%2) \"%3\"")
                                  .arg(control->objectName(),
                                       QLatin1String(control->metaObject()->className()), name);
        if (name.isEmpty())
            bad << which + QStringLiteral(": no name");
        else if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }) ||
                 name.contains(u'✔') || name.contains(u'✖'))
            bad << which + QStringLiteral(": a sign");
        else if (valueOf(control) == name)
            bad << which + QStringLiteral(": its value");
    }
    return bad;
}

// The application's palette, which reaches the windows through posted events.
void setApplicationPalette(const QPalette& palette)
{
    QApplication::setPalette(palette);
    // Delivers those events before returning, so that the caller can read the new colours on its
    // next line.
    QCoreApplication::processEvents();
}

// A palette of that background, its texts as Qt makes them for it.
QPalette paletteOn(const QColor& background)
{
    // The arguments are the button and the window colour. With the window colour given as it is,
    // windowBackground() can be compared with `background` exactly.
    return QPalette(background, background);
}

} // namespace

// Qt Test runs init() and cleanup() around every row of every test, so each row starts with a
// window and folder of its own. The tests of names start through startWithABackup(), with real
// bulk edit questions; the test of captions needs no save and starts through startWindow().
class TestAccessibility : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyControlReachedHasAName_data();
    void everyControlReachedHasAName();
    void namesOfTheControls_data();
    void namesOfTheControls();
    void captionsReadOnADarkPalette_data();
    void captionsReadOnADarkPalette();

private:
    void startWithABackup();
    QDialog* dialog(const QString& name) { return control<QDialog>(name); }
    void showBackupsAndComparison();
    // The names wrong in the bulk edit's first question, which `action` asks.
    QStringList badNamesInTheQuestionOf(const QString& action);
    // The colour the label really paints its text with: its own palette, after what it inherits,
    // at the role it uses for the foreground.
    QColor captionColour(const QString& label)
    {
        auto* caption = control<QLabel>(label);
        return caption->palette().color(caption->foregroundRole());
    }
    QColor windowBackground() const
    {
        return m_window->palette().color(m_window->backgroundRole());
    }

    // A member because the window is built on it and still asks its questions after
    // startWithABackup() has returned.
    std::unique_ptr<RealQuestions> m_questions;
    QPalette m_palette; // the application's, as the test found it
};

void TestAccessibility::init()
{
    setUpWindowTest();
    m_palette = QApplication::palette();
}

// Runs after a failed row too, so a dark palette left behind by a check that stopped halfway does
// not reach the next row.
void TestAccessibility::cleanup()
{
    tearDownWindowTest();
    QApplication::setPalette(m_palette);
}

// Writes a save and, beside it, a backup whose money is 777 while its other values stay as
// editingSaveValues() gives them. The path is queued before start(), so that the answer is ready
// when the window asks which file to open.
void TestAccessibility::startWithABackup()
{
    const QString path = writeTestSave(*m_dir, editingSave());
    EditingSaveValues older = editingSaveValues();
    older.money = 777;
    writeTestSave(*m_dir, editingSave(older), QStringLiteral("Save01.Sav.ba1"));
    m_questions = std::make_unique<RealQuestions>(m_dialogs);
    m_dialogs.openAnswers.push_back(path);
    m_window = std::make_unique<TForm1>(*m_questions);
    m_window->start();
    makeActive(*m_window);
}

// The backups window with its backup's contents read, and the comparison
// with that backup.
void TestAccessibility::showBackupsAndComparison()
{
    press(QKeySequence(Qt::CTRL | Qt::Key_B));
    auto* backups = control<QTreeView>(QStringLiteral("lvbackup"));
    // The row can be there before its contents are read, and column 3 ends in an ellipsis until
    // then, so both are waited for. The row count comes first, as index(0, 3) has nothing to give
    // in an empty model.
    QTRY_VERIFY(backups->model()->rowCount() == 1 &&
                !backups->model()->index(0, 3).data().toString().endsWith(u'…'));
    backups->setCurrentIndex(backups->model()->index(0, 0));
    QTest::mouseClick(control<QPushButton>(QStringLiteral("btcompare")), Qt::LeftButton);
    QVERIFY(dialog(QStringLiteral("TFormCompare"))->isVisible());
}

// trigger() does not return while the question is open, so the look at it is queued beforehand:
// the timer fires inside the dialog's own event loop, finds it as the active modal widget,
// collects the bad names and closes it.
QStringList TestAccessibility::badNamesInTheQuestionOf(const QString& action)
{
    // Stays as the result when the timer finds no modal widget, so a bulk edit that asks nothing
    // fails instead of passing with an empty list.
    QStringList bad{QStringLiteral("no question")};
    QTimer::singleShot(0, this, [&bad] {
        QWidget* question = QApplication::activeModalWidget();
        if (!question)
            return;
        bad = badNames(question);
        // With no controls reached there would be no bad names either. Three is the least expected
        // of a question, such as a field and two buttons.
        if (reachedControls(question).size() < 3)
            bad << QStringLiteral("too few controls reached");
        // Ends the dialog's event loop, which lets trigger() return, and cancels the bulk edit at
        // its first question.
        qobject_cast<QDialog*>(question)->reject();
    });
    tree()->setCurrentIndex(characterRow(2));
    findControl<QAction>(m_window.get(), action)->trigger();
    return bad;
}

void TestAccessibility::everyControlReachedHasAName_data()
{
    // The first five values are matched by name in the test. The others are the object names of
    // actions and fall through to badNamesInTheQuestionOf(), so another bulk edit needs only a row
    // here.
    QTest::addColumn<QString>("shown");
    QTest::newRow("the window with a save") << "window";
    QTest::newRow("the value editor open") << "value editor";
    QTest::newRow("the socket panel open") << "socket panel";
    QTest::newRow("the backups window") << "backups";
    QTest::newRow("the comparison window") << "comparison";
    QTest::newRow("the bulk edit's choice of an item") << "actgemslot";
    QTest::newRow("the bulk edit's choice of a gem") << "actgemall";
    QTest::newRow("the bulk edit's text") << "actattrall";
}

void TestAccessibility::everyControlReachedHasAName()
{
    QFETCH(QString, shown);
    startWithABackup();
    QStringList bad;
    if (shown == QLatin1String("window")) {
        bad = badNames(m_window.get());
    } else if (shown == QLatin1String("value editor")) {
        doubleClickIndex(tree(), treeRow({values::GeneralValue, 1, 0}));
        // reachedControls() skips what is hidden, so without this check an editor that failed to
        // open would pass unnoticed.
        QVERIFY(control<QLineEdit>(QStringLiteral("Edit1"))->isVisible());
        bad = badNames(m_window.get());
    } else if (shown == QLatin1String("socket panel")) {
        doubleClickIndex(tree(), treeRow({values::CharacterValue, 2, values::SocketsField}));
        QVERIFY(control<QComboBox>(QStringLiteral("cmequip"))->isVisible());
        bad = badNames(m_window.get());
    } else if (shown == QLatin1String("backups") || shown == QLatin1String("comparison")) {
        // Both windows are opened for either row, as the comparison is reached from the backups;
        // only the one asked for is then checked.
        showBackupsAndComparison();
        bad = badNames(dialog(shown == QLatin1String("backups") ? QStringLiteral("TFormBackups")
                                                                : QStringLiteral("TFormCompare")));
    } else {
        bad = badNamesInTheQuestionOf(shown);
    }
    // Compared as one text, so a failure prints every bad name at once.
    QCOMPARE(bad.join(u'\n'), QString());
}

void TestAccessibility::namesOfTheControls_data()
{
    // `name` is the object name to look up. An empty description means that the control must have
    // none. The literals are read as UTF-8, so the file has to stay in that encoding.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("description");
    QTest::newRow("tree") << "tvv"
                          << "存档内容"
                          << "双击或按回车(F2)，编辑数值或镶嵌宝石";
    QTest::newRow("inventory") << "lvv"
                               << "背包"
                               << "背包中的物品；双击或按回车，在物品总表中找到它";
    QTest::newRow("catalogue") << "lvv2"
                               << "物品总表"
                               << "双击或按回车，把物品加入背包";
    QTest::newRow("log") << "ListBox1"
                         << "消息记录"
                         << "";
    QTest::newRow("search box") << "esearch"
                                << "查找物品"
                                << "在物品名称和说明中查找；按回车查找下一个";
    QTest::newRow("count list, by its label") << "cnum"
                                              << "数量"
                                              << "添加或替换物品时的数量";
    QTest::newRow("kind list") << "cmkind"
                               << "物品类型"
                               << "在物品总表中跳到这一类的第一件物品";
    QTest::newRow("gem list") << "cmequip"
                              << "要镶嵌的晶魄"
                              << "";
    QTest::newRow("replace button") << "bmod"
                                    << "替换物品"
                                    << "";
    QTest::newRow("value editor") << "Edit1"
                                  << "数值"
                                  << "";
    QTest::newRow("its check mark") << "Btok"
                                    << "确定"
                                    << "";
    QTest::newRow("its cross") << "btcancel"
                               << "取消"
                               << "";
    QTest::newRow("the socket panel's check mark") << "bequip"
                                                   << "完成镶嵌"
                                                   << "";
    QTest::newRow("backups") << "lvbackup"
                             << "备份列表"
                             << "";
    QTest::newRow("differences") << "lvdiff"
                                 << "不同之处"
                                 << "";
}

void TestAccessibility::namesOfTheControls()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    QFETCH(QString, description);
    startWithABackup();
    showBackupsAndComparison();
    // The value editor and the socket panel are not opened here, so their controls must carry
    // their names before they are ever shown.
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(control<QWidget>(name));
    QCOMPARE(shown->text(QAccessible::Name), accessibleName);
    QCOMPARE(shown->text(QAccessible::Description), description);
}

void TestAccessibility::captionsReadOnADarkPalette_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("beforeStart"); // or while the window is shown
    QTest::newRow("a dark grey, while shown") << QColor(0x35, 0x35, 0x35) << false;
    QTest::newRow("a dark grey, from the start") << QColor(0x35, 0x35, 0x35) << true;
    QTest::newRow("black") << QColor(Qt::black) << false;
    QTest::newRow("a dark blue") << QColor(0x1e, 0x22, 0x40) << false;
    // The tightest row: by the WCAG formula this grey has a luminance of about 0.16, which gives
    // white a ratio of about 4.95 and black about 4.2. Only a very light tint gets past 4.5.
    QTest::newRow("a middle grey") << QColor(0x70, 0x70, 0x70) << false;
}

// Blue and purple as declared on the light palette, as light as they need
// to be on a dark one, and as declared again once the light palette is back.
void TestAccessibility::captionsReadOnADarkPalette()
{
    QFETCH(QColor, background);
    QFETCH(bool, beforeStart);
    using readablecaptions::contrastRatio;
    // The hues are 240 for the blue and 300 for the purples. Left as declared, the blue would
    // reach a ratio of only about 1.4 on the grey 0x353535.
    const QList<std::pair<QString, QColor>> captions{{QStringLiteral("Label1"), QColor(0x0000ff)},
                                                     {QStringLiteral("Label4"), QColor(0x800080)},
                                                     {QStringLiteral("lbequip"), QColor(0x800080)}};
    if (beforeStart)
        setApplicationPalette(paletteOn(background));
    startWindow(QString());
    if (!beforeStart) {
        for (const auto& [label, declared] : captions)
            QCOMPARE(captionColour(label), declared);
        setApplicationPalette(paletteOn(background));
    }
    // Makes sure that the palette has reached the window, as the ratios below are measured against
    // `background` and not against what the window paints.
    QCOMPARE(windowBackground(), background);
    for (const auto& [label, declared] : captions) {
        const QColor shown = captionColour(label);
        // 4.5 is the least contrast WCAG asks for normal text at level AA.
        QVERIFY2(contrastRatio(shown, background) >= 4.5,
                 qPrintable(label + u' ' + shown.name() + u' ' +
                            QString::number(contrastRatio(shown, background))));
        // The caption may change in lightness but not in hue. Plain white would pass the contrast
        // check, yet it has no hue and gives -1 here.
        QCOMPARE(shown.hslHue(), declared.hslHue());
    }
    // In the row that starts dark, this is the first time the captions meet the light palette, so
    // the declared colours must have been kept and not worked back from the lightened ones.
    setApplicationPalette(m_palette);
    for (const auto& [label, declared] : captions)
        QCOMPARE(captionColour(label), declared);
}

// Makes the QApplication that widgets need. The moc file is included below because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
