// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
