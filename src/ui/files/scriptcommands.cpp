// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/scriptcommands.h"

#include "document/opensave.h"
#include "editing/valuesfile.h"
#include "savefile/qtpaths.h"
#include "state/translatable.h"
#include "ui/backups/backuptexts.h"
#include "ui/files/reports.h"

#include <QSaveFile>

namespace scriptcommands {
namespace {

// Runs export, comparison and import on a save without a window, each command returning an Outcome
// with a status, the bytes to print and the text for errors. The three commands each build their
// own document::OpenSave, load the save through opened, and return a refused outcome as soon as a
// step fails. diff and importValues then set the other side of the comparison and read its
// differences; importValues goes on to take them and save. writeValuesFile stands apart from that
// open save, so the window's export can call it too.
constexpr Translatable CannotWrite{"scriptcommands",
                                   QT_TRANSLATE_NOOP("scriptcommands", "无法写入文件“%1”：%2")};
// What a comparison says, as the comparison window says it.
using backuptexts::CannotCompare;
using backuptexts::NoDifferences;
// The label, this save's value, the other's.
constexpr Translatable DifferenceLine{"scriptcommands",
                                      QT_TRANSLATE_NOOP("scriptcommands", "  %1：%2 -> %3")};
// The group, the label, this save's value, the other's.
constexpr Translatable TakenLine{"scriptcommands",
                                 QT_TRANSLATE_NOOP("scriptcommands", "采用 %1 %2：%3 -> %4")};
// The group, the label, and why the difference cannot be taken.
constexpr Translatable NotTakenLine{"scriptcommands",
                                    QT_TRANSLATE_NOOP("scriptcommands", "未采用 %1 %2：%3")};
constexpr Translatable TriedOnly{"scriptcommands",
                                 QT_TRANSLATE_NOOP("scriptcommands", "只是试一下：存档没有写入。")};

// Boxes break their lines as Windows does; a console takes "\n".
QString forConsole(QString text)
{
    return text.replace(reports::LineBreak, QStringLiteral("\n")) + u'\n';
}

Outcome refused(const QString& text)
{
    return {Refused, {}, forConsole(text)};
}

// The save opened as the window opens it, or the refusal the window shows.
std::optional<Outcome> opened(document::OpenSave& open, const QString& save)
{
    const saveloader::LoadResult read = open.open(save);
    if (read.status == saveloader::LoadStatus::Loaded)
        return std::nullopt;
    return refused(reports::cannotOpen(save, reports::whyUnread(read.status, read.reason)));
}

// A file of values begins with an object; a save begins with its magic.
bool holdsValues(fileaccess::FileSystem& files, const QString& path)
{
    // Reads one byte at a time past spaces, tabs and line ends, and judges by the first other
    // byte. A file that cannot be opened, is empty or is all blanks gives false, so compareWith
    // goes on to load it as a save and that load supplies the refusal.
    fileaccess::Status status;
    const auto file = files.openShared(fileaccess::toPath(path), status);
    char first = 0;
    for (int64_t at = 0; file && at < file->size(); ++at) {
        if (!file->readAt(at, &first, 1))
            return false;
        if (first != ' ' && first != '\t' && first != '\r' && first != '\n')
            return first == '{';
    }
    return false;
}

// The other side, a save or a file of values; the refusal where it is neither.
std::optional<QString> compareWith(document::OpenSave& open, const QString& other)
{
    if (holdsValues(open.fileSystem(), other))
        return open.compareWithValues(other);
    const saveloader::LoadResult read = open.compareWith(other);
    if (read.status == saveloader::LoadStatus::Loaded)
        return std::nullopt;
    return reports::whyUnread(read.status, read.reason);
}

QString listed(const std::vector<compare::Difference>& differences)
{
    QString text;
    QString group;
    for (const compare::Difference& difference : differences) {
        // A heading is written only when the group changes, so neighbours in groups A, A, B print
        // the headings A and B once each. The empty-text test gives the first difference its
        // heading line even when its group is an empty string, which would equal the initial
        // group.
        if (difference.group != group || text.isEmpty())
            text += difference.group + u'\n';
        group = difference.group;
        text += DifferenceLine.arg(difference.label, difference.mine, difference.other) + u'\n';
    }
    return text.isEmpty() ? NoDifferences + u'\n' : text;
}

} // namespace

Outcome exportValues(fileaccess::FileSystem& files, const Catalogue& catalogue, const QString& save,
                     const QString& output)
{
    document::OpenSave open(files, catalogue);
    if (std::optional<Outcome> refusal = opened(open, save))
        return *refusal;
    const QByteArray text = valuesfile::write(valuesfile::ofDocument(open.document()), catalogue);
    // The values go out as the bytes valuesfile::write made, with no conversion to the local
    // encoding such as the report texts get.
    if (output.isEmpty())
        return {Done, text, {}};
    if (const std::optional<QString> why = writeValuesFile(output, text))
        return refused(*why);
    // A default Outcome is Done with nothing to print, so a written file leaves the console
    // silent.
    return {};
}

std::optional<QString> writeValuesFile(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit, which the
    // short-circuit reaches only after a full write. On a failed open or a short write the
    // temporary file is dropped with the object, and a file already at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return CannotWrite.arg(fileaccess::shown(path), file.errorString());
    return std::nullopt;
}

Outcome diff(fileaccess::FileSystem& files, const Catalogue& catalogue, const QString& save,
             const QString& other)
{
    document::OpenSave open(files, catalogue);
    if (std::optional<Outcome> refusal = opened(open, save))
        return *refusal;
    if (const std::optional<QString> why = compareWith(open, other))
        return refused(CannotCompare.arg(other) + reports::LineBreak + *why);
    return {Done, listed(open.differences()).toLocal8Bit(), {}};
}

Outcome importValues(fileaccess::FileSystem& files, const Catalogue& catalogue, const QString& file,
                     const QString& save, ImportOptions options)
{
    document::OpenSave open(files, catalogue);
    if (std::optional<Outcome> refusal = opened(open, save))
        return *refusal;
    if (const std::optional<QString> why = open.compareWithValues(file))
        return refused(CannotCompare.arg(file) + reports::LineBreak + *why);
    // The list is read and its report lines built before takeAll runs, so they show the save's
    // values from before the import.
    const std::vector<compare::Difference> differences = open.differences();
    QString out;
    for (const compare::Difference& difference : differences)
        out += (difference.takeable() ? TakenLine.arg(difference.group, difference.label,
                                                      difference.mine, difference.other)
                                      : NotTakenLine.arg(difference.group, difference.label,
                                                         difference.whyNotTakeable())) +
               u'\n';
    // The take has three ends: a Refusal, where the lines built so far are dropped and only the
    // reason is returned; NothingToTake; or differences taken, which still have to be saved.
    const compare::Take take = open.takeAll(differences, {});
    if (const auto* refusal = std::get_if<compare::Refusal>(&take))
        return refused(refusal->text);
    // Nothing to take can still mean differences that are not takeable, so their lines are
    // printed; the no-differences text stands in only when there are no lines. It ends as Done and
    // the save is not written.
    if (std::holds_alternative<compare::NothingToTake>(take))
        return {Done, (out.isEmpty() ? NoDifferences + u'\n' : out).toLocal8Bit(), {}};
    // The trial stops after the take, so a refusal from takeAll shows up here as in a real import;
    // only the save to disk is skipped.
    if (options.dryRun)
        return {Done, (out + TriedOnly + u'\n').toLocal8Bit(), {}};
    const savewriter::SaveResult result = open.save(options.backup);
    // A failed save still prints the lines of what was taken, with the reason beside them in the
    // error text.
    if (result.status != savewriter::SaveStatus::Saved)
        return {Refused, out.toLocal8Bit(), forConsole(reports::saveFailure(result, save))};
    return {Done, (out + reports::saved(result, save).logLine + u'\n').toLocal8Bit(), {}};
}

} // namespace scriptcommands
