// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Dialogs;

// The program's arguments, from `argv` as the application left it, without
// the options it took. On POSIX a save's name is taken from its bytes, which
// QCoreApplication::arguments decodes as UTF-8; Windows gives them as
// UTF-16, which Qt reads whole.
QStringList argumentsOf(int argc, const char* const argv[]);

// The program's command line: qorvane-editor [SAVE], --help, --version.
//
// Read first, before the window's application exists, which cannot be made
// without a display: --help, --version and a command line that makes no
// sense print their text and end the program there, as QCommandLineParser
// does; more than one save is refused on stderr with the help. Returns the
// exit status when the program ends without a window. Where there is a
// display, Qt's own options (-platform, -style), the list of them that
// --help-all adds and the refusal's box are left to that application.
std::optional<int> answerBeforeWindow(const QStringList& arguments);

// Returns the save named on it as a full path in the platform's own
// separators (the open dialog's form), or an empty text when none is named.
// --help, --version and a command line that makes no sense print their text
// and end the program here, as QCommandLineParser does.
QString startupSaveFrom(const QStringList& arguments);

struct StartupOptions {
    QString save; // as startupSaveFrom gives it
    // --report-ready, for tests only and left out of --help: start-up
    // reports on stdout when it has come to rest (ReadyReport).
    bool reportReady = false;
    // Why start-up goes no further (more than one save named), or an empty
    // text; answerBeforeWindow has printed it.
    QString refusal;
};
StartupOptions startupOptionsFrom(const QStringList& arguments);

// A refused command line shown in an error box, for a user who started the
// program from a desktop and sees no stderr; then the exit status. Nothing
// when start-up goes on.
std::optional<int> refuseStartUp(const StartupOptions& options, Dialogs& dialogs);
