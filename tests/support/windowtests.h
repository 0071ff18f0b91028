// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading what the window shows, and the user's gestures on it, for the
// window tests.

#include "ui/listviews.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

// The control of that name, which a test takes for granted.
template <typename T> T* findControl(const QWidget* window, const QString& name)
{
    auto* found = window->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The texts of one row, column by column.
inline QStringList rowTexts(const QTreeWidgetItem* row)
{
    QStringList columns;
    for (int c = 0; c < row->columnCount(); ++c)
        columns << row->text(c);
    return columns;
}

// The text of every row under `parent`, each row before the rows under it.
inline QStringList allRowTexts(const QAbstractItemModel* model, const QModelIndex& parent = {})
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex row = model->index(r, 0, parent);
        texts << row.data().toString() << allRowTexts(model, row);
    }
    return texts;
}

// The texts of row r of a list, column by column, as its model gives them.
inline QStringList rowTexts(const QTreeView* list, int r)
{
    const QAbstractItemModel* model = list->model();
    QStringList columns;
    for (int c = 0; c < model->columnCount(); ++c)
        columns << model->data(model->index(r, c)).toString();
    return columns;
}

// The headings of a list's columns.
inline QStringList headerTexts(const QTreeView* list)
{
    const QAbstractItemModel* model = list->model();
    QStringList columns;
    for (int c = 0; c < model->columnCount(); ++c)
        columns << model->headerData(c, Qt::Horizontal).toString();
    return columns;
}

// The check box of row r of a list.
inline Qt::CheckState checkStateOf(const QTreeView* list, int r)
{
    const QAbstractItemModel* model = list->model();
    return model->data(model->index(r, 0), Qt::CheckStateRole).value<Qt::CheckState>();
}

// The messages of the log, without their time stamps.
inline QStringList logMessages(const QListWidget* log)
{
    QStringList messages;
    for (int i = 0; i < log->count(); ++i) {
        const QString line = log->item(i)->text();
        messages << line.mid(line.indexOf(QStringLiteral(" - ")) + 3);
    }
    return messages;
}

// Types text into a widget: ASCII as key presses, anything else as the input
// method commits it, which is how Chinese text arrives.
inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        const bool ascii = text[i].unicode() < 0x80;
        while (end < text.size() && (text[end].unicode() < 0x80) == ascii)
            ++end;
        const QString run = text.mid(i, end - i);
        if (ascii) {
            QTest::keyClicks(widget, run);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(run);
            QApplication::sendEvent(widget, &commit);
        }
        i = end;
    }
}

// Key presses go to the focused control only in the active window. A
// window counts as active for Qt while one of its dialogs is: the window
// itself must be.
inline void makeActive(QWidget& window)
{
    window.activateWindow();
    if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
        qFatal("the window does not become active");
}

// A double click of the mouse on the row, as the window receives it from
// the platform: press, release, press, release in quick succession.
inline void doubleClickRow(QTreeWidget* tree, QTreeWidgetItem* row)
{
    for (QTreeWidgetItem* above = row->parent(); above; above = above->parent())
        above->setExpanded(true);
    tree->scrollToItem(row);
    const QPoint at = tree->viewport()->mapTo(tree->window(), tree->visualItemRect(row).center());
    QTest::mouseDClick(tree->window()->windowHandle(), Qt::LeftButton, {}, at);
}

// A double click of the mouse on the row of a view, as above.
inline void doubleClickIndex(QTreeView* view, const QModelIndex& row)
{
    for (QModelIndex above = row.parent(); above.isValid(); above = above.parent())
        view->expand(above);
    view->scrollTo(row);
    const QPoint at = view->viewport()->mapTo(view->window(), view->visualRect(row).center());
    QTest::mouseDClick(view->window()->windowHandle(), Qt::LeftButton, {}, at);
}

// Drags the addresses onto the window, as the platform delivers a drag
// from a file manager; true when the window takes the drag.
inline bool dragEnters(QWidget* window, const QMimeData& data)
{
    QDragEnterEvent enter(window->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    return enter.isAccepted();
}

// Drops what was dragged onto the window; true when the window takes it.
// The open a drop starts runs once events run again.
inline bool dropsOn(QWidget* window, const QMimeData& data)
{
    QDropEvent drop(window->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

// Drags the addresses over the window and, when it takes them, drops them
// there; true when the window took the drag. Events run after the drop.
inline bool dropOn(QWidget* window, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    if (!dragEnters(window, data))
        return false;
    const bool dropped = dropsOn(window, data);
    QCoreApplication::processEvents();
    return dropped;
}

enum class MenuWay { MenuKey, ShiftF10, RightClick };

// Opens the list's context menu the given way and clicks the action of
// that name in it.
inline void chooseFromMenu(QWidget& window, QTreeView* list, const QString& action, MenuWay way)
{
    auto* wanted = window.findChild<QAction*>(action);
    QVERIFY(wanted);
    QVERIFY(wanted->isEnabled());
    bool clicked = false;
    QTimer::singleShot(0, &window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->actions().contains(wanted))
            return;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wanted).center());
        clicked = true;
    });
    list->setFocus();
    switch (way) {
    case MenuWay::ShiftF10:
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        break;
    // The menu event the platform makes of the Menu key or a right click.
    case MenuWay::MenuKey:
    case MenuWay::RightClick: {
        const QPoint at = listviews::rowRect(list, list->currentIndex()).center();
        QContextMenuEvent menu(way == MenuWay::MenuKey ? QContextMenuEvent::Keyboard
                                                       : QContextMenuEvent::Mouse,
                               at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &menu);
        break;
    }
    }
    QVERIFY(clicked);
}
