// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the demo save that a newcomer can open on the first run.

#include "savebuilder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: " << arguments.value(0) << " OUTPUT.Sav\n";
        return 2;
    }
    if (!savebuilder::demoSave().writeTo(arguments[1])) {
        QTextStream(stderr) << "cannot write " << arguments[1] << '\n';
        return 1;
    }
    return 0;
}
