#pragma once

// Reading what the window shows, for the window tests.

#include <QApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

// The texts of one row, column by column.
inline QStringList rowTexts(const QTreeWidgetItem* row)
{
    QStringList columns;
    for (int c = 0; c < row->columnCount(); ++c)
        columns << row->text(c);
    return columns;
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
