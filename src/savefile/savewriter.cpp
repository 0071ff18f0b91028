// SPDX-License-Identifier: GPL-3.0-or-later
#include "savewriter.h"

#include "editablevalues.h"
#include "qtpaths.h"
#include "readback.h"
#include "savelayout.h"
#include "saveloader.h"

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

constexpr QLatin1StringView BackupSuffix(".ba");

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
void planValues(const charrec& character, int32_t editable::CharacterValue::* offset,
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

SaveResult& fail(SaveResult& result, SaveStatus status, const Status& why = {})
{
    result.status = status;
    result.reason = fileaccess::reasonText(why);
    return result;
}

// What an open of the image would show otherwise than the document: a save
// that would lose a character or move where the values are read is refused.
QStringList readBackDifferences(const SaveDocument& state, std::span<const uint8_t> image)
{
    return readback::differences(state, saveloader::loadFromMemory(image).document);
}

// A file the save made that stays on the disk is named in its report, so
// that it is not taken for anything else.
void noteLeftover(const fileaccess::Path& path, const Status& removed, SaveResult& result)
{
    if (!removed && result.leftover.isEmpty()) {
        result.leftover = fileaccess::fromPath(path);
        result.leftoverReason = fileaccess::reasonText(removed);
    }
}

// What a rename that happened leaves to tell.
void noteRenamed(const fileaccess::Renamed& renamed, SaveResult& result)
{
    if (!renamed.synced && result.unconfirmed.isEmpty())
        result.unconfirmed = fileaccess::reasonText(renamed.synced);
    if (!renamed.leftover.empty())
        noteLeftover(renamed.leftover, renamed.removal, result);
}

// Removes a temporary file the save no longer needs. Its close is of no
// account: whatever it held is thrown away.
void discard(fileaccess::FileSystem& files, fileaccess::NewFile& file, SaveResult& result)
{
    file.close();
    noteLeftover(file.path(), files.remove(file.path()), result);
}

// A copy made by one memmove into storage that is not zeroed first.
fileaccess::Bytes copyOf(const fileaccess::Bytes& bytes)
{
    fileaccess::Bytes copy(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.begin());
    return copy;
}

// The whole file as the writer's own opening sees it, when it is exactly the
// kept image; the size is compared first, so a changed size costs no read.
// The bytes read are kept in `read`: equal to the kept image, they are the
// copy of it that the save edits, so that it is not copied a second time.
Status checkUnchanged(fileaccess::WritableFile& file, int64_t size, const SaveDocument& state,
                      bool& unchanged, fileaccess::Bytes& read)
{
    unchanged = false;
    if (size != int64_t(state.saveimage.size()))
        return Status::success();
    read.resize(static_cast<std::size_t>(size));
    if (Status status = file.readAt(0, read.data(), read.size()); !status)
        return status;
    unchanged = read == state.saveimage;
    return Status::success();
}

// Writes a complete image into a new file and closes it.
Status writeNewFile(fileaccess::NewFile& file, std::span<const uint8_t> image)
{
    Status status = file.writeAt(0, image.data(), image.size());
    if (status)
        status = file.flush();
    if (Status closed = file.close(); status && !closed)
        status = closed;
    return status;
}

// From n on, the first number whose backup name nothing has taken. Only a
// name that exists is passed over, so the search ends: at a free name, or at
// the first one the system cannot look up (at the latest when the names grow
// too long).
Status firstFreeBackup(fileaccess::FileSystem& files, const QString& savename, int& n)
{
    for (;; ++n) {
        const fileaccess::NameLookup name =
            files.lookUp(fileaccess::toPath(backupNameFor(savename, n)));
        if (!name.status || !name.taken)
            return name.status;
    }
}

// The backup holds the checked image, with the save's mode, under a temporary
// name until it is complete; then it takes the first free number. A name
// taken in any form is passed over, and nothing is ever replaced. Its name is
// looked up first, so that a backup that cannot have one writes nothing.
Status makeBackup(fileaccess::FileSystem& files, const SaveDocument& state, const QString& savename,
                  const fileaccess::Path& path, const fileaccess::FileInfo& like,
                  SaveResult& result)
{
    int n = 1;
    Status status = firstFreeBackup(files, savename, n);
    result.backupName = backupNameFor(savename, n);
    if (!status)
        return status;
    const auto file = files.createBeside(path, like, status);
    if (file && status)
        status = writeNewFile(*file, state.saveimage);
    while (status) {
        const fileaccess::Renamed renamed =
            files.publish(file->path(), fileaccess::toPath(result.backupName));
        // A copy that failed and could not be removed is named as well.
        noteRenamed(renamed, result);
        if (renamed.status)
            return renamed.status;
        status = renamed.status;
        if (status.error != fileaccess::Error::NameTaken)
            break;
        // Taken since the look: the search goes on from there. A name that the
        // look finds free and the system still refuses ends it.
        const int refused = n;
        const Status looked = firstFreeBackup(files, savename, n);
        result.backupName = backupNameFor(savename, n);
        if (!looked || n == refused) {
            status = looked ? status : looked;
            break;
        }
    }
    if (file)
        discard(files, *file, result);
    return status;
}

// After writes in place that failed, what the file holds is read back
// through the writer's own opening: the next save checks against that, and
// so writes what is missing, instead of taking it for another program's
// change. A file that cannot be read back is unknown.
void keepWhatTheFileHolds(fileaccess::WritableFile& save, SaveResult& result)
{
    const int64_t size = save.size();
    fileaccess::Bytes held(std::size_t(std::max<int64_t>(size, 0)));
    if (size >= 0 && save.readAt(0, held.data(), held.size()))
        result.image = std::move(held);
    else
        result.imageUnknown = true;
}

// Where no new file can stand in for the save, each field is written through
// the writer's own opening, as the game would.
bool writeInPlace(fileaccess::WritableFile& save, const WritePlan& plan, SaveResult& result)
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
    if (!status) {
        fail(result, SaveStatus::WriteFailed, status);
        keepWhatTheFileHolds(save, result);
    }
    return bool(status);
}

// The edited image goes into a new file beside the save's target, which then
// takes the target's place only while that is still the file opened and
// checked: killed at any moment, the save is wholly the old file or wholly
// the new one, and a file another program put there is never lost.
bool putInPlace(fileaccess::FileSystem& files, fileaccess::WritableFile& save,
                const fileaccess::Path& target, const fileaccess::FileInfo& opened,
                const WritePlan& plan, std::span<const uint8_t> image, SaveResult& result)
{
    if (target.empty())
        return writeInPlace(save, plan, result);
    Status status;
    const auto file = files.createReplacement(target, opened, status);
    if (!status) {
        if (file)
            discard(files, *file, result);
        if (status.error == fileaccess::Error::CannotReplace)
            return writeInPlace(save, plan, result);
        fail(result, SaveStatus::NotWritten, status);
        return false;
    }
    if (status = writeNewFile(*file, image); !status) {
        discard(files, *file, result);
        fail(result, SaveStatus::NotWritten, status);
        return false;
    }
    fileaccess::Renamed renamed = files.replace(file->path(), target, opened.identity);
    if (!renamed.status && renamed.status.error == fileaccess::Error::InUse) {
        // Some systems rename over no open file, not even over the writer's
        // own: it lets go of the save for the rename.
        if (const Status closed = save.close(); !closed) {
            discard(files, *file, result);
            fail(result, SaveStatus::NotWritten, closed);
            return false;
        }
        renamed = files.replace(file->path(), target, opened.identity);
    }
    if (renamed.stranded) {
        // The new file stands in the save's place after all, and the file
        // that came out under the temporary name: nothing is removed. The
        // image under the name is the one the next save checks.
        fail(result, SaveStatus::Stranded, renamed.status);
        result.stranded = fileaccess::fromPath(file->path());
        result.strandedIsOther = renamed.strandedIsOther;
        result.image.assign(image.begin(), image.end());
        return false;
    }
    if (!renamed.status) {
        discard(files, *file, result);
        if (renamed.status.error == fileaccess::Error::Changed)
            fail(result, SaveStatus::FileChanged);
        else
            fail(result, SaveStatus::NotWritten, renamed.status);
        return false;
    }
    noteRenamed(renamed, result);
    return true;
}

// Everything between opening and closing the save.
void writeOpened(fileaccess::FileSystem& files, fileaccess::WritableFile& save,
                 const QString& savename, const fileaccess::Path& path,
                 const fileaccess::Path& target, const SaveDocument& state, bool backup,
                 SaveResult& result)
{
    fileaccess::FileInfo opened;
    if (const Status described = save.info(opened); !described) {
        fail(result, SaveStatus::OpenFailed, described);
        return;
    }
    bool unchanged = false;
    fileaccess::Bytes bytes;
    if (const Status read = checkUnchanged(save, opened.size, state, unchanged, bytes); !read) {
        fail(result, SaveStatus::OpenFailed, read);
        return;
    }
    if (!unchanged) {
        fail(result,
             state.saveimageUnknown ? SaveStatus::EarlierSaveFailed : SaveStatus::FileChanged);
        return;
    }
    const std::optional<WritePlan> plan = fittingPlan(state);
    if (!plan) {
        fail(result, SaveStatus::ListDoesNotFit);
        return;
    }
    fileaccess::Bytes image = plan->appliedTo(std::move(bytes));
    if (QStringList differences = readBackDifferences(state, image); !differences.isEmpty()) {
        fail(result, SaveStatus::NotReadBack);
        result.differences = std::move(differences);
        return;
    }
    if (backup) {
        if (const Status made = makeBackup(files, state, savename, path, opened, result); !made) {
            fail(result, SaveStatus::BackupFailed, made);
            return;
        }
    }
    if (putInPlace(files, save, target, opened, *plan, image, result))
        result.image = std::move(image);
}

} // namespace

bool writesItemList(const SaveDocument& state)
{
    return state.bagpos > 0 && !state.bagoverflow;
}

QString backupNameFor(const QString& savename, int n)
{
    return savename + BackupSuffix + QString::number(n);
}

BackupName nextBackupName(fileaccess::FileSystem& files, const QString& savename)
{
    int n = 1;
    Status status = firstFreeBackup(files, savename, n);
    return {backupNameFor(savename, n), std::move(status)};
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

SaveResult writeSave(fileaccess::FileSystem& files, const SaveDocument& state,
                     const QString& savename, bool backup)
{
    SaveResult result;
    const fileaccess::Path path = fileaccess::toPath(savename);
    // A symlink is resolved once, before the open, so that the lock, the check
    // and the replace all concern one file.
    Status resolved;
    const fileaccess::Path target = files.replaceTarget(path, resolved);
    if (!resolved && resolved.error != fileaccess::Error::CannotReplace)
        return fail(result, SaveStatus::OpenFailed, resolved);
    Status opened;
    const auto save = files.openExclusive(target.empty() ? path : target, opened);
    if (!save)
        return fail(result, SaveStatus::OpenFailed, opened);
    writeOpened(files, *save, savename, path, target, state, backup, result);
    // Closed whatever happened, so that the file is not left locked. After
    // writes in place a failed close can still mean lost data; after a
    // replace the handle is the old file's, which no longer matters.
    if (const Status closed = save->close();
        !closed && result.status == SaveStatus::Saved && result.inPlace)
        fail(result, SaveStatus::WriteFailed, closed);
    return result;
}

} // namespace savewriter
