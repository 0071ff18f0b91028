// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The set-up the window tests share: a folder of their own, scripted
// dialogs, and the window, built and destroyed around each test.

#include "editing/values.h"
#include "support/scripteddialogs.h"
#include "support/windowtests.h"
#include "system/fileaccess.h"
#include "ui/mainwindow.h"
#include "ui/tree/savetreemodel.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>

// Sets a value of the open document by an edit on its history, as the value
// editor sets one, without the editor's checks.
inline void setValue(TForm1& window, const values::ValuePlace& place, int32_t value)
{
    const SaveDocument& document = window.document();
    window.openSave().push(std::make_unique<values::SetValue>(document, place, value,
                                                              values::rowText(document, place)));
}

inline void setMoney(TForm1& window, int32_t money)
{
    setValue(window, {values::GeneralValue, 1, 0}, money);
}

inline void setHp(TForm1& window, int character, int32_t hp)
{
    setValue(window,
             {values::CharacterValue, character, editable::fieldOfRow(editable::rowNamed(u"体力"))},
             hp);
}

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // A suite that needs more set-up declares init() itself and calls
    // setUpWindowTest() first.
    void init() { setUpWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

protected:
    void setUpWindowTest()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = ScriptedDialogs{};
    }
    // Before the folder goes, so that nothing of the window holds a file in it.
    void tearDownWindowTest() { m_window.reset(); }

    // A new window through start-up, whose open dialog is answered with
    // `answer` (an empty text cancels).
    TForm1& startWindow(const QString& answer,
                        fileaccess::FileSystem& files = fileaccess::nativeFileSystem())
    {
        m_dialogs.openAnswers.push_back(answer);
        m_window = std::make_unique<TForm1>(m_dialogs, files);
        m_window->start();
        return *m_window;
    }

    // The window's control of that name, which a test takes for granted.
    template <typename T> T* control(const QString& name) const
    {
        return findControl<T>(m_window.get(), name);
    }

    // The tree, and the rows it shows by what they stand for.
    QTreeView* tree() const { return control<QTreeView>(QStringLiteral("tvv")); }
    const SaveTreeModel& treeModel() const
    {
        return *qobject_cast<const SaveTreeModel*>(tree()->model());
    }
    QModelIndex treeRow(const values::ValuePlace& place) const
    {
        return treeModel().indexOf(place);
    }
    QModelIndex treeGroup(savetree::Group group) const { return treeModel().groupIndex(group); }
    QModelIndex characterRow(int k) const { return treeModel().characterIndex(k); }

    // Types a value into the value editor of that tree row and confirms it.
    void editValue(const QModelIndex& row, const QString& typed)
    {
        doubleClickIndex(tree(), row);
        auto* edit = control<QLineEdit>(QStringLiteral("Edit1"));
        QVERIFY(edit->isVisible());
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!edit->isVisible());
    }

    // To the focused control, where the user's keys go. A control key carries
    // its control character as text, as the platforms deliver it.
    void press(const QKeySequence& keys)
    {
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = focused ? focused : m_window.get();
        for (int i = 0; i < keys.count(); ++i) {
            const Qt::Key key = keys[i].key();
            const Qt::KeyboardModifiers modifiers = keys[i].keyboardModifiers();
            QString text;
            if (modifiers.testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
                text = QChar(char16_t(key - Qt::Key_A + 1));
            QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
            QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
        }
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TForm1> m_window;
};
