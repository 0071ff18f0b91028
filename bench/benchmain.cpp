// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark: each figure a ratio against a floor measured in the same
// run (README: what each means); it prints its figures and nothing else.

#include "filesbench.h"
#include "historybench.h"
#include "loadbench.h"
#include "searchbench.h"
#include "startup.h"

#include <QApplication>

namespace {

constexpr int Rounds = 31;

void discard(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(discard);
    // Windows are timed without a desktop unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    printStartup(Rounds);
    printLoadsAndSaves(Rounds);
    printSearch(Rounds);
    printHistory(Rounds);
    printFiles(Rounds);
    return 0;
}
