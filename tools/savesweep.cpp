// SPDX-License-Identifier: GPL-3.0-or-later
// The program that scripts/save-sweep saves under strace, killing it or
// failing one of its system calls at each point of the save in turn.
//
//   qorvane-save-sweep-driver DIR prepare
//       writes DIR/old.img (the demo save) and DIR/new.img (what a save of
//       the edits below makes of it)
//   qorvane-save-sweep-driver DIR save | save-backup [KEPT]
//       opens DIR/Save01.Sav, makes the edits, saves it (with a backup for
//       save-backup) and prints the box the editor would show, as UTF-8;
//       with KEPT, writes into that file the image the editor then keeps for
//       the next save's check, or nothing when that image is unknown
//   qorvane-save-sweep-driver DIR restore [KEPT]
//       opens DIR/Save01.Sav, lists its backups and restores Save01.Sav.ba1
//       into it, printing the box the backups window would show (or the
//       line it logs, where it shows none) and keeping what the editor
//       would keep
//
// The save itself is bracketed by two getppid() calls, which nothing else in
// this program makes: the sweep counts the calls of each kind before the
// first one in a clean run and adds that count to strace's invocation number,
// so that only the save's own calls are hit, and checks in every run's trace
// that the opening and loading made the same number of calls again.
//
// strace holds one fault for each kind of call, so a sweep that fails a call
// with EIO and kills the program at a later call of the same kind injects
// EIO with SIGUSR1 at both: the first signal is let pass, the second kills
// the program before it sees its EIO, as a kill at that call would.

#include "savebuilder.h"
#include "savefile/backups.h"
#include "savefile/restore.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "ui/backups/restorereports.h"
#include "ui/files/reports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

const QString SaveName = QStringLiteral("Save01.Sav");

// One edit of each kind the editor writes: money, a character's value, an
// inventory count and a gem in a socket.
void edit(SaveDocument& state)
{
    state.money += 4321;
    state.chars[1].hp = 1234;
    state.bag[0].num = 77;
    state.inlay[2][3].soul[1] = 1409;
}

bool edited(const SaveDocument& state, const SaveDocument& before)
{
    return state.money == before.money + 4321 && state.chars[1].hp == 1234 &&
           state.bag[0].num == 77 && state.inlay[2][3].soul[1] == 1409;
}

std::atomic<int> signalsSeen{0};

// The first SIGUSR1 is let pass; the second stands for a kill (see above).
void killOnSecondSignal(int)
{
    if (signalsSeen.fetch_add(1) == 1)
        std::raise(SIGKILL);
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

int prepare(const QDir& dir)
{
    const QByteArray old = savebuilder::demoSave().bytes();
    const saveloader::LoadResult loaded = saveloader::loadImage({old.begin(), old.end()});
    const SaveDocument& before = loaded.document;
    if (loaded.status != saveloader::LoadStatus::Loaded || before.charcount < 2 ||
        before.bagcount < 1 || before.moneypos <= 0) {
        err() << "the demo save does not load with characters, money and items\n";
        return 5;
    }
    SaveDocument state = before;
    edit(state);
    const auto image = savewriter::savedImage(state);
    if (!image) {
        err() << "the edits do not fit the demo save\n";
        return 5;
    }
    const QByteArray fresh(reinterpret_cast<const char*>(image->data()), qsizetype(image->size()));
    // A sweep against an image that lacks the edits would pass a writer that
    // writes nothing.
    const saveloader::LoadResult reloaded = saveloader::loadImage(*image);
    if (fresh == old || reloaded.status != saveloader::LoadStatus::Loaded ||
        !edited(reloaded.document, before)) {
        err() << "the saved image does not load back with the edits\n";
        return 5;
    }
    if (!writeFile(dir.filePath(QStringLiteral("old.img")), old) ||
        !writeFile(dir.filePath(QStringLiteral("new.img")), fresh)) {
        err() << "cannot write the images into " << dir.path() << '\n';
        return 5;
    }
    return 0;
}

// The box the editor would show, as UTF-8, and with KEPT the image it keeps
// for the next save's check (nothing when that is unknown).
int report(const QString& box, const SaveDocument& state, const QString& keptName)
{
    const QByteArray text = box.toUtf8();
    if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) !=
            std::size_t(text.size()) ||
        std::fflush(stdout) != 0)
        return 4;
    if (!keptName.isEmpty()) {
        const QByteArray image =
            state.saveimageUnknown
                ? QByteArray()
                : QByteArray(reinterpret_cast<const char*>(state.saveimage.data()),
                             qsizetype(state.saveimage.size()));
        if (!writeFile(keptName, image))
            return 4;
    }
    return 0;
}

// The save opened as the editor opens it, or nothing.
std::optional<SaveDocument> opened(fileaccess::FileSystem& files, const QDir& dir)
{
    const QString savename = dir.absoluteFilePath(SaveName);
    saveloader::LoadResult loaded = saveloader::loadSave(files, savename);
    if (loaded.status != saveloader::LoadStatus::Loaded) {
        err() << "cannot load " << savename << ": " << loaded.reason << '\n';
        return std::nullopt;
    }
    loaded.document.savename = savename;
    return std::move(loaded.document);
}

int save(const QDir& dir, bool backup, const QString& keptName)
{
    fileaccess::FileSystem& files = fileaccess::nativeFileSystem();
    std::optional<SaveDocument> document = opened(files, dir);
    if (!document)
        return 3;
    SaveDocument& state = *document;
    edit(state);
    getppid();
    savewriter::SaveResult result = savewriter::writeSave(files, state, state.savename, backup);
    getppid();
    // As the editor does, before it reports.
    savewriter::keepWhatWasWritten(state, result);
    const QString box = result.status == savewriter::SaveStatus::Saved
                            ? reports::saved(result, state.savename).box
                            : reports::saveFailure(result, state.savename);
    return report(box, state, keptName);
}

// What the backups window shows after the restore: its box, or where it
// shows none, the line it logs.
QString restoreReport(const restore::RestoreResult& result, const backups::Backup& backup,
                      const QString& savename)
{
    const restorereports::Restored restored = restorereports::restored(result, backup, savename);
    return restored.box.isEmpty() ? restored.logLine : restored.box;
}

int restoreFirstBackup(const QDir& dir, const QString& keptName)
{
    fileaccess::FileSystem& files = fileaccess::nativeFileSystem();
    std::optional<SaveDocument> document = opened(files, dir);
    if (!document)
        return 3;
    SaveDocument& state = *document;
    backups::BackupList list = backups::listBackups(files, state.savename);
    if (!list.backups.empty())
        backups::readContents(files, list.backups.front());
    if (list.backups.empty() || list.backups.front().number != 1 ||
        !list.backups.front().isSave()) {
        err() << "no backup Save01.Sav.ba1 that reads as a save\n";
        return 3;
    }
    getppid();
    restore::RestoreResult result =
        restore::restoreBackup(files, state, state.savename, list.backups.front());
    getppid();
    savewriter::keepWhatWasWritten(state, result.steps);
    return report(restoreReport(result, list.backups.front(), state.savename), state, keptName);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString mode = arguments.value(2);
    const bool saving = mode == u"save" || mode == u"save-backup" || mode == u"restore";
    if (!(arguments.size() == 3 && mode == u"prepare") &&
        !(saving && (arguments.size() == 3 || arguments.size() == 4))) {
        err() << "usage: " << arguments.value(0)
              << " DIR prepare|save|save-backup|restore [KEPT]\n";
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = killOnSecondSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
    const QDir dir(arguments[1]);
    if (mode == u"prepare")
        return prepare(dir);
    if (mode == u"restore")
        return restoreFirstBackup(dir, arguments.value(3));
    return save(dir, mode == u"save-backup", arguments.value(3));
}
