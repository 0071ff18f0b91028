// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/valuesfile.h"

#include "editing/inventory.h"
#include "editing/values.h"
#include "state/editablevalues.h"
#include "state/translatable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace valuesfile {
namespace {

// The keys of the file.
const QString FormatKey = QStringLiteral("format");
const QString VersionKey = QStringLiteral("version");
const QString ReleaseKey = QStringLiteral("release");
const QString MoneyKey = QStringLiteral("money");
const QString SandKey = QStringLiteral("sand");
const QString AffectionsKey = QStringLiteral("affections");
const QString CharactersKey = QStringLiteral("characters");
// In a character this key is required and decides which character is meant; in a socket or an
// inventory entry it is optional and is checked for being text, nothing more.
const QString NameKey = QStringLiteral("name");
const QString ValuesKey = QStringLiteral("values");
const QString SocketsKey = QStringLiteral("sockets");
const QString GemKey = QStringLiteral("gem");
const QString OpenKey = QStringLiteral("open");
const QString InventoryKey = QStringLiteral("inventory");
const QString IdKey = QStringLiteral("id");
const QString CountKey = QStringLiteral("count");

// The refusals; a field is named by its path in the file ("characters[0].name").
constexpr Translatable TooLarge{"valuesfile",
                                QT_TRANSLATE_NOOP("valuesfile", "文件超过1 MiB，不是数值文件。")};
constexpr Translatable NotUtf8{"valuesfile",
                               QT_TRANSLATE_NOOP("valuesfile", "文件不是UTF-8文本。")};
// Takes the line, the column and then the JSON parser's own message.
constexpr Translatable NotJson{"valuesfile",
                               QT_TRANSLATE_NOOP("valuesfile", "不是JSON：第%1行第%2列，%3。")};
constexpr Translatable NotAnObject{
    "valuesfile", QT_TRANSLATE_NOOP("valuesfile", "不是数值文件：最外层不是JSON对象。")};
constexpr Translatable WrongFormat{
    "valuesfile",
    QT_TRANSLATE_NOOP("valuesfile", "不是数值文件：format 应为 \"qorvane-values\"。")};
constexpr Translatable NewerVersion{
    "valuesfile", QT_TRANSLATE_NOOP("valuesfile", "数值文件的版本 %1 比本程序能读的版本 %2 新。")};
constexpr Translatable WrongRelease{
    "valuesfile",
    QT_TRANSLATE_NOOP("valuesfile", "数值文件为游戏的 %1 版而做，本程序只读 %2 版的。")};
constexpr Translatable Missing{"valuesfile", QT_TRANSLATE_NOOP("valuesfile", "缺少字段 %1。")};
constexpr Translatable UnknownKey{"valuesfile", QT_TRANSLATE_NOOP("valuesfile", "未知的字段 %1。")};
// The second place takes one of the type words below, from AnInteger to ATruth.
constexpr Translatable WrongType{"valuesfile", QT_TRANSLATE_NOOP("valuesfile", "字段 %1 应为%2。")};
constexpr Translatable AnInteger{"valuesfile", QT_TRANSLATE_NOOP("valuesfile", "整数")};
constexpr Translatable AText{"valuesfile", QT_TRANSLATE_NOOP("valuesfile", "文本")};
constexpr Translatable AnObject{"valuesfile", QT_TRANSLATE_NOOP("valuesfile", "对象")};
constexpr Translatable AnArray{"valuesfile", QT_TRANSLATE_NOOP("valuesfile", "数组")};
constexpr Translatable ATruth{"valuesfile", QT_TRANSLATE_NOOP("valuesfile", "true 或 false")};
constexpr Translatable UnknownName{
    "valuesfile", QT_TRANSLATE_NOOP("valuesfile", "字段 %1 的 %2 不是游戏里的名字。")};
constexpr Translatable Twice{"valuesfile",
                             QT_TRANSLATE_NOOP("valuesfile", "字段 %1 的 %2 出现了两次。")};
// The third place takes the second line of values::readBackRefusal.
constexpr Translatable NotReadBack{
    "valuesfile", QT_TRANSLATE_NOOP("valuesfile", "字段 %1 的 %2 不能写入存档：%3。")};
constexpr Translatable SocketCount{"valuesfile",
                                   QT_TRANSLATE_NOOP("valuesfile", "字段 %1 应有%2个孔。")};
constexpr Translatable CountRange{
    "valuesfile", QT_TRANSLATE_NOOP("valuesfile", "字段 %1 的 %2 超出范围：%3 - %4。")};
constexpr Translatable TooManyEntries{"valuesfile",
                                      QT_TRANSLATE_NOOP("valuesfile", "字段 %1 的物品超过%2项。")};

// The key of an affection is the first character's name, "&" and the name at k. Both write and
// readAffections build it here, so a written key is found again on reading. k runs from 1 to
// AffectionCount.
QString pairName(int k)
{
    return charnames[1].toString() + u'&' + favornames[std::size_t(k)].toString();
}

// The game's name at 1 to `last` that reads `name`, or 0.
template <std::size_t N> int indexOfName(const std::array<QStringView, N>& names, QStringView name)
{
    // Starts at 1 because 0 is the answer for no match, so the text at entry 0 cannot be matched.
    for (std::size_t i = 1; i < N; ++i)
        if (names[i] == name)
            return int(i);
    return 0;
}

// Gives an empty string for an id the catalogue lacks; the writers then leave the name out.
QString itemName(const Catalogue& catalogue, int32_t id)
{
    const int row = catalog::findRow(catalogue.itemlist, id);
    return row >= 0 ? catalogue.itemlist[row].name : QString();
}

// Array position s is the socket's index, which readSlot relies on. The open flag is reduced to
// true or false, so a flag of any non-zero value comes back from a file as 1.
QJsonArray socketArray(const inlayrec& slot, const Catalogue& catalogue)
{
    QJsonArray sockets;
    for (std::size_t s = 0; s < slot.soul.size(); ++s) {
        QJsonObject socket{{GemKey, slot.soul[s]}, {OpenKey, slot.opened[s] != 0}};
        // A gem of 0 gets no name, even if the catalogue should have a row for it.
        if (const QString name = itemName(catalogue, slot.soul[s]); slot.soul[s] && !name.isEmpty())
            socket.insert(NameKey, name);
        sockets.append(socket);
    }
    return sockets;
}

// ---- Reading

// Reads one object of the file, field by field; the first fault ends it.
class Reader {
public:
    // Doubles as the stop signal: the functions below return nothing on a fault, so their callers
    // must ask failed() before going on.
    std::optional<QString> refusal;

    bool failed() const { return refusal.has_value(); }
    void refuse(const QString& reason)
    {
        // The first reason is kept, so a fault that follows from an earlier one does not hide its
        // cause.
        if (!refusal)
            refusal = reason;
    }

    // Every key of `object` is one of `known`.
    void knownKeys(const QJsonObject& object, const QString& path, const QStringList& known)
    {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.contains(it.key()))
                return refuse(UnknownKey.arg(path + it.key()));
    }

    std::optional<int32_t> integer(const QJsonValue& value, const QString& path)
    {
        const double number = value.toDouble();
        if (!value.isDouble() || std::trunc(number) != number ||
            number < double(std::numeric_limits<int32_t>::min()) ||
            number > double(std::numeric_limits<int32_t>::max())) {
            refuse(WrongType.arg(path, AnInteger));
            return std::nullopt;
        }
        return int32_t(number);
    }

    std::optional<QString> text(const QJsonValue& value, const QString& path)
    {
        if (!value.isString()) {
            refuse(WrongType.arg(path, AText));
            return std::nullopt;
        }
        return value.toString();
    }

    std::optional<QJsonObject> object(const QJsonValue& value, const QString& path)
    {
        if (!value.isObject()) {
            refuse(WrongType.arg(path, AnObject));
            return std::nullopt;
        }
        return value.toObject();
    }

    std::optional<QJsonArray> array(const QJsonValue& value, const QString& path)
    {
        if (!value.isArray()) {
            refuse(WrongType.arg(path, AnArray));
            return std::nullopt;
        }
        return value.toArray();
    }
};

// The order decides which refusal is shown: a foreign JSON file is told apart by its format first,
// then the version is compared, then the release. Nothing else in the file is looked at until
// these three agree.
void readHead(Reader& reader, const QJsonObject& file)
{
    if (!file.contains(FormatKey))
        return reader.refuse(Missing.arg(FormatKey));
    // A format that is not text becomes an empty string here and is refused as the wrong format,
    // not as the wrong type.
    if (file.value(FormatKey).toString() != Format)
        return reader.refuse(WrongFormat);
    if (!file.contains(VersionKey))
        return reader.refuse(Missing.arg(VersionKey));
    const std::optional<int32_t> version = reader.integer(file.value(VersionKey), VersionKey);
    if (version && *version != Version)
        return reader.refuse(NewerVersion.arg(*version).arg(Version));
    // Needed for a version that is no integer: it has been refused already but leaves version
    // empty, which passes the test above.
    if (reader.failed())
        return;
    if (!file.contains(ReleaseKey))
        return reader.refuse(Missing.arg(ReleaseKey));
    const std::optional<QString> release = reader.text(file.value(ReleaseKey), ReleaseKey);
    if (release && *release != Release)
        reader.refuse(WrongRelease.arg(*release, Release.toString()));
}

// Pairs the file does not name stay unset, and overlaid then leaves those affections alone.
void readAffections(Reader& reader, const QJsonValue& value, Values& values)
{
    const std::optional<QJsonObject> pairs = reader.object(value, AffectionsKey);
    if (!pairs)
        return;
    for (auto it = pairs->begin(); it != pairs->end() && !reader.failed(); ++it) {
        int k = 0;
        for (int pair = 1; pair <= AffectionCount; ++pair)
            if (pairName(pair) == it.key())
                k = pair;
        // No pair has the number 0, so a k still at 0 means that the key matched none of the
        // names.
        if (k == 0)
            return reader.refuse(UnknownName.arg(AffectionsKey, it.key()));
        // A wrong number stores an empty optional and sets the refusal, which ends the loop at its
        // next test.
        values.favor[std::size_t(k)] = reader.integer(it.value(), AffectionsKey + u'.' + it.key());
    }
}

// character.k must be set before this is called, since the range a number must keep depends on
// which character it belongs to.
void readCharacterValues(Reader& reader, const QJsonValue& value, const QString& path,
                         Character& character)
{
    const std::optional<QJsonObject> fields = reader.object(value, path);
    if (!fields)
        return;
    for (auto it = fields->begin(); it != fields->end() && !reader.failed(); ++it) {
        const int row = editable::rowNamed(it.key());
        // A label can name a row that holds no number, such as the sockets row; it is refused like
        // an unknown name.
        if (row < 0 || !editable::characterValues[std::size_t(row)].isValue())
            return reader.refuse(UnknownName.arg(path, it.key()));
        const std::optional<int32_t> number = reader.integer(it.value(), path + u'.' + it.key());
        if (!number)
            return;
        const values::ValuePlace place{values::CharacterValue, character.k,
                                       editable::fieldOfRow(row)};
        // The refusal comes as two lines, and section(…, 1) drops the first: of "非法的数值\r\n体力: 1 -
        // 9999" the message keeps "体力: 1 - 9999".
        if (const std::optional<QString> refused = values::readBackRefusal(place, *number))
            return reader.refuse(
                NotReadBack.arg(path, it.key(), refused->section(QStringLiteral("\r\n"), 1)));
        character.values[place.field] = *number;
    }
}

// Writes into the slot as it goes, so a fault halfway leaves it partly filled. That does no harm
// because read gives back a refusal in place of the values.
void readSlot(Reader& reader, const QJsonValue& value, const QString& path, inlayrec& slot)
{
    const std::optional<QJsonArray> sockets = reader.array(value, path);
    if (!sockets)
        return;
    // The count must match exactly: the position in the array is the socket's index, so a shorter
    // list could not say which sockets it means, and a longer one would run past the block.
    if (sockets->size() != qsizetype(slot.soul.size()))
        return reader.refuse(SocketCount.arg(path).arg(slot.soul.size()));
    for (qsizetype s = 0; s < sockets->size() && !reader.failed(); ++s) {
        const QString at = path + QStringLiteral("[%1]").arg(s);
        const std::optional<QJsonObject> socket = reader.object(sockets->at(s), at);
        if (!socket)
            return;
        reader.knownKeys(*socket, at + u'.', {GemKey, NameKey, OpenKey});
        // A missing flag is undefined and therefore refused here too; the flag has no default.
        if (!socket->value(OpenKey).isBool())
            return reader.refuse(WrongType.arg(at + u'.' + OpenKey, ATruth));
        const std::optional<int32_t> gem =
            reader.integer(socket->value(GemKey), at + u'.' + GemKey);
        // The number in the gem key decides what is set. The name is not compared with it, so a
        // file whose name and number disagree is read by its number.
        if (socket->contains(NameKey))
            reader.text(socket->value(NameKey), at + u'.' + NameKey);
        if (gem) {
            slot.soul[std::size_t(s)] = *gem;
            slot.opened[std::size_t(s)] = socket->value(OpenKey).toBool() ? 1 : 0;
        }
    }
}

// The name is read first because the values and the sockets are stored under the character it
// stands for.
void readCharacter(Reader& reader, const QJsonValue& value, const QString& path, Values& values)
{
    const std::optional<QJsonObject> fields = reader.object(value, path);
    if (!fields)
        return;
    reader.knownKeys(*fields, path + u'.', {NameKey, ValuesKey, SocketsKey});
    if (!fields->contains(NameKey))
        return reader.refuse(Missing.arg(path + u'.' + NameKey));
    const std::optional<QString> name = reader.text(fields->value(NameKey), path + u'.' + NameKey);
    if (!name)
        return;
    Character character;
    character.k = indexOfName(charnames, *name);
    if (character.k == 0)
        return reader.refuse(UnknownName.arg(path + u'.' + NameKey, *name));
    // Without this test a second entry for the same character would pass, and overlaid would let
    // its values overwrite those of the first.
    for (const Character& before : values.characters)
        if (before.k == character.k)
            return reader.refuse(Twice.arg(CharactersKey, *name));
    if (fields->contains(ValuesKey))
        readCharacterValues(reader, fields->value(ValuesKey), path + u'.' + ValuesKey, character);
    if (fields->contains(SocketsKey) && !reader.failed()) {
        const QString at = path + u'.' + SocketsKey;
        const std::optional<QJsonObject> equipment = reader.object(fields->value(SocketsKey), at);
        // If the sockets are no object, the iterator is only default-constructed; testing
        // equipment first in the condition keeps it from being compared or dereferenced.
        for (auto it = equipment ? equipment->begin() : QJsonObject::const_iterator();
             equipment && it != equipment->end() && !reader.failed(); ++it) {
            const int slot = indexOfName(slotnames, it.key());
            if (slot == 0)
                return reader.refuse(UnknownName.arg(at, it.key()));
            // The index operator makes the slot's entry, which readSlot then fills. Slots the file
            // does not name get no entry, so overlaid leaves them as they were.
            readSlot(reader, it.value(), at + u'.' + it.key(), character.sockets[slot]);
        }
    }
    // Also reached after a fault in the values or sockets; read tests the reader before it hands
    // the values out.
    values.characters.push_back(std::move(character));
}

void readInventory(Reader& reader, const QJsonValue& value, Values& values)
{
    const std::optional<QJsonArray> entries = reader.array(value, InventoryKey);
    if (!entries)
        return;
    // This limit has to hold before anything is stored, because overlaid copies the entries into
    // the document's bag without checking the room.
    if (entries->size() > BagCapacity)
        return reader.refuse(TooManyEntries.arg(InventoryKey).arg(BagCapacity));
    // Filled apart from the values and moved over at the end, so an inventory that was refused
    // partway stays unset.
    std::vector<bagslot> bag;
    for (qsizetype i = 0; i < entries->size() && !reader.failed(); ++i) {
        const QString at = InventoryKey + QStringLiteral("[%1]").arg(i);
        const std::optional<QJsonObject> entry = reader.object(entries->at(i), at);
        if (!entry)
            return;
        reader.knownKeys(*entry, at + u'.', {IdKey, NameKey, CountKey});
        if (entry->contains(NameKey))
            reader.text(entry->value(NameKey), at + u'.' + NameKey);
        const std::optional<int32_t> id = reader.integer(entry->value(IdKey), at + u'.' + IdKey);
        // The id may be good while an unknown key or a name of the wrong type has already been
        // refused, hence the second test.
        if (!id || reader.failed())
            return;
        const std::optional<int32_t> count =
            reader.integer(entry->value(CountKey), at + u'.' + CountKey);
        if (!count)
            return;
        // Both limits are themselves allowed counts.
        if (*count < inventory::LowestCount || *count > inventory::HighestCount)
            return reader.refuse(CountRange.arg(at, CountKey)
                                     .arg(inventory::LowestCount)
                                     .arg(inventory::HighestCount));
        bag.push_back({*id, *count});
    }
    // An empty array gives an inventory that is set but has no entries, which makes overlaid empty
    // the bag; a file without the key leaves the bag untouched.
    values.inventory = std::move(bag);
}

// The line and column of a character offset into the text, from 1.
std::pair<int, int> lineAndColumn(const QString& text, qsizetype offset)
{
    int line = 1;
    qsizetype lineStart = 0;
    // The offset may point past the end of the text, so the scan stops at whichever comes first.
    for (qsizetype i = 0; i < std::min(offset, text.size()); ++i)
        if (text[i] == u'\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, int(offset - lineStart) + 1};
}

} // namespace

// Leaves the money, the affections and the inventory unset, so laying the result over a save
// changes this character and not those. k indexes the arrays directly and must be a character they
// have room for.
Values ofCharacter(const SaveDocument& document, int k)
{
    Values values;
    Character character;
    character.k = k;
    const charrec& record = document.chars[std::size_t(k)];
    // The numbers are stored under their field, not their row index, because storeValue and write
    // look them up by field.
    for (std::size_t row = 0; row < editable::characterValues.size(); ++row)
        if (editable::characterValues[row].isValue())
            character.values[editable::fieldOfRow(int(row))] =
                editable::valueOf(record, editable::characterValues[row]);
    for (int slot = 1; slot <= EquipmentSlots; ++slot)
        character.sockets[slot] = document.inlay[std::size_t(k)][std::size_t(slot)];
    values.characters.push_back(std::move(character));
    return values;
}

Values ofDocument(const SaveDocument& document)
{
    Values values;
    // ofCharacter returns a list of exactly one character, so front() always has something to
    // take.
    for (int k = 1; k <= document.charcount; ++k)
        values.characters.push_back(ofCharacter(document, k).characters.front());
    // The money, the affections and the inventory lie past the marker; a
    // save without it has none of them.
    if (document.moneypos != 0) {
        values.money = document.money;
        values.sand = document.sand;
        for (int k = 1; k <= AffectionCount; ++k)
            values.favor[std::size_t(k)] = document.favor[std::size_t(k)];
        // Takes just the first bagcount entries of the bag. The inventory is set even when
        // bagcount is 0, so an empty bag is written as an empty array.
        values.inventory.emplace(document.bag.begin(), document.bag.begin() + document.bagcount);
    }
    return values;
}

// A value that is unset gets no key, and read turns a missing key back into an unset value. A file
// can thus hold one character alone or a whole save.
QByteArray write(const Values& values, const Catalogue& catalogue)
{
    QJsonObject file{
        {FormatKey, Format.toString()}, {VersionKey, Version}, {ReleaseKey, Release.toString()}};
    if (values.money)
        file.insert(MoneyKey, *values.money);
    if (values.sand)
        file.insert(SandKey, *values.sand);
    QJsonObject affections;
    for (int k = 1; k <= AffectionCount; ++k)
        if (values.favor[std::size_t(k)])
            affections.insert(pairName(k), *values.favor[std::size_t(k)]);
    // Without any affection the key is left out; an empty object would be read to the same effect.
    if (!affections.isEmpty())
        file.insert(AffectionsKey, affections);
    QJsonArray characters;
    for (const Character& character : values.characters) {
        QJsonObject fields;
        // The lookup is not tested for null: ofCharacter and readCharacterValues both take their
        // fields from rows of the same table. The label written here is what rowNamed has to find
        // on reading.
        for (const auto& [field, number] : character.values)
            fields.insert(editable::characterValue(field)->label.toString(), number);
        QJsonObject equipment;
        for (const auto& [slot, sockets] : character.sockets)
            equipment.insert(slotnames[std::size_t(slot)].toString(),
                             socketArray(sockets, catalogue));
        QJsonObject written{{NameKey, charnames[std::size_t(character.k)].toString()}};
        if (!fields.isEmpty())
            written.insert(ValuesKey, fields);
        if (!equipment.isEmpty())
            written.insert(SocketsKey, equipment);
        characters.append(written);
    }
    if (!characters.isEmpty())
        file.insert(CharactersKey, characters);
    // Tests whether the inventory is set, not whether it has entries, since an empty one means
    // something different from none.
    if (values.inventory) {
        QJsonArray entries;
        for (const bagslot& entry : *values.inventory) {
            QJsonObject written{{IdKey, entry.id}, {CountKey, entry.num}};
            // The name is there for whoever reads the file; on reading, the id alone counts.
            if (const QString name = itemName(catalogue, entry.id); !name.isEmpty())
                written.insert(NameKey, name);
            entries.append(written);
        }
        file.insert(InventoryKey, entries);
    }
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// Needs the size alone, so a caller can ask before loading the bytes. A file of exactly
// LargestFile bytes is accepted.
std::optional<Refusal> refusedBySize(qint64 size)
{
    if (size > LargestFile)
        return Refusal{TooLarge};
    return std::nullopt;
}

// Gives either the complete values or the first refusal, never a part of the file. The checks go
// from the outside in: size, encoding, JSON, head, unknown keys, then one section after another.
std::variant<Values, Refusal> read(const QByteArray& bytes)
{
    if (std::optional<Refusal> refused = refusedBySize(bytes.size()))
        return *refused;
    // The decoded text serves to find bad UTF-8 and to count lines for the JSON error; the parser
    // works on the bytes themselves. hasError has an answer only once the decoding has run.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return Refusal{NotUtf8};
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        // The offset counts bytes; the line and column count characters.
        const auto [line, column] =
            lineAndColumn(text, QString::fromUtf8(bytes.left(parsed.offset)).size());
        return Refusal{NotJson.arg(line).arg(column).arg(parsed.errorString())};
    }
    if (!document.isObject())
        return Refusal{NotAnObject};
    const QJsonObject file = document.object();
    Reader reader;
    readHead(reader, file);
    // Comes after the head so that a file of another version is refused for its version and not
    // for a key this one does not know.
    if (!reader.failed())
        reader.knownKeys(file, QString(),
                         {FormatKey, VersionKey, ReleaseKey, MoneyKey, SandKey, AffectionsKey,
                          CharactersKey, InventoryKey});
    Values values;
    // A missing section is no fault and leaves its value unset. The same two tests guard the
    // sections below, so none is read after a refusal.
    if (!reader.failed() && file.contains(MoneyKey))
        values.money = reader.integer(file.value(MoneyKey), MoneyKey);
    if (!reader.failed() && file.contains(SandKey))
        values.sand = reader.integer(file.value(SandKey), SandKey);
    if (!reader.failed() && file.contains(AffectionsKey))
        readAffections(reader, file.value(AffectionsKey), values);
    if (!reader.failed() && file.contains(CharactersKey)) {
        const std::optional<QJsonArray> characters =
            reader.array(file.value(CharactersKey), CharactersKey);
        for (qsizetype i = 0; characters && i < characters->size() && !reader.failed(); ++i)
            readCharacter(reader, characters->at(i), CharactersKey + QStringLiteral("[%1]").arg(i),
                          values);
    }
    if (!reader.failed() && file.contains(InventoryKey))
        readInventory(reader, file.value(InventoryKey), values);
    // The section readers report through the reader alone, so this test is what keeps half-read
    // values from getting out.
    if (reader.failed())
        return Refusal{*reader.refusal};
    return values;
}

// Works on a copy and replaces what the values have set; everything else, down to single fields of
// a character, stays as in the document passed in.
SaveDocument overlaid(const SaveDocument& document, const Values& values)
{
    SaveDocument other = document;
    if (values.money)
        other.money = *values.money;
    if (values.sand)
        other.sand = *values.sand;
    for (int k = 1; k <= AffectionCount; ++k)
        if (values.favor[std::size_t(k)])
            other.favor[std::size_t(k)] = *values.favor[std::size_t(k)];
    for (const Character& character : values.characters) {
        const auto k = std::size_t(character.k);
        // The count is raised when needed and not lowered. With 2 characters in the save and
        // values for character 4 it becomes 4, and character 3 then counts too, with what the
        // document already holds for it.
        other.charcount = std::max(other.charcount, character.k);
        for (const auto& [field, number] : character.values)
            values::storeValue(other, {values::CharacterValue, character.k, field}, number);
        // A slot is replaced as a whole, gems and open flags together.
        for (const auto& [slot, sockets] : character.sockets)
            other.inlay[k][std::size_t(slot)] = sockets;
    }
    if (values.inventory) {
        // Cleared first, or entries of a longer old bag would remain behind the new ones.
        other.bag = {};
        // Relies on the inventory being no longer than the bag, which readInventory ensures for
        // files and ofDocument by taking its entries from a bag.
        std::copy(values.inventory->begin(), values.inventory->end(), other.bag.begin());
        // Must follow the new length, because ofDocument reads as many entries as bagcount says.
        other.bagcount = int32_t(values.inventory->size());
    }
    return other;
}

} // namespace valuesfile
