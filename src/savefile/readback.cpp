// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/readback.h"

#include "state/editablevalues.h"
#include "state/editorstate.h"
#include "state/translatable.h"

#include <algorithm>

namespace readback {
namespace {

// Walks two save documents side by side and gathers a line of text for each mismatch. One
// Comparison is created per call and handed by reference through the characters, then the money,
// then the items, so the order of those calls is the order of the lines. Counts and positions are
// compared before the contents they govern, and contents only as far as both documents have them.
// Labels are passed as callables that build their text on demand. Neither document is changed.
constexpr Translatable Characters{"readback", QT_TRANSLATE_NOOP("readback", "人物")};
// The leading space separates this suffix from the name it is appended to, as in Money + Position;
// the same goes for the other suffixes.
constexpr Translatable Position{"readback", QT_TRANSLATE_NOOP("readback", " 位置")};
constexpr Translatable Level{"readback", QT_TRANSLATE_NOOP("readback", " 等级")};
constexpr Translatable Opened{"readback", QT_TRANSLATE_NOOP("readback", " 开启")};
constexpr Translatable Money{"readback", QT_TRANSLATE_NOOP("readback", "金钱")};
constexpr Translatable Sand{"readback", QT_TRANSLATE_NOOP("readback", "宝沙")};
constexpr Translatable Items{"readback", QT_TRANSLATE_NOOP("readback", "物品")};

// Each name is made only for a value that differs: a save compares every
// value, and nearly all are equal.
class Comparison {
public:
    // Both sides widen to int64_t, so counts, positions, values and socket flags share one path. A
    // level saved as 12 and read back as 15 ends in "12 -> 15".
    template <typename Name> void compare(const Name& name, int64_t saved, int64_t readBack)
    {
        if (saved != readBack)
            add(name(), QString::number(saved), QString::number(readBack));
    }
    void add(const QString& name, const QString& saved, const QString& readBack)
    {
        m_lines.append(name + QStringLiteral(": ") + saved + QStringLiteral(" -> ") + readBack);
    }
    QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
};

QString characterName(std::size_t k)
{
    return charnames[k].toString();
}

QString slotName(std::size_t k, std::size_t slot)
{
    return characterName(k) + u' ' + slotnames[slot].toString();
}

void compareSockets(std::size_t k, std::size_t slot, const inlayrec& saved,
                    const inlayrec& readBack, Comparison& comparison)
{
    // Sockets are indexed from 0 but shown from 1: soul[0] is reported as 孔1.
    for (std::size_t n = 0; n < saved.soul.size(); ++n) {
        const auto socket = [k, slot, n] {
            return QCoreApplication::translate("readback", "%1 孔%2")
                .arg(slotName(k, slot), QString::number(n + 1));
        };
        comparison.compare(socket, saved.soul[n], readBack.soul[n]);
        // Capturing socket by reference is fine because compare calls the name before it returns
        // and does not keep it.
        comparison.compare([&socket] { return socket() + Opened; }, saved.opened[n],
                           readBack.opened[n]);
    }
}

void compareCharacter(const SaveDocument& saved, const SaveDocument& readBack, std::size_t k,
                      Comparison& comparison)
{
    const charrec& was = saved.chars[k];
    const charrec& is = readBack.chars[k];
    comparison.compare([k] { return characterName(k) + Position; }, was.pos, is.pos);
    comparison.compare([k] { return characterName(k) + Level; }, was.level, is.level);
    for (const editable::CharacterValue& row : editable::characterValues)
        if (row.isValue())
            comparison.compare(
                [k, &row] { return characterName(k) + u' ' + editable::shownLabel(row); },
                editable::valueOf(was, row), editable::valueOf(is, row));
    // Slots count from 1, as the loader fills them; index 0 is not compared.
    for (std::size_t slot = 1; slot <= EquipmentSlots; ++slot)
        compareSockets(k, slot, saved.inlay[k][slot], readBack.inlay[k][slot], comparison);
}

// The affections are read with the money, after it.
void compareMoney(const SaveDocument& saved, const SaveDocument& readBack, Comparison& comparison)
{
    comparison.compare([] { return Money + Position; }, saved.moneypos, readBack.moneypos);
    // A position of 0 means no money was read. The loader resets the position but not money and
    // sand, so those could be left over from an earlier save. With positions 500 and 0, only the
    // position line appears.
    if (saved.moneypos == 0 || readBack.moneypos == 0)
        return;
    comparison.compare([] { return Money; }, saved.money, readBack.money);
    comparison.compare([] { return Sand; }, saved.sand, readBack.sand);
    for (std::size_t j = 1; j <= AffectionCount; ++j)
        comparison.compare([j] { return characterName(1) + u'&' + favornames[j].toString(); },
                           saved.favor[j], readBack.favor[j]);
}

QString entryText(const bagslot& entry)
{
    return QStringLiteral("ID %1 ×%2").arg(entry.id).arg(entry.num);
}

void compareItems(const SaveDocument& saved, const SaveDocument& readBack, Comparison& comparison)
{
    comparison.compare([] { return Items + Position; }, saved.bagpos, readBack.bagpos);
    comparison.compare([] { return Items; }, saved.bagcount, readBack.bagcount);
    // Entries past the shorter list are told by the count line alone: with counts 5 and 3, indexes
    // 0 to 2 are compared. Beyond its bagcount, a document's bag may hold stale entries.
    const int common = std::min(saved.bagcount, readBack.bagcount);
    for (int i = 0; i < common; ++i) {
        const bagslot& was = saved.bag[std::size_t(i)];
        const bagslot& is = readBack.bag[std::size_t(i)];
        if (!(was == is))
            comparison.add(QCoreApplication::translate("readback", "物品第%1项").arg(i + 1),
                           entryText(was), entryText(is));
    }
}

} // namespace

QStringList differences(const SaveDocument& saved, const SaveDocument& readBack)
{
    Comparison comparison;
    comparison.compare([] { return Characters; }, saved.charcount, readBack.charcount);
    const int common = std::min(saved.charcount, readBack.charcount);
    // Characters are numbered from 1 and paired by number, so charcount itself is a valid index.
    for (int k = 1; k <= common; ++k)
        compareCharacter(saved, readBack, std::size_t(k), comparison);
    compareMoney(saved, readBack, comparison);
    compareItems(saved, readBack, comparison);
    return comparison.lines();
}

} // namespace readback
