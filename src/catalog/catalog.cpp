// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>

namespace catalog {
namespace {

// The resource is asked for by these names, matched without regard to case.
constexpr QLatin1StringView ResourceType("file");
constexpr QLatin1StringView ResourceName("fcode");

constexpr QChar SectionMark = u'/';
constexpr QChar IdSeparator = u' ';

// Finds the entry of a resource folder whose name matches, ignoring case.
QString findEntry(const QString& folder, QLatin1StringView name)
{
    // The folder is listed rather than the name opened directly, since Qt matches resource paths
    // with regard to case.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    }
    return {};
}

// Each line of the text in turn, ended by CR, LF or CR LF; a last line
// without an end counts unless it is empty. The lines are views into the
// text: nothing is copied but what a row keeps.
template <typename Take> void forEachLine(QStringView text, Take take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        take(text.sliced(start, i - start));
        // The LF of a CR LF is skipped, or it would end a second, empty line: in "a\r\nb" the CR
        // at 1 gives "a", and the next line starts at 3.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        take(text.sliced(start));
}

bool isDelimiter(QChar c)
{
    return c == u' ' || c == u'+' || c == u',' || (c >= u'0' && c <= u'9');
}

// "Sword+5 atk" gives the name "Sword" and the description "5 atk": the first delimiter parts them
// and goes into neither. Where it comes last, the description is empty; without one, the whole
// rest is the name.
void splitNameAndDescription(QStringView rest, itemtype2& row)
{
    const auto delimiter = std::find_if(rest.begin(), rest.end(), isDelimiter);
    if (delimiter == rest.end()) {
        row.name = trimControls(rest);
        return;
    }
    const qsizetype at = delimiter - rest.begin();
    row.name = trimControls(rest.first(at));
    row.desc = trimControls(rest.sliced(at + 1));
}

} // namespace

// The result is a copy, so a row outlives the text that the line views point into. For nothing but
// blanks, begin reaches end and the result is empty.
QString trimControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.sliced(begin, end - begin).toString();
}

// Finds the folder, then the entry inside it. Where either is missing or the file does not open,
// the text is empty and parse makes no rows of it.
QString embeddedText()
{
    const QString folder = findEntry(QStringLiteral(":"), ResourceType);
    const QString path = folder.isEmpty() ? QString() : findEntry(folder, ResourceName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Rows keep the order of the text, and FirstGemRow and LastGemRow are positions in it: an item
// line added or dropped before them shifts the gems.
QVector<itemtype2> parse(const QString& text)
{
    QVector<itemtype2> rows;
    rows.reserve(text.count(u'\n') + 1);
    int kind = 1;
    forEachLine(text, [&](QStringView line) {
        if (line.startsWith(SectionMark)) {
            kind = line.sliced(1).toInt();
            return;
        }
        const qsizetype blank = line.indexOf(IdSeparator);
        // A line without a blank, an empty one among them, makes no row.
        if (blank < 0)
            return;
        itemtype2 row;
        // toInt gives 0 for what is not a number; the row is kept all the same.
        row.id = line.first(blank).toInt();
        row.kind = kind;
        splitNameAndDescription(line.sliced(blank + 1), row);
        rows.append(std::move(row));
    });
    return rows;
}

int findRow(const QVector<itemtype2>& itemlist, int32_t id)
{
    for (int r = 0; r < itemlist.size(); ++r) {
        if (itemlist[r].id == id)
            return r;
    }
    return -1;
}

QStringList inventoryRowTexts(const QVector<itemtype2>& itemlist, const bagslot& entry)
{
    const QString count = QString::number(entry.num);
    const int row = findRow(itemlist, entry.id);
    // An id outside the catalogue still fills all four columns, with the id in place of the
    // description.
    if (row < 0)
        return {QCoreApplication::translate("catalog", "<未收录物品>"), count,
                QStringLiteral("ID ") + QString::number(entry.id), QStringLiteral("??")};
    return inventoryRowTexts(itemlist[row], count);
}

QStringList inventoryRowTexts(const itemtype2& item, const QString& count)
{
    return {item.name, count, item.desc, kindname(item.kind)};
}

QStringList catalogRowTexts(const itemtype2& row)
{
    return {row.name, row.desc, kindname(row.kind)};
}

QString gemEntryText(const itemtype2& row)
{
    return row.name + QStringLiteral(" - ") + row.desc;
}

} // namespace catalog
