// SPDX-License-Identifier: GPL-3.0-or-later
// The open save driven with no window: every command's outcome and the
// notifications it sends, compared whole.

#include "document/opensave.h"
#include "editing/compare.h"
#include "editing/values.h"
#include "savefile/saveloader.h"
#include "support/editingsave.h"
#include "support/testsaves.h"

#include <QSignalSpy>
#include <QTest>

using savebuilder::SaveImage;

namespace {

const Catalogue& catalogue()
{
    // Parsed at the first call and shared from then on; being static, it outlives the OpenSave
    // objects the tests hand it to.
    static const Catalogue rows = [] {
        QVector<itemtype2> items = catalog::parse(catalog::embeddedText());
        // The cast is needed because braces refuse the narrowing from the vector's size type to
        // int32_t.
        return Catalogue{items, int32_t(items.size())};
    }();
    return rows;
}

const int32_t Marker = savebuilder::typicalMarker(2);
const values::ValuePlace Money{values::GeneralValue, 1, 0};
const values::ValuePlace Sand{values::GeneralValue, 2, 0};
// The document counts characters from 1, so this is its chars[1], which the builder's list holds
// as characters[0].
const values::ValuePlace FirstHp{values::CharacterValue, 1,
                                 editable::fieldOfRow(editable::rowNamed(u"体力"))};

// Two characters, money and sand 50, and no entry: a save writes the values
// alone, where the item list is not written back.
SaveImage twoCharacters(int32_t money = 1000, int32_t firstHp = 101, int32_t sand = 50)
{
    // The defaults are the old values in the expected edit texts, as in 金钱:1000 -> 金钱:777. The
    // same arguments must give the same bytes, since the backup and watcher tests compare or
    // repeat whole images.
    std::vector<savebuilder::Character> characters = party(2);
    characters[0].hp = firstHp;
    SaveImage image;
    image.characters(B1, characters)
        .marker(Marker, money, sand)
        .items(Marker, 1, {{301, 4}, {302, 9}});
    return image;
}

// Each notification as one line, in the order sent.
class Notifications {
public:
    // The lambdas hold a bare this and the connections have no context object, so the object must
    // stay where it was made, and open must send nothing once it is gone. It hears what is sent
    // after its construction, which lets a test leave out its own preparations.
    explicit Notifications(document::OpenSave& open)
    {
        QObject::connect(&open, &document::OpenSave::opened, [this](const document::Opened& what) {
            lines << QStringLiteral("opened open=%1 marker=%2 dropped=%3")
                         .arg(what.isOpen)
                         .arg(what.markerFound)
                         .arg(what.droppedEntries);
        });
        QObject::connect(&open, &document::OpenSave::edited,
                         [this](const document::Change& change) {
                             // Indexed by change.step, so the order must follow the enumerators:
                             // made is 0, undone 1, redone 2.
                             static const char* const steps[] = {"made", "undone", "redone"};
                             QStringList texts;
                             // One change can carry several edits. They share a line, so the
                             // number of lines is the number of steps.
                             for (const editing::Edit* edit : change.edits)
                                 texts << edit->text();
                             lines << QString::fromLatin1(steps[int(change.step)]) +
                                          QStringLiteral(": ") + texts.join(QStringLiteral(" / "));
                         });
        QObject::connect(&open, &document::OpenSave::saveEnded,
                         [this] { lines << QStringLiteral("save ended"); });
        QObject::connect(&open, &document::OpenSave::activityChanged,
                         [this](document::Activity activity) {
                             lines << QStringLiteral("activity %1").arg(int(activity));
                         });
    }
    // The lines sent since the last take.
    QStringList take() { return std::exchange(lines, {}); }

private:
    QStringList lines;
};

// The edit is built on the document as it stands at the call, so the old value in its text is the
// current one. push takes ownership of the edit, applies it and sends edited.
void setValue(document::OpenSave& open, const values::ValuePlace& place, int32_t value)
{
    open.push(std::make_unique<values::SetValue>(open.document(), place, value,
                                                 values::rowText(open.document(), place)));
}

} // namespace

// init runs before each test, so each starts from a new directory and a save with money 1000,
// first hp 101 and sand 50. Each test makes its own OpenSave, so no history passes from one to the
// next.
class TestOpenSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openEditUndoRedo();
    void failedOpenLetsTheDocumentGo();
    void savedStateFollowsSaveAndUndo();
    void takeAllIsOneStep();
    void reopenAndRedoStartsAHistoryOfTheRedone();
    void historyWaitsWhileAValueIsEdited();
    void aChangeOnDiskIsToldOnce();
    void aFileOfValuesIsComparedWithTheDocumentAsItIs();
    void aCharacterOfTheFileTheSaveLacksIsOneRow();
    void aFileOfValuesCarriesASaveIntoAnother();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestOpenSave::init()
{
    // Replacing the pointer deletes the directory of the test before, with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = writeTestSave(*m_dir, twoCharacters());
}

void TestOpenSave::openEditUndoRedo()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    Notifications told(open);
    QCOMPARE(open.open(m_path).status, saveloader::LoadStatus::Loaded);
    QCOMPARE(told.take(), QStringList{QStringLiteral("opened open=1 marker=1 dropped=0")});
    QCOMPARE(open.path(), m_path);
    QVERIFY(open.isOpen());

    setValue(open, Money, 777);
    setValue(open, FirstHp, 5);
    QCOMPARE(told.take(), QStringList({QStringLiteral("made: 修改 金钱:1000 -> 金钱:777"),
                                       QStringLiteral("made: 修改 体力:101 -> 体力:5")}));
    QCOMPARE(open.document().money, 777);
    // undo gives back the text of the edit it reverted, the last made first.
    QCOMPARE(open.undo(), std::optional<QString>(QStringLiteral("修改 体力:101 -> 体力:5")));
    QCOMPARE(open.undo(), std::optional<QString>(QStringLiteral("修改 金钱:1000 -> 金钱:777")));
    // With nothing left to undo, the result is nullopt and nothing is sent: the list below has
    // three lines for four calls.
    QCOMPARE(open.undo(), std::nullopt);
    QCOMPARE(open.redo(), std::optional<QString>(QStringLiteral("修改 金钱:1000 -> 金钱:777")));
    QCOMPARE(told.take(), QStringList({QStringLiteral("undone: 修改 体力:101 -> 体力:5"),
                                       QStringLiteral("undone: 修改 金钱:1000 -> 金钱:777"),
                                       QStringLiteral("redone: 修改 金钱:1000 -> 金钱:777")}));
    QCOMPARE(open.document().money, 777);
    // Money alone was redone, so hp keeps its first value.
    QCOMPARE(open.document().chars[1].hp, 101);
}

// What the file does not set stays, the name among it, for a reload; the
// history goes with the document.
void TestOpenSave::failedOpenLetsTheDocumentGo()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    // The short settle time makes the 200 ms wait below long enough for a report to arrive, if one
    // were sent.
    open.watcher().setSettleTime(std::chrono::milliseconds(20));
    open.open(m_path);
    setValue(open, Money, 777);
    Notifications told(open);
    const QString notASave = m_dir->filePath(QStringLiteral("Other.Sav"));
    // An image given no characters and no marker can be read as a file but is refused as a save.
    QVERIFY(SaveImage(1000).writeTo(notASave));
    QCOMPARE(open.open(notASave).status, saveloader::LoadStatus::NotASave);
    // A failed open is told through opened as well, so a listener has to look at the flag.
    QCOMPARE(told.take(), QStringList{QStringLiteral("opened open=0 marker=0 dropped=0")});
    QVERIFY(!open.isOpen());
    QCOMPARE(open.path(), m_path);
    QCOMPARE(open.undo(), std::nullopt);
    QVERIFY(open.appliedEdits().empty());
    // Nothing is open, so nothing is watched: the old save's later writes are no one's.
    QSignalSpy changed(&open, &document::OpenSave::changedOnDisk);
    QSignalSpy lost(&open, &document::OpenSave::lostOnDisk);
    // Money 555 makes the content differ from what was opened, so a watcher still at work would
    // have something to tell.
    QVERIFY(twoCharacters(555).writeTo(m_path));
    QTest::qWait(200);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(lost.count(), 0);
}

void TestOpenSave::savedStateFollowsSaveAndUndo()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    open.open(m_path);
    QVERIFY(!open.holdsUnsavedEdits());
    setValue(open, Money, 777);
    QVERIFY(open.holdsUnsavedEdits());
    Notifications told(open);
    const savewriter::SaveResult saved = open.save(true);
    QCOMPARE(saved.status, savewriter::SaveStatus::Saved);
    QCOMPARE(saved.backupName, m_path + QStringLiteral(".ba1"));
    QCOMPARE(told.take(), QStringList{QStringLiteral("save ended")});
    QVERIFY(!open.holdsUnsavedEdits());
    // A saved edit leaves this list but stays in the history, which is why undo works further
    // down.
    QVERIFY(open.unsavedEdits().empty());
    // The file opens as the document shows, and holds what the document
    // keeps for the next save's check.
    saveloader::LoadResult reread = saveloader::loadSave(fileaccess::nativeFileSystem(), m_path);
    // The name is set by hand so that the comparison of whole documents turns on what was read.
    reread.document.savename = m_path;
    QVERIFY(reread.document == open.document());
    QCOMPARE(reread.document.money, 777);
    // The backup holds the bytes from before the save, with money still 1000.
    QCOMPARE(fileBytes(m_path + QStringLiteral(".ba1")), twoCharacters().bytes());

    // The save holds the edit undone: the document differs from it, by no
    // edit a reopen could redo.
    open.undo();
    // The document now says 1000 and the file 777, so there is something to save. The edit is no
    // longer applied, so it is not among the unsaved ones.
    QVERIFY(open.holdsUnsavedEdits());
    QVERIFY(open.unsavedEdits().empty());
    open.redo();
    // Redoing reaches the saved state again, so the document counts as saved without another
    // write.
    QVERIFY(!open.holdsUnsavedEdits());
}

// A take of every difference is one edit: one step, one notification, one undo.
void TestOpenSave::takeAllIsOneStep()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    open.open(m_path);
    const QString other =
        writeTestSave(*m_dir, twoCharacters(5, 7, 6), QStringLiteral("Other.Sav"));
    QCOMPARE(open.compareWith(other).status, saveloader::LoadStatus::Loaded);
    QCOMPARE(open.comparedPath(), other);
    Notifications told(open);
    const compare::Take take = open.takeAll(open.differences(), {});
    // std::get throws if the take holds another alternative, so this also checks that the values
    // were taken.
    QCOMPARE(std::get<compare::Taken>(take).logLine, QString());
    // The general values come before those of a character, so hp stands last. One line with two
    // slashes is one change of three edits.
    QCOMPARE(
        told.take(),
        QStringList{QStringLiteral(
            "made: 修改 金钱:1000 -> 金钱:5 / 修改 宝沙:50 -> 宝沙:6 / 修改 体力:101 -> 体力:7")});
    QCOMPARE(open.appliedEdits().size(), std::size_t(1));
    open.undo();
    QCOMPARE(open.document().money, 1000);
    QCOMPARE(open.document().sand, 50);
    QCOMPARE(open.document().chars[1].hp, 101);
}

// Another program wrote the save; the edits the save lacks are made anew on
// what it holds now, each one step of a new history.
void TestOpenSave::reopenAndRedoStartsAHistoryOfTheRedone()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    open.open(m_path);
    setValue(open, Money, 777);
    // Money 777 is now in the file, so the sand edit that follows is the one the save lacks.
    open.save(false);
    setValue(open, Sand, 60);
    // This write keeps money at 777, sets hp to 90 and leaves sand at 50, so hp must come from the
    // file and sand 60 from the remade edit.
    QVERIFY(twoCharacters(777, 90).writeTo(m_path));
    Notifications told(open);
    const document::Reopened reopened = open.reopenAndRedo(m_path);
    QCOMPARE(reopened.read.status, saveloader::LoadStatus::Loaded);
    QCOMPARE(reopened.remade, 1);
    QVERIFY(reopened.skipped.empty());
    // The remade edit sends no made line of its own; a listener learns of it by reading the
    // document after opened.
    QCOMPARE(told.take(), QStringList{QStringLiteral("opened open=1 marker=1 dropped=0")});
    QCOMPARE(open.document().chars[1].hp, 90);
    QCOMPARE(open.document().money, 777);
    QCOMPARE(open.document().sand, 60);
    QCOMPARE(open.undo(), std::optional<QString>(QStringLiteral("修改 宝沙:50 -> 宝沙:60")));
    // The saved money edit is not carried into the new history, so the second undo finds nothing.
    QCOMPARE(open.undo(), std::nullopt);
}

void TestOpenSave::historyWaitsWhileAValueIsEdited()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    open.open(m_path);
    setValue(open, Money, 777);
    Notifications told(open);
    open.setActivity(document::Activity::EditingValue);
    // The second call changes nothing, and the list at the end has activity 1 once.
    open.setActivity(document::Activity::EditingValue);
    // The money edit could be undone, but undo is refused while a value is being edited. It
    // returns nullopt, sends nothing and leaves the history as it was.
    QCOMPARE(open.undo(), std::nullopt);
    open.setActivity(document::Activity::Idle);
    QCOMPARE(open.undo(), std::optional<QString>(QStringLiteral("修改 金钱:1000 -> 金钱:777")));
    QCOMPARE(told.take(), QStringList({QStringLiteral("activity 1"), QStringLiteral("activity 0"),
                                       QStringLiteral("undone: 修改 金钱:1000 -> 金钱:777")}));
}

// Another program's write is told once the file stands still, and once for
// each content: the same bytes written again tell nothing more.
void TestOpenSave::aChangeOnDiskIsToldOnce()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    open.watcher().setSettleTime(std::chrono::milliseconds(20));
    QSignalSpy changed(&open, &document::OpenSave::changedOnDisk);
    QSignalSpy lost(&open, &document::OpenSave::lostOnDisk);
    open.open(m_path);
    // The spies were set before the open, so this wait shows that opening a file is not itself
    // told as a change.
    QTest::qWait(200);
    QCOMPARE(changed.count(), 0);
    QVERIFY(twoCharacters(555).writeTo(m_path));
    // The report comes after the settle time, so this polls while events run; a plain comparison
    // would look too early.
    QTRY_COMPARE(changed.count(), 1);
    // takeFirst empties the spy, so the count of 0 further down concerns the second write alone.
    QCOMPARE(changed.takeFirst(), QVariantList{m_path});
    QVERIFY(twoCharacters(555).writeTo(m_path));
    QTest::qWait(200);
    QCOMPARE(changed.count(), 0);
    QVERIFY(QFile::remove(m_path));
    // A removed file is told through lostOnDisk, with the path and the reason, and adds nothing to
    // changedOnDisk.
    QTRY_COMPARE(lost.count(), 1);
    const QVariantList why = lost.takeFirst();
    QCOMPARE(why.at(0).toString(), m_path);
    QCOMPARE(why.at(1).value<saveloader::LoadStatus>(), saveloader::LoadStatus::OpenFailed);
    QCOMPARE(changed.count(), 0);
}

// The file's values stand in for the document's own at each look: an edit
// of a value the file does not hold shows no difference.
void TestOpenSave::aFileOfValuesIsComparedWithTheDocumentAsItIs()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    open.open(m_path);
    QFile file(m_dir->filePath(QStringLiteral("values.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "qorvane-values", "version": 1, "release": "1.1", "money": 5})");
    file.close();
    // nullopt means the file was accepted; otherwise the text says why not, as for the size below.
    QCOMPARE(open.compareWithValues(file.fileName()), std::nullopt);
    QCOMPARE(open.comparedPath(), file.fileName());
    setValue(open, Sand, 60);
    std::vector<compare::Difference> differences = open.differences();
    QCOMPARE(differences.size(), std::size_t(1));
    // mine is the document's 1000, and other is the file's 5.
    QCOMPARE(differences[0].label + u' ' + differences[0].mine + u' ' + differences[0].other,
             QStringLiteral("金钱 1000 5"));
    open.takeAll(differences, {});
    QCOMPARE(open.document().money, 5);
    QCOMPARE(open.document().sand, 60);
    // The differences are worked out anew against the changed document, so the value just taken no
    // longer shows.
    QVERIFY(open.differences().empty());

    // WriteOnly truncates the file, so it then holds the spaces alone, one byte more than
    // LargestFile.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(valuesfile::LargestFile + 1, ' '));
    file.close();
    QCOMPARE(open.compareWithValues(file.fileName()),
             std::optional<QString>(QStringLiteral("文件超过1 MiB，不是数值文件。")));
    QCOMPARE(open.comparedPath(), m_dir->filePath(QStringLiteral("values.json")));
}

// A character the save lacks is one row, not taken; those between the
// save's last and it, which the file does not name, are none.
void TestOpenSave::aCharacterOfTheFileTheSaveLacksIsOneRow()
{
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    open.open(m_path);
    // The name is not in the party of two. The file gives no level, and the row shows it as 0级.
    const QByteArray text = R"({"format": "qorvane-values", "version": 1, "release": "1.1",
        "characters": [{"name": "容仙", "values": {"力量": 30}}]})";
    QCOMPARE(open.compareWithValuesText(text, QStringLiteral("剪贴板")), std::nullopt);
    QStringList rows;
    // The dash stands where the save has no such character, and 力量 30 gets no row of its own.
    for (const compare::Difference& difference : open.differences())
        rows << QStringList{difference.group, difference.label, difference.mine, difference.other,
                            difference.whyNotTakeable()}
                    .join(u'|');
    QCOMPARE(rows, QStringList{"容仙(0级)|人物|—|容仙(0级)|不能采用：人物只在一个存档中"});
}

// A save exported and imported into another, saved there and exported
// again: the two files are the same where the saves now agree.
void TestOpenSave::aFileOfValuesCarriesASaveIntoAnother()
{
    // The changes are spread over money, characters, a socket, favor and entries, so that each
    // sort has to survive the trip.
    EditingSaveValues other = editingSaveValues();
    other.money = 777;
    other.party[0].hp = 900;
    other.party[2].attr[1] = 66;
    other.party[1].sockets[0].soul[4] = 1402;
    other.favor = {1, 2, 3, 4};
    other.entries = {{101, 9}, {1234, 1}};
    const QString from = writeTestSave(*m_dir, editingSave(other), QStringLiteral("Save02.Sav"));
    // Built from the unchanged values, so it lacks the changes set above until the take.
    const QString into = writeTestSave(*m_dir, editingSave(), QStringLiteral("Save03.Sav"));
    document::OpenSave open(fileaccess::nativeFileSystem(), catalogue());
    open.open(from);
    // The bytes are a copy of their own, so they outlast the document, which the next open
    // replaces.
    const QByteArray exported =
        valuesfile::write(valuesfile::ofDocument(open.document()), catalogue());

    open.open(into);
    QCOMPARE(open.compareWithValuesText(exported, QStringLiteral("剪贴板")), std::nullopt);
    QVERIFY(std::holds_alternative<compare::Taken>(open.takeAll(open.differences(), {})));
    QVERIFY(open.differences().empty());
    QCOMPARE(open.save(false).status, savewriter::SaveStatus::Saved);
    // Reading the file back makes the second export come from what save wrote, not from the
    // document in memory.
    open.open(into);
    QCOMPARE(valuesfile::write(valuesfile::ofDocument(open.document()), catalogue()), exported);
}

// The application object gives qWait and the watcher tests an event loop, with no display needed.
QTEST_GUILESS_MAIN(TestOpenSave)
#include "tst_opensave.moc"
