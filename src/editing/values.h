// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decisions of the in-place number editor: which value a tree row edits,
// how many characters may be typed, what may be inserted, how the text
// converts, and what the row shows afterwards.

#include "editing/edit.h"
#include "state/editablevalues.h"
#include "state/editorstate.h"
#include "state/translatable.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace values {

inline constexpr int32_t GeneralValue = 1;   // editkind: money or sand
inline constexpr int32_t CharacterValue = 2; // editkind: a value of a character
inline constexpr int32_t AffectionValue = 3; // editkind: an affection
// editfield of a character's sockets row
inline constexpr int32_t SocketsField = editable::fieldOfRow(editable::socketsRow());

// The refusal of a text that is no number, or of a value the next open
// would not read back (the box then says what it requires: readBackRefusal).
inline constexpr Translatable InvalidValue{"values", QT_TRANSLATE_NOOP("values", "非法的数值")};

// What the editor takes before any row has been opened.
inline constexpr int DeclaredMaxLength = 6;

// What a double click on a row sets, and how long its number may be typed.
struct EditTarget {
    int32_t kind = 0;
    int32_t index = 0;
    std::optional<int32_t> field; // set for character values only
    int maxLength = 0;            // 0 for the sockets row, which opens no editor

    bool opensSocketPanel() const { return kind == CharacterValue && field == SocketsField; }
    friend bool operator==(const EditTarget&, const EditTarget&) = default;
};

// The target of the row that shows the value at `place`.
EditTarget targetAt(const ValuePlace& place);

// The log line that refuses the edit, or nothing when the target may be edited:
// a changed affection is only kept when the save writes its item list back.
std::optional<QString> refusal(const EditTarget& target, bool itemListWritten);

// The editor opens with what follows the row text's first ":".
QString editorText(const QString& rowText);

// Of `inserted`, the part that fits when it replaces `selected` characters of
// a text `length` characters long that may hold `maxLength`; empty when nothing fits.
QString fittingInsertion(const QString& inserted, int length, int selected, int maxLength);

// The editor's tooltip: how many digits may be typed, and that a longer
// value opens whole.
QString typingLimitTip(int maxLength);

// Only ASCII digits may be typed.
bool mayBeTyped(QChar character);

// A signed 32-bit decimal: an optional sign, then digits only.
std::optional<int32_t> toInt32(const QString& text);

// Whether the next open reads the value back where it was stored: the first
// character's HP, MP and attributes must pass the tests that find the
// characters, and a later character's HP of 0 ends the characters there.
bool readsBack(const ValuePlace& place, int32_t value);

// The box that refuses a value the next open would not read back at that
// place, or nothing where it would: the refusal of no number, then what the
// next open requires there ("体力: 1 - 9999").
std::optional<QString> readBackRefusal(const ValuePlace& place, int32_t value);

// The places of character k's values, in the order of the tree's rows; or
// of its five attributes alone.
enum class Which { AllValues, Attributes };
std::vector<ValuePlace> placesOfCharacter(int k, Which which = Which::AllValues);

// The value at that place; 0 where the place names none.
int32_t valueAt(const SaveDocument& document, const ValuePlace& place);
// Stores the value at that place; a place that names none changes nothing.
void storeValue(SaveDocument& document, const ValuePlace& place, int32_t value);

// The row text up to and including its first ":", then the value.
QString confirmedRowText(const QString& rowText, int32_t value);

// The text of the tree row that shows the value at that place.
QString rowText(const SaveDocument& document, const ValuePlace& place);

// Sets the value of a tree row that reads `rowText`.
class SetValue final : public editing::Edit {
public:
    SetValue(const SaveDocument& document, const ValuePlace& place, int32_t value,
             const QString& rowText);
    void apply(SaveDocument& document) const override;
    void revert(SaveDocument& document) const override;
    QString text() const override;
    editing::Replay remadeFor(const SaveDocument& document,
                              const editing::ReplayContext& context) const override;
    std::optional<ValuePlace> valuePlace() const override { return m_place; }
    QString rowTextBefore() const { return m_rowBefore; }
    QString rowTextAfter() const { return m_rowAfter; }

private:
    ValuePlace m_place;
    int32_t m_before;
    int32_t m_after;
    QString m_rowBefore;
    QString m_rowAfter;
};

} // namespace values
