// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/filecommon.h"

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
Status stillHeld(const Status& looked, const FileIdentity& current, const FileIdentity& held)
{
    if (!looked)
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

} // namespace fileaccess
