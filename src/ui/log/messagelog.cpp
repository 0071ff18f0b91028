// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/messagelog.h"

#include "savefile/qtpaths.h"

#include <QListWidget>

namespace messagelog {
namespace {

// Rewrites one run of a format letter: the zone goes, a day period becomes
// Qt's AM/PM, and minutes and seconds always take two digits.
QString rewrittenRun(QChar letter, qsizetype length)
{
    switch (letter.unicode()) {
    case u't':
        return {};
    case u'B':
        return QStringLiteral("AP");
    case u'm':
    case u's':
        return QString(std::max<qsizetype>(length, 2), letter);
    default:
        return QString(length, letter);
    }
}

} // namespace

QString timeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') { // a quoted literal stays as it is
            const qsizetype close = format.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? format.size() : close + 1;
            kept += format.mid(i, end - i);
            i = end;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        kept += c.isLetter() ? rewrittenRun(c, run) : QString(run, c);
        i += run;
    }
    // Brackets that held only the zone go with it.
    kept.remove(QStringLiteral("[]")).remove(QStringLiteral("()"));
    return kept.simplified();
}

QString line(const QString& text, const QTime& time, const QLocale& locale)
{
    return locale.toString(time, timeFormat(locale)) + QStringLiteral(" - ") + text;
}

} // namespace messagelog

MessageLog::MessageLog(QListWidget* ListBox1)
    : m_list(ListBox1)
{
}

void MessageLog::addmsg(const QString& text)
{
    addmsgs({text});
}

// A path's byte that is no UTF-8 shows as U+FFFD. The lines share the time
// of day they are added at.
void MessageLog::addmsgs(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    const QString time = messagelog::line(QString(), QTime::currentTime());
    QStringList lines;
    lines.reserve(texts.size());
    for (const QString& text : texts)
        // Most lines hold no such byte: they are taken as they are, uncopied.
        lines << time + (fileaccess::holdsEscapedBytes(text) ? fileaccess::shown(text) : text);
    const int first = m_list->count();
    m_list->addItems(lines);
    const QFontMetrics metrics = m_list->fontMetrics();
    const int width = m_list->viewport()->width();
    for (int row = first; row < m_list->count(); ++row)
        if (QListWidgetItem* item = m_list->item(row);
            metrics.horizontalAdvance(item->text()) > width)
            item->setToolTip(item->text());
    m_list->setCurrentRow(m_list->count() - 1);
}
