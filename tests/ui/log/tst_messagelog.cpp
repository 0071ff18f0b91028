// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/messagelog.h"

#include <QTest>

// Checks the text that messagelog::line builds from a message, a time and a locale. timeOfDay runs
// once for each row of its data function and compares the time part in several locales, while
// lineShape holds one locale fixed and looks at the separator and the message. The calls take
// everything as arguments, so the checks share no state and can run in any order.
class TestMessageLog : public QObject {
    Q_OBJECT

private slots:
    void timeOfDay_data();
    void timeOfDay();
    void lineShape();
};

void TestMessageLog::timeOfDay_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    // Holds the time part alone; timeOfDay appends " - x" before comparing.
    QTest::addColumn<QString>("expected");
    QTest::newRow("12-hour clock, afternoon") << "en_US" << QTime(13, 2, 3) << "1:02:03 PM";
    QTest::newRow("12-hour clock, morning") << "en_US" << QTime(9, 5, 7) << "9:05:07 AM";
    QTest::newRow("24-hour clock") << "de_DE" << QTime(13, 2, 3) << "13:02:03";
    QTest::newRow("zone ahead of the time") << "zh_CN" << QTime(8, 0, 9) << "08:00:09";
    // The day period stands directly before the hour here, and 13 becomes 1 without a leading
    // zero.
    QTest::newRow("day period, zone in brackets") << "zh_TW" << QTime(13, 2, 3) << "下午1:02:03";
    // Minute 2 and second 3 must come out as 02 and 03, while the hour stays a bare 1.
    QTest::newRow("single-digit minutes widened")
        << "ko_KR" << QTime(13, 2, 3) << "오후 1시 02분 03초";
    QTest::newRow("C") << "C" << QTime(23, 59, 59) << "23:59:59";
    // The zone stands in parentheses after the time.
    QTest::newRow("Catalan") << "ca_ES" << QTime(13, 2, 3) << "13:02:03";
    QTest::newRow("Basque") << "eu_ES" << QTime(9, 2, 3) << "09:02:03";
}

void TestMessageLog::timeOfDay()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(messagelog::line(QStringLiteral("x"), time, QLocale(locale)), expected + " - x");
}

void TestMessageLog::lineShape()
{
    const QLocale german(QStringLiteral("de_DE"));
    // An empty message still leaves the separator with its trailing space.
    QCOMPARE(messagelog::line(QString(), QTime(7, 8, 9), german), QStringLiteral("07:08:09 - "));
    QCOMPARE(messagelog::line(QStringLiteral("打开存档 C:\\a.Sav"), QTime(7, 8, 9), german),
             QStringLiteral("07:08:09 - 打开存档 C:\\a.Sav"));
}

QTEST_APPLESS_MAIN(TestMessageLog)
#include "tst_messagelog.moc"
