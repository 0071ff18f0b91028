// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the bare window's entries as C++ text (bareentries.h): the rows of
// the catalogue list and the entries of the drop-down lists as the editor
// fills them, made while the benchmark is built, so that the bare window of
// the start-up timing has them ready and does none of the editor's work.

#include "catalog/catalog.h"
#include "editing/sockets.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

QByteArray literal(const QString& text)
{
    QByteArray out = "QStringLiteral(\"";
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += '\\' + QByteArray(1, c);
        else if (byte < 0x20)
            out += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
        else
            out += c;
    }
    return out + "\")";
}

QByteArray list(const QStringList& texts)
{
    QByteArray out = "QStringList{";
    for (const QString& text : texts)
        out += literal(text) + ", ";
    return out + "}";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const auto rows = catalog::parse(catalog::embeddedText());
    if (rows.isEmpty()) {
        std::fprintf(stderr, "the catalogue is empty\n");
        return 1;
    }
    QByteArray text = "// Made by qorvane-bench-entries from the catalogue.\n"
                      "#include \"bareentries.h\"\n\n"
                      "namespace bareentries {\n\n"
                      "QList<QStringList> catalogueRows()\n{\n    return {\n";
    for (const itemtype2& row : rows)
        text += "        " + list(catalog::catalogRowTexts(row)) + ",\n";
    text += "    };\n}\n\nQStringList gems()\n{\n    return ";
    QStringList gems{sockets::NoGemEntry.toString()};
    for (int r = catalog::FirstGemRow; r <= catalog::LastGemRow && r < rows.size(); ++r)
        gems << catalog::gemEntryText(rows[r]);
    text += list(gems) + ";\n}\n\nQStringList kinds()\n{\n    return ";
    QStringList kinds;
    for (std::size_t k = 1; k < kindnames.size(); ++k)
        kinds << kindnames[k].toString();
    text += list(kinds) + ";\n}\n\n} // namespace bareentries\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
