#include "core/wordlist/Import.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "core/files/FileIo.h"
#include "core/folder/DataFiles.h"
#include "core/tables/DictionarySize.h"
#include "core/tables/Entries.h"
#include "core/wordlist/SpellingIndex.h"

namespace core {

namespace {

// FindEntry for every row of a long list would walk the dictionary once per row; this index
// gives the same answers, the first entry of a spelling, at one look-up each.
auto IndexOf(const ModVokaro2& m) {
  SpellingIndex index(static_cast<std::size_t>(m.WordCount),
                      [&m](int i) -> std::string_view { return m.Words(0, i); });
  // An int: a 16-bit counter could never pass a full dictionary's WordCount of 32767.
  for (int i = 1; i <= m.WordCount; ++i) index.Add(i);
  return index;
}

// What each row that changes the dictionary adds to English.dat, by line. A meaning that gets
// shorter frees nothing here: CarryOutImport appends every new entry before it replaces a meaning.
std::vector<std::pair<int, std::int64_t>> Growths(const ModVokaro2& m,
                                                  const std::vector<ListRow*>& newRows,
                                                  const std::vector<MeaningReplacement>& replaced) {
  std::vector<std::pair<int, std::int64_t>> growths;
  growths.reserve(newRows.size() + replaced.size());
  for (const ListRow* row : newRows) {
    growths.emplace_back(row->line, static_cast<std::int64_t>(RecordSize(row->word, row->meaning)));
  }
  for (const MeaningReplacement& replacement : replaced) {
    const std::int64_t growth = static_cast<std::int64_t>(Cp932Size(replacement.meaning)) -
                                static_cast<std::int64_t>(Cp932Size(m.Words(1, replacement.entry)));
    growths.emplace_back(replacement.line, std::max<std::int64_t>(growth, 0));
  }
  return growths;
}

// The line from which on the rows would make English.dat too large to read back, or 0 when they
// all fit. Only a list that may come near the ceiling has its characters counted: a replaced
// meaning grows the file by no more than its new text's UTF-8 bytes.
int LineBeyondTheFileCeiling(const ModVokaro2& m, const std::vector<ListRow*>& newRows,
                             const std::vector<MeaningReplacement>& replaced) {
  std::size_t bound = 0;
  for (const ListRow* row : newRows) bound += RecordSizeBound(row->word, row->meaning);
  for (const MeaningReplacement& replacement : replaced) bound += replacement.meaning.size();
  if (DictionaryFileTakes(m, static_cast<std::int64_t>(bound))) return 0;
  // No row frees room, so the rows in line order first pass the ceiling at one line if they pass
  // it at all.
  std::vector<std::pair<int, std::int64_t>> growths = Growths(m, newRows, replaced);
  std::sort(growths.begin(), growths.end());
  std::int64_t room =
      static_cast<std::int64_t>(kMaxFileBytes) - static_cast<std::int64_t>(DictionaryFileSize(m));
  for (const auto& [line, growth] : growths) {
    room -= growth;
    if (room < 0) return line;
  }
  return 0;
}

}  // namespace

ImportPlan PlanImport(const ModVokaro2& m, ListContent list, bool replaceMeanings) {
  ImportPlan plan;
  plan.refusals = std::move(list.refusals);
  std::vector<ListRow*> newRows;
  {
    const auto dictionary = IndexOf(m);
    // The first row of each word in the list.
    SpellingIndex firstRows(list.rows.size(), [&list](int i) -> std::string_view {
      return list.rows[static_cast<std::size_t>(i)].word;
    });
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
      ListRow& row = list.rows[i];
      const int first = firstRows.Add(static_cast<int>(i));
      if (first != static_cast<int>(i)) {
        const ListRow& earlier = list.rows[static_cast<std::size_t>(first)];
        if (earlier.meaning == row.meaning) {
          ++plan.skipped;
        } else {
          plan.conflicts.push_back(
              {row.line, row.word, row.meaning, earlier.meaning, earlier.line});
        }
        continue;
      }
      const std::optional<int> found = dictionary.Find(row.word);
      if (!found) {
        newRows.push_back(&row);
        continue;
      }
      const auto entry = static_cast<std::int16_t>(*found);
      const std::string& meaning = m.Words(1, entry);
      if (meaning == row.meaning) {
        ++plan.skipped;
      } else if (replaceMeanings) {
        plan.replaced.push_back({row.line, entry, row.meaning});
      } else {
        plan.conflicts.push_back({row.line, row.word, row.meaning, meaning, 0});
      }
    }
  }
  const std::size_t room = static_cast<std::size_t>(m.MaxWords - m.WordCount);
  if (newRows.size() > room) {
    plan.refusals.push_back({newRows[room]->line,
                             ListProblem::DictionaryFull,
                             {},
                             static_cast<int>(newRows.size() - room)});
  }
  if (const int line = LineBeyondTheFileCeiling(m, newRows, plan.replaced)) {
    plan.refusals.push_back({line, ListProblem::TooLarge});
  }
  std::stable_sort(plan.refusals.begin(), plan.refusals.end(),
                   [](const ListRefusal& a, const ListRefusal& b) { return a.line < b.line; });
  // Only now that the look-ups are done may the texts they looked at move.
  plan.added.reserve(newRows.size());
  for (ListRow* row : newRows)
    plan.added.push_back({std::move(row->word), std::move(row->meaning)});
  return plan;
}

SaveOutcome CarryOutImport(ModVokaro2& m, SaveState& s, ImportPlan plan) {
  assert(!plan.Refused());
  const std::int16_t wordCount = m.WordCount;
  const bool behind = m.DictionaryBehind;
  std::vector<std::string> oldMeanings;
  for (WordRow& entry : plan.added) AppendStoredEntry(m, std::move(entry[0]), std::move(entry[1]));
  for (const MeaningReplacement& replacement : plan.replaced) {
    oldMeanings.push_back(m.Words(1, replacement.entry));
    [[maybe_unused]] const auto refusal = SetMeaning(m, replacement.entry, replacement.meaning);
    assert(!refusal && "the list holds only storable texts");
  }
  SaveOutcome saved = SaveDictionaryAndRecords(m, s);
  if (!saved.Refused()) return saved;
  // The rows above the old WordCount may keep the new entries: no row beyond WordCount is read.
  m.WordCount = wordCount;
  for (std::size_t i = 0; i < plan.replaced.size(); ++i) {
    m.Words(1, plan.replaced[i].entry) = std::move(oldMeanings[i]);
  }
  m.DictionaryBehind = behind;
  return saved;
}

}  // namespace core
