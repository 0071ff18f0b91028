#pragma once

#include <QString>
#include <QStringList>

// The program's command line: qorvane-editor [SAVE], --help, --version.
//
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
};
StartupOptions startupOptionsFrom(const QStringList& arguments);
