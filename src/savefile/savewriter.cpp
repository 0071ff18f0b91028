#include "savewriter.h"

#include "qtpaths.h"
#include "savelayout.h"

#include <algorithm>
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

// One contiguous run of bytes for one place in the file.
struct Write {
    int64_t offset = 0;
    std::vector<uint8_t> bytes;

    int64_t end() const { return offset + int64_t(bytes.size()); }
};

// The writes of one save, in the order they are issued.
class WritePlan {
public:
    void int32s(int64_t offset, std::span<const int32_t> values)
    {
        Write& write =
            m_writes.emplace_back(Write{offset, std::vector<uint8_t>(values.size() * 4)});
        for (std::size_t i = 0; i < values.size(); ++i)
            encodeInt32(values[i], write.bytes.data() + 4 * i);
    }

    void int32(int64_t offset, int32_t value) { int32s(offset, std::span(&value, 1)); }

    void socketBlock(int64_t offset, const inlayrec& sockets)
    {
        Write& write = m_writes.emplace_back(Write{offset, std::vector<uint8_t>(SocketBlockSize)});
        encodeSocketBlock(sockets, write.bytes.data());
    }

    bool fitsIn(int64_t fileSize) const
    {
        return std::all_of(m_writes.begin(), m_writes.end(), [fileSize](const Write& write) {
            return write.offset >= 0 && write.end() <= fileSize;
        });
    }

    const std::vector<Write>& writes() const { return m_writes; }

    std::vector<uint8_t> appliedTo(std::vector<uint8_t> image) const
    {
        for (const Write& write : m_writes)
            std::copy(write.bytes.begin(), write.bytes.end(),
                      image.begin() + std::ptrdiff_t(write.offset));
        return image;
    }

private:
    std::vector<Write> m_writes;
};

void planMoney(const EditorState& state, WritePlan& plan)
{
    const int64_t marker = int64_t(state.moneypos) - MoneyOffset;
    plan.int32(marker + MoneyOffset, state.money);
    plan.int32(marker + SandOffset, state.sand);
}

void planCharacter(const EditorState& state, int k, WritePlan& plan)
{
    const charrec& character = state.chars[std::size_t(k)];
    const int64_t block = character.pos;
    const auto attributes = std::span(character.attr).subspan(1, AttributeCount);
    plan.int32(block + HpOffset, character.hp);
    plan.int32(block + MpOffset, character.mp);
    plan.int32s(block + AttrOffset, attributes);
    plan.int32(block + PointsOffset, character.points);
    for (int slot = 1; slot <= EquipmentSlots; ++slot)
        plan.socketBlock(socketBlockOffset(character.pos, slot),
                         state.inlay[std::size_t(k)][std::size_t(slot)]);
    // The game keeps a second copy of HP, MP and the attributes further on.
    plan.int32(block + HpCopyOffset, character.hp);
    plan.int32(block + MpCopyOffset, character.mp);
    plan.int32s(block + AttrCopyOffset, attributes);
}

void planRecordHead(int32_t firstRecord, int n, int32_t id, int32_t count, WritePlan& plan)
{
    plan.int32s(recordOffset(firstRecord, n) + RecordIdOffset, std::array{id, count});
}

// The loader reads on until an empty record, so the record after the written
// ones must be empty, or old records behind them would be read back as entries.
void planListEnd(const EditorState& state, WritePlan& plan)
{
    const int64_t end = recordOffset(state.bagpos, state.bagcount + AffectionRecordCount);
    const MemoryStretch file(state.saveimage);
    const auto id = file.int32At(end + RecordIdOffset);
    if (end + RecordHeadSize <= file.fileSize() && id && *id != EmptyRecordId)
        plan.int32(end + RecordIdOffset, EmptyRecordId);
}

// The ordinary entries first, then the four affection records after them,
// wherever the affections stood before; then the new record count.
void planItemList(const EditorState& state, WritePlan& plan)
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

WritePlan planWrites(const EditorState& state)
{
    WritePlan plan;
    if (state.moneypos > 0)
        planMoney(state, plan);
    for (int k = 1; k <= state.charcount; ++k)
        planCharacter(state, k, plan);
    if (writesItemList(state))
        planItemList(state, plan);
    return plan;
}

// The writes of a save, when they all lie inside the kept image.
std::optional<WritePlan> fittingPlan(const EditorState& state)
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

// The whole file as the writer's own opening sees it, when it is exactly the
// kept image; the size is compared first, so a changed size costs no read.
Status checkUnchanged(fileaccess::WritableFile& file, const EditorState& state, bool& unchanged)
{
    unchanged = false;
    const int64_t size = file.size();
    if (size != int64_t(state.saveimage.size()))
        return Status::success();
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (Status read = file.readAt(0, bytes.data(), bytes.size()); !read)
        return read;
    unchanged = bytes == state.saveimage;
    return Status::success();
}

// Writes a complete image into a new file and closes it; the file is removed
// again when that fails.
Status writeNewFile(fileaccess::FileSystem& files, fileaccess::NewFile& file,
                    std::span<const uint8_t> image)
{
    Status status = file.writeAt(0, image.data(), image.size());
    if (status)
        status = file.flush();
    if (Status closed = file.close(); status && !closed)
        status = closed;
    if (!status)
        files.remove(file.path());
    return status;
}

// The backup holds the checked image, under a temporary name until it is
// complete; then it takes the first free number. A name taken in any form is
// passed over, and nothing is ever replaced.
Status makeBackup(fileaccess::FileSystem& files, const EditorState& state, QString& backupName)
{
    const fileaccess::Path save = fileaccess::toPath(state.savename);
    Status status;
    const auto file = files.createBeside(save, status);
    if (!file) {
        backupName = nextBackupName(files, state.savename);
        return status;
    }
    if (status = writeNewFile(files, *file, state.saveimage); !status) {
        backupName = nextBackupName(files, state.savename);
        return status;
    }
    for (int n = 1;; ++n) {
        backupName = backupNameFor(state.savename, n);
        const fileaccess::Path name = fileaccess::toPath(backupName);
        if (files.nameTaken(name))
            continue;
        status = files.publish(file->path(), name);
        if (status || status.error != fileaccess::Error::NameTaken)
            break;
    }
    if (!status)
        files.remove(file->path());
    return status;
}

// Where no new file can stand in for the save, each field is written through
// the writer's own opening, as the game would.
bool writeInPlace(fileaccess::WritableFile& save, const WritePlan& plan, SaveResult& result)
{
    result.inPlace = true;
    for (const Write& write : plan.writes()) {
        if (const Status written =
                save.writeAt(write.offset, write.bytes.data(), write.bytes.size());
            !written) {
            fail(result, SaveStatus::WriteFailed, written);
            return false;
        }
    }
    if (const Status flushed = save.flush(); !flushed) {
        fail(result, SaveStatus::WriteFailed, flushed);
        return false;
    }
    return true;
}

// The edited image goes into a new file beside the save (beside the target
// when the save is a symlink), which is then renamed over it: killed at any
// moment, the save is wholly the old file or wholly the new one.
bool putInPlace(fileaccess::FileSystem& files, fileaccess::WritableFile& save,
                const EditorState& state, const WritePlan& plan, std::span<const uint8_t> image,
                SaveResult& result)
{
    const fileaccess::Path target = files.replaceTarget(fileaccess::toPath(state.savename));
    if (target.empty())
        return writeInPlace(save, plan, result);
    Status status;
    const auto file = files.createReplacement(target, status);
    if (!file) {
        if (status.error == fileaccess::Error::CannotReplace)
            return writeInPlace(save, plan, result);
        fail(result, SaveStatus::NotWritten, status);
        return false;
    }
    if (status = writeNewFile(files, *file, image); !status) {
        fail(result, SaveStatus::NotWritten, status);
        return false;
    }
    status = files.replace(file->path(), target);
    if (!status && status.error == fileaccess::Error::InUse) {
        // Some systems rename over no open file, not even over the writer's
        // own: it lets go of the save for the rename.
        save.close();
        status = files.replace(file->path(), target);
    }
    if (!status) {
        // Still under its temporary name: the rename itself failed.
        const bool renamed = !files.nameTaken(file->path());
        if (!renamed)
            files.remove(file->path());
        fail(result, renamed ? SaveStatus::WriteFailed : SaveStatus::NotWritten, status);
        return false;
    }
    return true;
}

// Everything between opening and closing the save.
void writeOpened(fileaccess::FileSystem& files, fileaccess::WritableFile& save, EditorState& state,
                 bool backup, SaveResult& result)
{
    bool unchanged = false;
    if (const Status read = checkUnchanged(save, state, unchanged); !read) {
        fail(result, SaveStatus::OpenFailed, read);
        return;
    }
    if (!unchanged) {
        fail(result, SaveStatus::FileChanged);
        return;
    }
    const std::optional<WritePlan> plan = fittingPlan(state);
    if (!plan) {
        fail(result, SaveStatus::ListDoesNotFit);
        return;
    }
    if (backup) {
        if (const Status made = makeBackup(files, state, result.backupName); !made) {
            fail(result, SaveStatus::BackupFailed, made);
            return;
        }
    }
    std::vector<uint8_t> image = plan->appliedTo(state.saveimage);
    if (putInPlace(files, save, state, *plan, image, result))
        state.saveimage = std::move(image);
}

} // namespace

bool writesItemList(const EditorState& state)
{
    return state.bagpos > 0 && !state.bagoverflow;
}

QString backupNameFor(const QString& savename, int n)
{
    return savename + BackupSuffix + QString::number(n);
}

QString nextBackupName(fileaccess::FileSystem& files, const QString& savename)
{
    for (int n = 1;; ++n) {
        QString name = backupNameFor(savename, n);
        if (!files.nameTaken(fileaccess::toPath(name)))
            return name;
    }
}

std::optional<std::vector<uint8_t>> savedImage(const EditorState& state)
{
    const std::optional<WritePlan> plan = fittingPlan(state);
    if (!plan)
        return std::nullopt;
    return plan->appliedTo(state.saveimage);
}

SaveResult writeSave(fileaccess::FileSystem& files, EditorState& state, bool backup)
{
    SaveResult result;
    Status opened;
    const auto save = files.openExclusive(fileaccess::toPath(state.savename), opened);
    if (!save)
        return fail(result, SaveStatus::OpenFailed, opened);
    writeOpened(files, *save, state, backup, result);
    // Closed whatever happened, so that the file is not left locked; a failed
    // close after a good write can still mean lost data.
    if (const Status closed = save->close(); !closed && result.status == SaveStatus::Saved)
        fail(result, SaveStatus::WriteFailed, closed);
    return result;
}

} // namespace savewriter
