// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/log/log.h"

#include <QLocale>
#include <QString>
#include <QTime>

namespace messagelog {

// The locale's long time format without its time-zone name: hours, minutes
// and seconds, with AM/PM where the locale uses a 12-hour clock.
QString timeFormat(const QLocale& locale);

// One line of the message log: the time of day, " - ", the text.
QString line(const QString& text, const QTime& time, const QLocale& locale = QLocale::system());

} // namespace messagelog

class QListWidget;

// The window's message log, ListBox1: each line with the time of day, the
// newest chosen. It shows its two last lines whole in height, so it has no
// scroll bar across: a line too long for it is cut short there and shown
// whole in its tooltip. A command's lines come in one insertion, so that the
// list lays itself out once for them.
class MessageLog final : public Log {
public:
    explicit MessageLog(QListWidget* ListBox1);
    void addmsg(const QString& text) override;
    void addmsgs(const QStringList& texts) override;

private:
    QListWidget* m_list;
};
