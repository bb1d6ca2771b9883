#pragma once

#include <optional>
#include <string>
#include <variant>

namespace core {

// One startup setting. A slot keeps the kind its field had in Kidou.dat (nothing, a number or a
// text) so that it is written back in that same kind.
using KidouSlot = std::variant<std::monostate, double, std::string>;

inline constexpr int kKidouSlots = 18;
inline constexpr int kRecordsFlagSlot = 0;
inline constexpr int kMaxWordsSlot = 1;
inline constexpr int kYellowFilterSlot = 2;
inline constexpr int kBlueFilterSlot = 3;

// A slot taken as a number, as startup and the question picker take slots 0 to 3: a number as it
// is, and a text that is wholly a finite number ("1", as other writers quote it) as that number.
// Nothing for an empty slot or any other text.
std::optional<double> SlotNumber(const KidouSlot& slot);

// The text the settings viewer shows for a slot: a number in its usual decimal form, a text as it
// is, nothing as an empty text.
std::string SlotText(const KidouSlot& slot);

// A number in plain decimal notation, never with an exponent: the shortest digits that read back
// as the same value.
std::string FormatNumber(double value);

}  // namespace core
