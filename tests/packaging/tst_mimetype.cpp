// SPDX-License-Identifier: GPL-3.0-or-later
// The save files' type as a desktop sees it, from the shared-mime-info
// definition that is installed with the editor.

#include "savebuilder.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString SaveType = QStringLiteral("application/x-qorvane-save");

} // namespace

// The first step builds a private MIME database inside m_dir and points the environment at it. The
// data rows then give a file name, its content and the expected type, and the test writes that
// file into the same directory and asks QMimeDatabase about it. Name and content both take part in
// the answer, so the rows vary one while keeping the other.
class TestMimeType : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void typeOfAFile_data();
    void typeOfAFile();

private:
    // Holds the database as well as the sample files, and has to outlive all the rows because the
    // environment variables point into it.
    QTemporaryDir m_dir;
};

// A mime database of the system's types and ours, merged by
// update-mime-database as installing the package does.
void TestMimeType::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString packages = m_dir.filePath(QStringLiteral("share/mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    // The system's own definitions are needed too, since the rows expect types that the editor's
    // XML is not there to provide.
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                        packages + QStringLiteral("/freedesktop.org.xml")));
    QVERIFY(QFile::copy(QStringLiteral(QORVANE_MIME_XML),
                        packages + QStringLiteral("/io.github.qorvane_editor.QorvaneEditor.xml")));
    QProcess update;
    update.start(QStringLiteral("update-mime-database"),
                 {m_dir.filePath(QStringLiteral("share/mime"))});
    // A false result covers both a program that could not be started and one still running after
    // 60 seconds; the exit code is checked separately.
    QVERIFY2(update.waitForFinished(60000), qPrintable(update.errorString()));
    QCOMPARE(update.exitCode(), 0);
    // Both variables are set before the first QMimeDatabase lookup, so that Qt searches this
    // database. The home directory is not created, which keeps the user's own types out of the
    // result.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("share"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));

    const QMimeType type = QMimeDatabase().mimeTypeForName(SaveType);
    QVERIFY(type.isValid());
    QCOMPARE(type.globPatterns(), QStringList{QStringLiteral("*.Sav")});
    // The name the package installs the save files' icon under.
    QCOMPARE(type.iconName(), QStringLiteral("application-x-qorvane-save"));
}

void TestMimeType::typeOfAFile_data()
{
    const QByteArray save = savebuilder::demoSave().bytes();
    // The zero bytes make the content binary, so the fallback is application/octet-stream and not
    // plain text.
    const QByteArray nearlySave = QByteArray("ZevraSaveFilX") + QByteArray(1000, '\0');
    // The .sav suffix fits this format and the editor's, so the content has to decide.
    const QByteArray spss = QByteArray("$FL2@(#) SPSS DATA FILE") + QByteArray(200, '\0');

    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::newRow("a save") << "Save01.Sav" << save << SaveType;
    QTest::newRow("a save in lower case") << "save01.sav" << save << SaveType;
    QTest::newRow("a save by another name") << "Save01" << save << SaveType;
    QTest::newRow("another format's .sav") << "survey.sav" << spss << "application/x-spss-sav";
    QTest::newRow("a header one letter off")
        << "Save01" << nearlySave << "application/octet-stream";
}

void TestMimeType::typeOfAFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFile file(m_dir.filePath(name));
    // WriteOnly truncates, so a row that reuses the name Save01 keeps nothing of the bytes written
    // by an earlier row.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing flushes the buffer; the lookup opens the file by name and would otherwise see too
    // little content.
    file.close();
    QCOMPARE(QMimeDatabase().mimeTypeForFile(file.fileName()).name(), type);
}

QTEST_GUILESS_MAIN(TestMimeType)
#include "tst_mimetype.moc"
