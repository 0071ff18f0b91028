#include "savewriter.h"

#include "filebytes.h"
#include "qtpaths.h"
#include "savelayout.h"

#include <algorithm>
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

private:
    std::vector<Write> m_writes;
};

bool charactersStillThere(const ByteSource& file, const EditorState& state)
{
    if (state.charcount <= 0)
        return true;
    const auto first = scanForFirstCharacter(file);
    if (!first)
        return false;
    // The walk starts at the scan's B1, so comparing the blocks compares B1 too.
    const std::vector<charrec> blocks = characterBlocks(file, *first);
    if (int(blocks.size()) != state.charcount)
        return false;
    for (int k = 1; k <= state.charcount; ++k) {
        if (blocks[std::size_t(k - 1)].pos != state.chars[std::size_t(k)].pos)
            return false;
    }
    return true;
}

bool markerStillThere(const ByteSource& file, const EditorState& state)
{
    if (state.moneypos <= 0)
        return true;
    const int64_t marker = int64_t(state.moneypos) - MoneyOffset;
    std::array<uint8_t, Marker.size()> bytes{};
    // The loader takes the marker only when its money fields are in the file.
    return file.read(marker, bytes.data(), bytes.size()) && bytes == Marker &&
           readMoney(file, int32_t(marker)).has_value();
}

bool stillAsLoaded(const ByteSource& file, const EditorState& state)
{
    return file.fileSize() <= LargestSaveSize && passesHeaderTest(file) &&
           charactersStillThere(file, state) && markerStillThere(file, state);
}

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

SaveResult& fail(SaveResult& result, SaveStatus status, const Status& why = {})
{
    result.status = status;
    result.reason = fileaccess::reasonText(why);
    return result;
}

// Everything between opening and closing the save.
void writeOpened(fileaccess::WritableFile& file, const EditorState& state, SaveResult& result)
{
    // The checks read the very file about to be written.
    const FileBytes source(file);
    const bool unchanged = stillAsLoaded(source, state);
    if (source.failed()) {
        fail(result, SaveStatus::OpenFailed, source.failure());
        return;
    }
    if (!unchanged) {
        fail(result, SaveStatus::FileChanged);
        return;
    }
    if (writesItemList(state) && (state.bagcount < 0 || state.bagcount > BagCapacity)) {
        fail(result, SaveStatus::ListDoesNotFit);
        return;
    }
    const WritePlan plan = planWrites(state);
    if (!plan.fitsIn(source.fileSize())) {
        fail(result, SaveStatus::ListDoesNotFit);
        return;
    }
    for (const Write& write : plan.writes()) {
        if (const Status written =
                file.writeAt(write.offset, write.bytes.data(), write.bytes.size());
            !written) {
            fail(result, SaveStatus::WriteFailed, written);
            return;
        }
    }
    if (const Status flushed = file.flush(); !flushed)
        fail(result, SaveStatus::WriteFailed, flushed);
}

} // namespace

bool writesItemList(const EditorState& state)
{
    return state.bagpos > 0 && !state.bagoverflow;
}

QString nextBackupName(fileaccess::FileSystem& files, const QString& savename)
{
    for (int n = 1;; ++n) {
        QString name = savename + BackupSuffix + QString::number(n);
        if (!files.exists(fileaccess::toPath(name)))
            return name;
    }
}

SaveResult writeSave(fileaccess::FileSystem& files, const EditorState& state, bool backup)
{
    SaveResult result;
    const fileaccess::Path path = fileaccess::toPath(state.savename);
    if (backup) {
        result.backupName = nextBackupName(files, state.savename);
        if (const Status copied = files.copy(path, fileaccess::toPath(result.backupName)); !copied)
            return fail(result, SaveStatus::BackupFailed, copied);
    }
    Status opened;
    const auto file = files.openExclusive(path, opened);
    if (!file)
        return fail(result, SaveStatus::OpenFailed, opened);
    writeOpened(*file, state, result);
    // Closed whatever happened, so that the file is not left locked; a failed
    // close after a good write can still mean lost data.
    if (const Status closed = file->close(); !closed && result.status == SaveStatus::Saved)
        fail(result, SaveStatus::WriteFailed, closed);
    return result;
}

} // namespace savewriter
