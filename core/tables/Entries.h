#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/tables/ModVokaro2.h"

namespace core {

// A text as the data files will give it back, or a character they cannot carry: a double quote,
// for which the format has no escape, a line end, which would split the record, another control
// character (a tab, an escape, a NUL, DEL), which a learner could neither see nor type and a
// terminal would act on, or a character outside code page 932.
// Passing through code page 932 also turns the look-alikes an input method types (〜 U+301C,
// − U+2212 and the like) into the characters the files hold (～ U+FF5E, － U+FF0D).
struct StorableText {
  std::optional<std::string> text;
  // The refused character, when text is empty, as a message names it: "改行" for a line end,
  // "タブ" for a tab and "制御文字 U+001B" and the like for the other control characters.
  std::string refused;
};
StorableText ToStorable(std::string_view text);

// Whether ToStorable refuses this byte in any encoding: a double quote or a control character of
// ASCII. No byte of a character beyond ASCII is one of them in UTF-8. An object rather than a
// function, so that the searches of long texts that it is handed to have it inline.
inline constexpr auto RefusedInAnyEncoding = [](char c) {
  const auto byte = static_cast<unsigned char>(c);
  return c == '"' || byte < 0x20 || byte == 0x7F;
};

// TooLarge: English.dat would grow beyond what the next start reads back
// (core/tables/DictionarySize.h).
enum class RefusalReason { DictionaryFull, Unstorable, TooLarge };

struct EntryRefusal {
  RefusalReason reason;
  std::string character;  // the refused character, for Unstorable

  bool operator==(const EntryRefusal&) const = default;
};

// A Japanese message for the learner.
std::string Describe(const EntryRefusal& refusal, const ModVokaro2& m);

// An entry's texts as the data files will give them back.
struct EntryTexts {
  std::string word;
  std::string meaning;
};

// The checks a registration makes before anything is stored: room for one more entry unless the
// texts correct the meaning of entry `corrected` (0 for a new entry), texts the files can carry,
// and a dictionary file that can still be read back. Gives the texts as they will be stored, so
// that the learner can be shown what the files will hold before confirming.
std::variant<EntryTexts, EntryRefusal> CheckEntry(const ModVokaro2& m, std::string_view word,
                                                  std::string_view meaning, std::int16_t corrected);

// Adds a new last entry, StateNew in every mode. Refused, changing nothing, as CheckEntry refuses.
[[nodiscard]] std::optional<EntryRefusal> AppendEntry(ModVokaro2& m, std::string_view word,
                                                      std::string_view meaning);
// The same for texts that ToStorable has given back, into tables that have room for them, the
// dictionary file too: for many entries at once, which must not pay for code page 932 twice.
void AppendStoredEntry(ModVokaro2& m, std::string word, std::string meaning);

// Removes entry k; the later entries move one row down with their states. The row that was last
// keeps its old content above the new WordCount.
void RemoveEntry(ModVokaro2& m, std::int16_t k);

// The first entry whose English word equals the text exactly, or 0 when none does.
std::int16_t FindEntry(const ModVokaro2& m, std::string_view text);

// The first entry whose English word is the text but for the case of its ASCII letters ("apple"
// for "Apple"), or 0 when none is: what a look-up that finds nothing may have meant.
std::int16_t FindEntryIgnoringCase(const ModVokaro2& m, std::string_view text);

// The editor's meaning write-through. A text the files cannot carry, or one that would make the
// dictionary file too large to read back, is not stored: the entry keeps its last meaning and
// the refusal is returned.
[[nodiscard]] std::optional<EntryRefusal> SetMeaning(ModVokaro2& m, std::int16_t docNo,
                                                     std::string_view text);

// What the editor did to the rows, told to every window that keeps a row number of its own.
struct DictionaryChange {
  enum class Kind { Appended, Removed, Reloaded };
  Kind kind;
  std::int16_t entry = 0;  // the removed entry, for Removed
};

// The row that entry `row` holds after the change, or 0 when the change took it away.
std::int16_t RowAfter(std::int16_t row, const DictionaryChange& change);

}  // namespace core
