// SPDX-License-Identifier: GPL-3.0-or-later
// The real dialogs behind the seam, answered the way a user would.

#include "ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `answer` on the modal dialog once it is up. A check that fails in
// `answer` returns early: the dialog is closed all the same, so that the
// test fails at once instead of waiting for its time limit.
void whenShown(const std::function<void(QWidget*)>& answer)
{
    // Must be called before the dialog is opened, since a modal dialog blocks its caller in an
    // event loop of its own, where this timer then fires. The function is copied into the timer's
    // lambda, as whenShown has returned by then. What the tests capture by reference lives on,
    // because they are still waiting in the dialog call.
    QTimer::singleShot(0, [answer] {
        // Turns the event loop until a modal widget is up, or fails when the time is over.
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        // Becomes null should the dialog be deleted while it is being answered, so the guard below
        // never touches a dead widget.
        const QPointer<QWidget> shown = QApplication::activeModalWidget();
        const auto closeLeftOpen = qScopeGuard([shown] {
            if (auto* dialog = qobject_cast<QDialog*>(shown.data()); dialog && dialog->isVisible())
                dialog->reject();
        });
        answer(shown);
    });
}

} // namespace

// Each test first hands whenShown the user's part, then makes the blocking call on QtDialogs, and
// checks the result after it returns. What is to be checked of the dialog is copied into locals
// while it is up, as the test has no hold on it afterwards. A failed check inside the answer
// leaves the answer alone, not the test.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void questionDefaultsToYes();
    void questionAnsweredNo();
    void questionAnsweredOnlyByItsButtons_data();
    void questionAnsweredOnlyByItsButtons();
    void choiceLabelFollowsTheItem();
    void refusedTextStaysToBeMended();
    void messageHasOneButtonAndPlainLineBreaks();
    void openDialogShowsTitleFolderAndFilter();
    void saveDialogOffersTheSuggestedFile();

private:
    QtDialogs m_dialogs;
};

void TestDialogs::questionDefaultsToYes()
{
    QString title;
    QString text;
    bool plain = false;
    whenShown([&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        // The size is checked along with the icon: no picture, and two buttons to choose from.
        plain = box->icon() == QMessageBox::NoIcon && box->buttons().size() == 2;
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
        // Return goes to the box and not to a button, so it is the default button that answers.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(
        m_dialogs.askYesNo(nullptr, QStringLiteral("保存修改"), QStringLiteral("是否备件旧档？")));
    QCOMPARE(title, QStringLiteral("保存修改"));
    QCOMPARE(text, QStringLiteral("是否备件旧档？"));
    QVERIFY(plain);
}

void TestDialogs::questionAnsweredNo()
{
    whenShown([](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        QVERIFY(box);
        // A click on the button itself, which does not depend on the default: the answer must then
        // be false.
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    QVERIFY(
        !m_dialogs.askYesNo(nullptr, QStringLiteral("保存修改"), QStringLiteral("是否备件旧档？")));
}

void TestDialogs::questionAnsweredOnlyByItsButtons_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<bool>("answer");
    // Both buttons are tried, since a box that ignores Escape and closing must still end by either
    // of them.
    QTest::newRow("是") << QMessageBox::Yes << true;
    QTest::newRow("否") << QMessageBox::No << false;
}

// Escape and the close button, which Qt takes for No, leave the box up.
void TestDialogs::questionAnsweredOnlyByItsButtons()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(bool, answer);
    // Set in the answer once both attempts have failed to close the box. It is checked again at
    // the end, so a test whose answer stopped halfway cannot pass for one that went through.
    bool stayed = false;
    whenShown([&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(box->isVisible());
        // close() returns false when the widget refuses the close event, so the box must both
        // refuse and remain visible.
        QVERIFY(!box->close());
        stayed = box->isVisible();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
    QCOMPARE(
        m_dialogs.askYesNo(nullptr, QStringLiteral("保存修改"), QStringLiteral("是否备件旧档？")),
        answer);
    QVERIFY(stayed);
}

// The label says what the item chosen will do, as the choice moves.
void TestDialogs::choiceLabelFollowsTheItem()
{
    QStringList labels;
    whenShown([&](QWidget* shown) {
        auto* dialog = qobject_cast<QInputDialog*>(shown);
        QVERIFY(dialog);
        const auto* label = dialog->findChild<QLabel*>();
        // Read before the choice moves: the label must already speak of the preselected entry, 1.
        labels << label->text();
        // Down moves the combo box from entry 1 to entry 2, and the label must follow at once,
        // before anything is accepted.
        QTest::keyClick(dialog->findChild<QComboBox*>(), Qt::Key_Down);
        labels << label->text();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // The function at the end makes the label of an entry from its index. Its \r\n must reach the
    // label as a plain \n, as the expected labels show.
    const int chosen = m_dialogs.chooseDescribedItem(
        nullptr, QStringLiteral("全部装备的全部孔镶嵌所选晶魄…"),
        {QStringLiteral("<未镶嵌>"), QStringLiteral("猲狙之魄"), QStringLiteral("狼之魄")}, 1,
        [](int entry) { return QStringLiteral("镶嵌哪个晶魄：\r\n第%1个").arg(entry); });
    QCOMPARE(chosen, 2);
    QCOMPARE(labels, QStringList({"镶嵌哪个晶魄：\n第1个", "镶嵌哪个晶魄：\n第2个"}));
}

// A refusal shows over the dialog, which keeps what was typed until a text
// is taken.
void TestDialogs::refusedTextStaysToBeMended()
{
    QStringList refusals;
    QString kept;
    whenShown([&](QWidget* shown) {
        auto* dialog = qobject_cast<QInputDialog*>(shown);
        QVERIFY(dialog);
        auto* edit = dialog->findChild<QLineEdit*>();
        // Without this the digits would be added to the text in the field instead of replacing it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1000"));
        // Queued before Return is pressed, because the refusal is a second modal box that opens
        // inside that key press and holds it until closed. By the time the timer fires, that box
        // is the active modal widget in place of the input dialog.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            refusals << box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::keyClick(edit, Qt::Key_Return);
        // Reached once the refusal is closed: the input dialog must still be open, with 1000 in
        // its field.
        QVERIFY(dialog->isVisible());
        kept = edit->text();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("999"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const std::optional<QString> typed = m_dialogs.askText(
        nullptr, QStringLiteral("五项属性设为…"), QStringLiteral("五项属性的数值："),
        QStringLiteral("31"), [](const QString& text) {
            // The check gives the text of the refusal, or an empty string to accept. 1000 is above
            // 999 and is refused; 999 is not, so the second Return ends the dialog.
            return text.toInt() > 999 ? QStringLiteral("非法的数值") : QString();
        });
    QCOMPARE(typed, std::optional<QString>(QStringLiteral("999")));
    QCOMPARE(refusals, QStringList{QStringLiteral("非法的数值")});
    QCOMPARE(kept, QStringLiteral("1000"));
}

void TestDialogs::messageHasOneButtonAndPlainLineBreaks()
{
    QString text;
    int buttons = 0;
    whenShown([&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        QVERIFY(box);
        // Read from the box, where the \r\n of the message passed in must have become \n.
        text = box->text();
        buttons = int(box->buttons().size());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    m_dialogs.message(nullptr, QStringLiteral("保存完成\r\n备件为:/a/Save01.Sav.ba1"));
    QCOMPARE(text, QStringLiteral("保存完成\n备件为:/a/Save01.Sav.ba1"));
    QCOMPARE(buttons, 1);
}

void TestDialogs::openDialogShowsTitleFolderAndFilter()
{
    // Removed with its contents when the test ends, so it must outlive the dialog that shows it.
    const QTemporaryDir folder;
    QString title;
    QString shownFolder;
    QStringList filters;
    whenShown([&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        shownFolder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // Cancelling must come back as an empty path.
        dialog->reject();
    });
    const QString chosen = m_dialogs.openFile(nullptr, QStringLiteral("打开一个Qorvane存档文件"),
                                              QDir::toNativeSeparators(folder.path()),
                                              QStringLiteral("Qorvane存档文件(*.Sav)"));
    QVERIFY(chosen.isEmpty());
    QCOMPARE(title, QStringLiteral("打开一个Qorvane存档文件"));
    // Both sides are absolute paths written with Qt's separators, although the folder was passed
    // in the form of the system.
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(filters, QStringList{QStringLiteral("Qorvane存档文件(*.Sav)")});
}

// The save dialog offers the suggested name in its folder, asks before it
// names a file that is there, and gives the path chosen in the system's form.
void TestDialogs::saveDialogOffersTheSuggestedFile()
{
    const QTemporaryDir folder;
    const QString suggested =
        QDir::toNativeSeparators(folder.filePath(QStringLiteral("Save01.json")));
    QString title;
    QString shownFolder;
    QStringList filters;
    bool asksToReplace = false;
    whenShown([&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        shownFolder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // The options are read instead of provoking the question, since the suggested file does
        // not exist and accepting it would ask nothing.
        asksToReplace = dialog->acceptMode() == QFileDialog::AcceptSave &&
                        !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    const QString chosen = m_dialogs.saveFile(nullptr, QStringLiteral("导出存档的数值"), suggested,
                                              QStringLiteral("数值文件 (*.json)"));
    // The path comes back just as it went in, with the separators of the system.
    QCOMPARE(chosen, suggested);
    QCOMPARE(title, QStringLiteral("导出存档的数值"));
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(filters, QStringList{QStringLiteral("数值文件 (*.json)")});
    QVERIFY(asksToReplace);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
