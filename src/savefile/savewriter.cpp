// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/savewriter.h"

#include "savefile/backups.h"
#include "savefile/qtpaths.h"
#include "savefile/readback.h"
#include "savefile/saveloader.h"
#include "savefile/savesteps.h"
#include "saveformat/savelayout.h"
#include "state/editablevalues.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <span>
#include <vector>

namespace savewriter {
namespace {

using namespace savelayout;
using fileaccess::Status;
using savesteps::fail;

// A record's id and count are written together as its first bytes.
static_assert(RecordCountFieldOffset == RecordIdOffset + 4 && RecordHeadSize == 8);

// One contiguous run of bytes for one place in the file, held in place: a
// save plans one for every record of the item list. A socket block is the
// longest.
struct Write {
    int64_t offset = 0;
    std::array<uint8_t, SocketBlockSize> held{};
    std::size_t size = 0;

    std::span<const uint8_t> bytes() const { return {held.data(), size}; }
    int64_t end() const { return offset + int64_t(size); }
};

// The writes of one save, in the order they are issued.
class WritePlan {
public:
    explicit WritePlan(std::size_t expected) { m_writes.reserve(expected); }

    void int32s(int64_t offset, std::span<const int32_t> values)
    {
        Write& write = m_writes.emplace_back();
        write.offset = offset;
        write.size = values.size() * 4;
        assert(write.size <= write.held.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            encodeInt32(values[i], write.held.data() + 4 * i);
    }

    void int32(int64_t offset, int32_t value) { int32s(offset, std::span(&value, 1)); }

    void socketBlock(int64_t offset, const inlayrec& sockets)
    {
        Write& write = m_writes.emplace_back();
        write.offset = offset;
        write.size = SocketBlockSize;
        encodeSocketBlock(sockets, write.held.data());
    }

    bool fitsIn(int64_t fileSize) const
    {
        return std::all_of(m_writes.begin(), m_writes.end(), [fileSize](const Write& write) {
            return write.offset >= 0 && write.end() <= fileSize;
        });
    }

    const std::vector<Write>& writes() const { return m_writes; }

    // The image with the writes in it.
    fileaccess::Bytes appliedTo(fileaccess::Bytes image) const
    {
        for (const Write& write : m_writes)
            std::copy(write.bytes().begin(), write.bytes().end(),
                      image.begin() + std::ptrdiff_t(write.offset));
        return image;
    }

private:
    std::vector<Write> m_writes;
};

void planMoney(const SaveDocument& state, WritePlan& plan)
{
    const int64_t marker = int64_t(state.moneypos) - MoneyOffset;
    plan.int32(marker + MoneyOffset, state.money);
    plan.int32(marker + SandOffset, state.sand);
}

// Each editable value of the character at its offset in the block (or in
// the game's second copy), rows joined to the one before in one write.
void planValues(const charrec& character, int32_t editable::CharacterValue::*offset,
                WritePlan& plan)
{
    std::array<int32_t, editable::characterValues.size()> run{};
    std::size_t length = 0;
    int64_t start = 0;
    const auto flush = [&] {
        if (length > 0)
            plan.int32s(start, std::span(run.data(), length));
        length = 0;
    };
    for (const editable::CharacterValue& row : editable::characterValues) {
        if (row.*offset == editable::NoOffset)
            continue;
        if (!row.joinsPrevious)
            flush();
        if (length == 0)
            start = int64_t(character.pos) + row.*offset;
        run[length++] = editable::valueOf(character, row);
    }
    flush();
}

void planCharacter(const SaveDocument& state, int k, WritePlan& plan)
{
    const charrec& character = state.chars[std::size_t(k)];
    planValues(character, &editable::CharacterValue::blockOffset, plan);
    for (int slot = 1; slot <= EquipmentSlots; ++slot)
        plan.socketBlock(socketBlockOffset(character.pos, slot),
                         state.inlay[std::size_t(k)][std::size_t(slot)]);
    planValues(character, &editable::CharacterValue::copyOffset, plan);
}

void planRecordHead(int32_t firstRecord, int n, int32_t id, int32_t count, WritePlan& plan)
{
    plan.int32s(recordOffset(firstRecord, n) + RecordIdOffset, std::array{id, count});
}

// The loader reads on until an empty record, so the record after the written
// ones must be empty, or old records behind them would be read back as entries.
void planListEnd(const SaveDocument& state, WritePlan& plan)
{
    const int64_t end = recordOffset(state.bagpos, state.bagcount + AffectionRecordCount);
    const MemoryStretch file(state.saveimage);
    const auto id = file.int32At(end + RecordIdOffset);
    if (end + RecordHeadSize <= file.fileSize() && id && *id != EmptyRecordId)
        plan.int32(end + RecordIdOffset, EmptyRecordId);
}

// The ordinary entries first, then the four affection records after them,
// wherever the affections stood before; then the new record count.
void planItemList(const SaveDocument& state, WritePlan& plan)
{
    for (int i = 0; i < state.bagcount; ++i) {
        const bagslot& entry = state.bag[std::size_t(i)];
        planRecordHead(state.bagpos, i, entry.id, entry.num, plan);
    }
    for (int j = 1; j <= AffectionRecordCount; ++j)
        planRecordHead(state.bagpos, state.bagcount + j - 1, AffectionFirstId + j - 1,
                       state.favor[std::size_t(j)], plan);
    planListEnd(state, plan);
    const int64_t marker = int64_t(state.bagpos) - FirstRecordOffset;
    plan.int32(marker + RecordCountOffset, state.bagcount + AffectionRecordCount);
}

WritePlan planWrites(const SaveDocument& state)
{
    // Two for the money, a dozen for each character, one for each record and
    // two for the list's end and count.
    WritePlan plan(std::size_t(2 + 12 * std::max(state.charcount, 0) +
                               std::clamp(state.bagcount, 0, BagCapacity) + AffectionRecordCount +
                               2));
    if (state.moneypos > 0)
        planMoney(state, plan);
    for (int k = 1; k <= state.charcount; ++k)
        planCharacter(state, k, plan);
    if (writesItemList(state))
        planItemList(state, plan);
    return plan;
}

// The writes of a save, when they all lie inside the kept image.
std::optional<WritePlan> fittingPlan(const SaveDocument& state)
{
    if (writesItemList(state) && (state.bagcount < 0 || state.bagcount > BagCapacity))
        return std::nullopt;
    WritePlan plan = planWrites(state);
    if (!plan.fitsIn(int64_t(state.saveimage.size())))
        return std::nullopt;
    return plan;
}

// What an open of the image would show otherwise than the document: a save
// that would lose a character or move where the values are read is refused.
QStringList readBackDifferences(const SaveDocument& state, std::span<const uint8_t> image)
{
    return readback::differences(state, saveloader::loadFromMemory(image).document);
}

// A copy made by one memmove into storage that is not zeroed first.
fileaccess::Bytes copyOf(const fileaccess::Bytes& bytes)
{
    fileaccess::Bytes copy(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.begin());
    return copy;
}

// Where no new file can stand in for the save, each field is written through
// the writer's own opening, as the game would, and the file is read back.
bool writeInPlace(fileaccess::WritableFile& save, const WritePlan& plan,
                  std::span<const uint8_t> image, SaveResult& result)
{
    result.inPlace = true;
    Status status;
    for (const Write& write : plan.writes()) {
        status = save.writeAt(write.offset, write.bytes().data(), write.bytes().size());
        if (!status)
            break;
    }
    if (status)
        status = save.flush();
    if (status)
        status = savesteps::holdsTheImageWritten(save, image);
    if (!status) {
        fail(result, SaveStatus::WriteFailed, status);
        savesteps::keepWhatTheFileHolds(save, result);
    }
    return bool(status);
}

// What a save writes, once the checks before any write have passed.
struct CheckedSave {
    WritePlan plan;
    fileaccess::Bytes image;
};

// The held file is the document's image, and the image with the writes in
// it fits and opens again as the document shows; else nothing, with the
// result failed.
std::optional<CheckedSave> checkedSave(savesteps::HeldSave& save, const SaveDocument& state,
                                       SaveResult& result)
{
    fileaccess::Bytes bytes;
    if (!savesteps::holdsTheImage(save, state, bytes, result))
        return std::nullopt;
    std::optional<WritePlan> plan = fittingPlan(state);
    if (!plan) {
        fail(result, SaveStatus::ListDoesNotFit);
        return std::nullopt;
    }
    fileaccess::Bytes image = plan->appliedTo(std::move(bytes));
    if (QStringList differences = readBackDifferences(state, image); !differences.isEmpty()) {
        fail(result, SaveStatus::NotReadBack);
        result.differences = std::move(differences);
        return std::nullopt;
    }
    return CheckedSave{std::move(*plan), std::move(image)};
}

// Everything between opening and closing the save.
void writeHeld(fileaccess::FileSystem& files, savesteps::HeldSave& save, const QString& savename,
               const SaveDocument& state, bool backup, SaveResult& result)
{
    std::optional<CheckedSave> checked = checkedSave(save, state, result);
    if (!checked)
        return;
    if (backup) {
        if (const Status made =
                savesteps::makeBackup(files, state.saveimage, savename, save, result);
            !made) {
            fail(result, SaveStatus::BackupFailed, made);
            return;
        }
    }
    const auto inPlace = [&checked](fileaccess::WritableFile& file, SaveResult& written) {
        return writeInPlace(file, checked->plan, checked->image, written);
    };
    if (savesteps::putInPlace(files, save, state.saveimage, checked->image, inPlace, result))
        result.image = std::move(checked->image);
}

} // namespace

bool writesItemList(const SaveDocument& state)
{
    return state.bagpos > 0 && !state.bagoverflow;
}

BackupName nextBackupName(fileaccess::FileSystem& files, const QString& savename)
{
    int n = 1;
    Status status = savesteps::firstFreeBackup(files, savename, n);
    return {backups::backupNameFor(savename, n), std::move(status)};
}

std::optional<fileaccess::Bytes> savedImage(const SaveDocument& state)
{
    const std::optional<WritePlan> plan = fittingPlan(state);
    if (!plan)
        return std::nullopt;
    fileaccess::Bytes image = plan->appliedTo(copyOf(state.saveimage));
    if (!readBackDifferences(state, image).isEmpty())
        return std::nullopt;
    return image;
}

void keepWhatWasWritten(SaveDocument& document, SaveResult& result)
{
    if (!result.image.empty()) {
        document.saveimage = std::move(result.image);
        document.saveimageUnknown = false;
    } else if (result.imageUnknown) {
        document.saveimageUnknown = true;
    }
}

SaveResult checkSave(fileaccess::FileSystem& files, const SaveDocument& state,
                     const QString& savename)
{
    SaveResult result;
    savesteps::HeldSave save;
    if (!savesteps::holdAlone(files, savename, save, result))
        return result;
    checkedSave(save, state, result);
    savesteps::letGo(save, result);
    return result;
}

SaveResult writeSave(fileaccess::FileSystem& files, const SaveDocument& state,
                     const QString& savename, bool backup)
{
    SaveResult result;
    savesteps::HeldSave save;
    if (!savesteps::holdAlone(files, savename, save, result))
        return result;
    writeHeld(files, save, savename, state, backup, result);
    savesteps::letGo(save, result);
    return result;
}

} // namespace savewriter
