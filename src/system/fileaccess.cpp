// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/fileaccess.h"

#include "system/fileaccess_native.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

namespace fileaccess {
namespace {

constexpr const char* ChangedReason = "another file has taken the place of the save";
constexpr const char* PastEndReason = "read past the end of the file";
constexpr const char* NegativeOffsetReason = "negative file offset";
// ".tmp" and ten hexadecimal digits.
constexpr std::size_t TemporarySuffixSize = 14;

// Whether the unit at this place of a name continues a character begun before
// it: a UTF-8 continuation byte, or the low half of a UTF-16 surrogate pair.
bool continuesCharacter(Path::value_type unit)
{
    if constexpr (sizeof(Path::value_type) == 1)
        return (uint32_t(uint8_t(unit)) & 0xC0u) == 0x80u;
    else
        return (uint32_t(unit) & 0xFC00u) == 0xDC00u;
}

} // namespace

namespace native {

Status pastEnd()
{
    return Status::failure(PastEndReason, Error::PastEnd);
}

Status negativeOffset()
{
    return Status::failure(NegativeOffsetReason, Error::InvalidArgument);
}

Status changed()
{
    return Status::failure(ChangedReason, Error::Changed);
}

// Whether the name still leads to the file held: a program that renamed its
// own file over it would lose that file to a rename now. Where no swap can be
// had, this is checked right before the rename, and a program that renames
// over the save in between still loses its file.
Status stillHeld(const Path& name, const FileIdentity& held)
{
    FileIdentity current;
    if (Status looked = identityAt(name, current); !looked)
        return looked;
    return current == held ? Status::success() : changed();
}

// A name beside `beside` that no save and no backup is ever given: the
// file's own name followed by ".tmp" and a random number. Where the whole
// would pass the limit on a name, the own name is cut short, between two
// characters, so that every file whose own name fits can have one.
Path temporaryName(const Path& beside)
{
    static std::atomic<unsigned> counter{0};
    static std::mt19937_64 random{
        std::random_device{}() ^
        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())};
    char suffix[TemporarySuffixSize + 1];
    const int length = std::snprintf(suffix, sizeof suffix, ".tmp%08x%02x",
                                     unsigned(random() & 0xFFFFFFFFu), counter++ & 0xFFu);
    Path::string_type name = beside.filename().native();
    const std::size_t room = NameLimit - std::size_t(length);
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && continuesCharacter(name[cut]))
            --cut;
        name.resize(cut);
    }
    name.append(suffix, suffix + length);
    // In the form of `beside`, with its own separators.
    Path temporary = beside;
    return temporary.replace_filename(name);
}

Path temporaryBase(const Path& temporary)
{
    Path::string_type name = temporary.filename().native();
    name.resize(name.size() - std::min(name.size(), TemporarySuffixSize));
    Path base = temporary;
    return base.replace_filename(name);
}

} // namespace native

namespace {

class NativeFileSystem final : public FileSystem {
public:
    std::unique_ptr<ReadableFile> openShared(const Path& path, Status& status) override
    {
        return native::openShared(path, status);
    }

    std::unique_ptr<WritableFile> openExclusive(const Path& path, Status& status) override
    {
        return native::openExclusive(path, status);
    }

    NameLookup lookUp(const Path& path) override { return native::lookUp(path); }

    Path replaceTarget(const Path& path, Status& status) override
    {
        return native::replaceTarget(path, status);
    }

    std::unique_ptr<NewFile> createBeside(const Path& beside, const FileInfo& like,
                                          Status& status) override
    {
        return native::createBeside(beside, like, status);
    }

    std::unique_ptr<NewFile> createReplacement(const Path& target, const FileInfo& like,
                                               Status& status) override
    {
        return native::createReplacement(target, like, status);
    }

    Renamed replace(const Path& from, const Path& to, const FileIdentity& held) override
    {
        return native::replace(from, to, held);
    }

    Renamed publish(const Path& from, const Path& to) override { return native::publish(from, to); }

    Status remove(const Path& path) override { return native::remove(path); }

    Status listFolder(const Path& folder, std::vector<Path>& names) override
    {
        return native::listFolder(folder, names);
    }
};

} // namespace

FileSystem& nativeFileSystem()
{
    static NativeFileSystem files;
    return files;
}

namespace {

// UTF-8's lead bytes, and the range its continuation bytes keep to.
constexpr uint8_t ContinuationMark = 0x80;
constexpr uint8_t ContinuationMask = 0xC0;
constexpr uint8_t ContinuationLowest = 0x80;
constexpr uint8_t ContinuationHighest = 0xBF;
constexpr char32_t ReplacementCharacter = 0xFFFD;
// UTF-16's surrogates.
constexpr char32_t FirstSupplementary = 0x10000;
constexpr char16_t HighSurrogates = 0xD800;
constexpr char16_t LowSurrogates = 0xDC00;
constexpr char16_t SurrogateMask = 0xFC00;
constexpr int SurrogateBits = 10;

// How one UTF-8 character begins: its length, the bits its lead byte holds,
// and the range its second byte must keep to, which leaves out the overlong
// forms, the surrogates and what lies past U+10FFFF.
struct Lead {
    std::size_t length = 0;
    char32_t bits = 0;
    uint8_t secondLowest = ContinuationLowest;
    uint8_t secondHighest = ContinuationHighest;
};

Lead leadOf(uint8_t byte)
{
    if (byte < 0x80)
        return {1, byte};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, char32_t(byte & 0x1Fu)};
    if (byte >= 0xE0 && byte <= 0xEF)
        return {3, char32_t(byte & 0x0Fu), uint8_t(byte == 0xE0 ? 0xA0 : 0x80),
                uint8_t(byte == 0xED ? 0x9F : 0xBF)};
    if (byte >= 0xF0 && byte <= 0xF4)
        return {4, char32_t(byte & 0x07u), uint8_t(byte == 0xF0 ? 0x90 : 0x80),
                uint8_t(byte == 0xF4 ? 0x8F : 0xBF)};
    return {};
}

// The character at the start of the bytes, and how many bytes it takes: 0
// where they begin no whole UTF-8 character.
std::size_t decodeOne(std::string_view bytes, char32_t& character)
{
    const Lead lead = leadOf(uint8_t(bytes[0]));
    if (lead.length == 0 || bytes.size() < lead.length)
        return 0;
    character = lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
        const auto byte = uint8_t(bytes[k]);
        const uint8_t lowest = k == 1 ? lead.secondLowest : ContinuationLowest;
        const uint8_t highest = k == 1 ? lead.secondHighest : ContinuationHighest;
        if (byte < lowest || byte > highest)
            return 0;
        character = (character << 6) | char32_t(byte & ~ContinuationMask);
    }
    return lead.length;
}

void appendUtf16(std::u16string& text, char32_t character)
{
    if (character < FirstSupplementary) {
        text.push_back(char16_t(character));
        return;
    }
    const char32_t above = character - FirstSupplementary;
    text.push_back(char16_t(HighSurrogates + (above >> SurrogateBits)));
    text.push_back(char16_t(LowSurrogates + (above & ((1u << SurrogateBits) - 1))));
}

void appendUtf8(std::string& bytes, char32_t character)
{
    if (character < 0x80) {
        bytes.push_back(char(character));
    } else if (character < 0x800) {
        bytes.push_back(char(0xC0 | (character >> 6)));
        bytes.push_back(char(ContinuationMark | (character & 0x3F)));
    } else if (character < FirstSupplementary) {
        bytes.push_back(char(0xE0 | (character >> 12)));
        bytes.push_back(char(ContinuationMark | ((character >> 6) & 0x3F)));
        bytes.push_back(char(ContinuationMark | (character & 0x3F)));
    } else {
        bytes.push_back(char(0xF0 | (character >> 18)));
        bytes.push_back(char(ContinuationMark | ((character >> 12) & 0x3F)));
        bytes.push_back(char(ContinuationMark | ((character >> 6) & 0x3F)));
        bytes.push_back(char(ContinuationMark | (character & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit)
{
    return (unit & SurrogateMask) == HighSurrogates;
}

bool isLowSurrogate(char16_t unit)
{
    return (unit & SurrogateMask) == LowSurrogates;
}

} // namespace

std::u16string textOfBytes(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t character = 0;
        std::size_t taken = decodeOne(bytes, character);
        if (taken == 0) {
            // Only a byte of 0x80 or more begins no character.
            text.push_back(char16_t(EscapedByteBase + uint8_t(bytes[0])));
            taken = 1;
        } else {
            appendUtf16(text, character);
        }
        bytes.remove_prefix(taken);
    }
    return text;
}

std::string bytesOfText(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t unit = text[k];
        if (isHighSurrogate(unit) && k + 1 < text.size() && isLowSurrogate(text[k + 1])) {
            appendUtf8(bytes, FirstSupplementary +
                                  (char32_t(unit - HighSurrogates) << SurrogateBits) +
                                  char32_t(text[k + 1] - LowSurrogates));
            ++k;
        } else if (isEscapedByte(unit)) {
            bytes.push_back(char(unit - EscapedByteBase));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Half a character, which no name read from the system holds.
            appendUtf8(bytes, ReplacementCharacter);
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace fileaccess
