#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/folder/SaveOutcome.h"
#include "core/folder/SaveState.h"
#include "core/format/DataError.h"
#include "core/format/DataFormat.h"
#include "core/tables/ModVokaro2.h"
#include "core/wordlist/WordListFile.h"

namespace core {

// Bringing a word list into the dictionary, all or nothing.
//
// A word is looked up as the editor looks it up (FindEntry: the exact spelling, the first entry
// holding it). A word already there with the same meaning is skipped; with another meaning it is
// left alone, or given the list's meaning when that is asked for. Within the list a word counts
// once, on the first row that has it: a later row with the same meaning is skipped, and a later
// row with another meaning is left out and reported, never applied, because the list itself does
// not say which meaning the learner should type.

// A row whose meaning differs from the one kept.
struct ListConflict {
  int line = 0;
  std::string word;
  std::string meaning;  // the row's
  std::string kept;     // the meaning kept
  int keptLine = 0;     // the earlier row whose meaning is kept, or 0 for the dictionary's

  bool operator==(const ListConflict&) const = default;
};

struct MeaningReplacement {
  int line = 0;
  std::int16_t entry = 0;
  std::string meaning;

  bool operator==(const MeaningReplacement&) const = default;
};

// What a list would do to the dictionary. With any refusal it must do nothing at all.
struct ImportPlan {
  std::vector<WordRow> added;  // the new entries, in list order
  std::vector<MeaningReplacement> replaced;
  std::vector<ListConflict> conflicts;  // left alone
  int skipped = 0;                      // rows whose word and meaning are there already
  std::vector<ListRefusal> refusals;    // in line order

  bool Refused() const { return !refusals.empty(); }
  bool ChangesNothing() const { return added.empty() && replaced.empty(); }
};

// Refuses, besides the list's own refused rows, the new words that the tables have no room for.
ImportPlan PlanImport(const ModVokaro2& m, ListContent list, bool replaceMeanings);

// Carries out a plan made on these tables and not refused, and saves the dictionary and the
// records as one. A refused save leaves the tables as they were; a pending one keeps the list in
// them, as a save that is done. The new texts move into the tables: a long list is not copied
// twice.
SaveOutcome CarryOutImport(ModVokaro2& m, SaveState& s, ImportPlan plan);

}  // namespace core
