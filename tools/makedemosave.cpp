// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the demo save that a newcomer can open on the first run.

#include "savebuilder.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

QString usage(const QString& program)
{
    return QStringLiteral("usage: ") + program +
           QStringLiteral(" OUTPUT.Sav\n"
                          "Writes the demo save, the same bytes every time, to OUTPUT.Sav.\n");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString program = arguments.value(0);
    if (arguments.size() != 2) {
        QTextStream(stderr) << usage(program);
        return 2;
    }
    const QString& output = arguments[1];
    if (output == u"--help" || output == u"-h") {
        QTextStream(stdout) << usage(program);
        return 0;
    }
    // A mistyped option must not become a save of that name; a save whose
    // name starts with "-" is still written as ./-name. The status is the
    // editor's for an unknown option.
    if (output.startsWith(u'-')) {
        QTextStream(stderr) << "unknown option: " << output << '\n' << usage(program);
        return 1;
    }
    if (!savebuilder::demoSave().writeTo(output)) {
        QTextStream(stderr) << "cannot write " << output << '\n';
        return 1;
    }
    return 0;
}
