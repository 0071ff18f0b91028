// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/fileaccess.h"

namespace fileaccess {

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
