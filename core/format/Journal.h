#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The journal of a commit (core/folder/Commit.h), as core/FORMAT.md describes it: what the start
// needs to tell whether the data folder is still as the commit left it.

// A file's content as the journal records it.
struct ContentRecord {
  std::uint64_t size = 0;
  std::string sha256;  // Sha256() of the bytes

  bool operator==(const ContentRecord&) const = default;
};
ContentRecord RecordOf(std::string_view bytes);

struct JournalEntry {
  std::string name;      // one of the data files a commit writes, in the data folder
  std::string tempName;  // its temporary file, beside the file that `name` leads to
  ContentRecord newContent;
  std::optional<ContentRecord> oldContent;  // none where the commit creates the file

  bool operator==(const JournalEntry&) const = default;
};

struct Journal {
  // The first format named the files alone: its entries' contents are left empty.
  bool recordsContents = true;
  std::vector<JournalEntry> entries;  // in the order of the renames
};

std::string JournalBytes(const std::vector<JournalEntry>& entries);

// The journal in `bytes`, or none where it is not one that a commit wrote whole: cut short, in
// neither format, or naming anything but the data files (each once) and temporary files of ours.
std::optional<Journal> ParseJournal(std::string_view bytes);

}  // namespace core
