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

#include "reports.h"
#include "savebuilder.h"
#include "saveloader.h"
#include "savewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <atomic>
#include <csignal>
#include <cstdio>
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

int save(const QDir& dir, bool backup, const QString& keptName)
{
    const QString savename = dir.absoluteFilePath(SaveName);
    fileaccess::FileSystem& files = fileaccess::nativeFileSystem();
    saveloader::LoadResult loaded = saveloader::loadSave(files, savename);
    SaveDocument& state = loaded.document;
    state.savename = savename;
    if (loaded.status != saveloader::LoadStatus::Loaded) {
        err() << "cannot load " << state.savename << ": " << loaded.reason << '\n';
        return 3;
    }
    edit(state);
    getppid();
    savewriter::SaveResult result = savewriter::writeSave(files, state, state.savename, backup);
    getppid();
    // As the editor does, before it reports.
    savewriter::keepWhatWasWritten(state, result);
    const QString box = result.status == savewriter::SaveStatus::Saved
                            ? reports::saved(result, state.savename).box
                            : reports::saveFailure(result, state.savename);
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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString mode = arguments.value(2);
    const bool saving = mode == u"save" || mode == u"save-backup";
    if (!(arguments.size() == 3 && mode == u"prepare") &&
        !(saving && (arguments.size() == 3 || arguments.size() == 4))) {
        err() << "usage: " << arguments.value(0) << " DIR prepare|save|save-backup [KEPT]\n";
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = killOnSecondSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
    const QDir dir(arguments[1]);
    if (mode == u"prepare")
        return prepare(dir);
    return save(dir, mode == u"save-backup", arguments.value(3));
}
