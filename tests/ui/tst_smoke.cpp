// Starts the real program, as a user would, and checks that it comes up and
// stays up while it waits for the user to pick a save.

#include <QProcess>
#include <QTest>

class TestSmoke : public QObject {
    Q_OBJECT

private slots:
    void editorStartsAndWaits();
};

void TestSmoke::editorStartsAndWaits()
{
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(QORVANE_EDITOR_PATH), {});
    QVERIFY2(editor.waitForStarted(), qPrintable(editor.errorString()));
    // The open dialog is modal: a healthy editor is still running later.
    QVERIFY(!editor.waitForFinished(3000));
    QCOMPARE(editor.state(), QProcess::Running);
    editor.kill();
    editor.waitForFinished();
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
