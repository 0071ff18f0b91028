#include "messagelog.h"

namespace messagelog {

QString timeFormat(const QLocale& locale)
{
    // Qt's long format may carry the zone ("t", "tt", …); drop it, and the
    // blank that separated it, outside quoted literals.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        kept.append(c);
    }
    return kept.simplified();
}

QString line(const QString& text, const QTime& time, const QLocale& locale)
{
    return locale.toString(time, timeFormat(locale)) + QStringLiteral(" - ") + text;
}

} // namespace messagelog
