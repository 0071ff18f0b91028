// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes the catalogue text from GBK into UTF-8 while the program is built,
// so that no build of the program needs a GBK decoder of its own: Qt for
// Windows has none. Every byte must decode; the line ends stay as they are.

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

namespace {

int fail(const QString& why)
{
    QTextStream(stderr) << why << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: " << arguments.value(0) << " GBK-TEXT UTF8-OUTPUT\n";
        return 2;
    }
    QFile in(arguments[1]);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(in.fileName(), in.errorString()));
    // Stateless: a lead byte at the very end is an error, not a byte kept
    // for more input that never comes.
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    if (!gbk.isValid())
        return fail(QStringLiteral("this Qt has no GBK decoder"));
    const QString text = gbk.decode(in.readAll());
    if (gbk.hasError())
        return fail(QStringLiteral("%1 is not GBK text").arg(in.fileName()));
    QFile out(arguments[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
    return 0;
}
