/*
 * Writes a commit's journal as text and reads it back. JournalBytes puts out a header line, one
 * tab-separated line per entry and an end line. ParseJournal peels off the header and the end
 * line, splits what is left into lines and has Entry check each one, either with the content
 * columns or, under the first header, with the two names alone. Reading is all or nothing: one bad
 * field, name or line gives no journal, so a caller never gets part of a list.
 */
#include "core/format/Journal.h"

#include <algorithm>
#include <charconv>

#include "core/files/FileIo.h"
#include "core/format/FileNames.h"
#include "core/format/Sha256.h"

namespace core {

namespace {

// Neither header is a prefix of the other: after "commit" one has a line feed, the other a space.
// ParseJournal can therefore test them in either order.
constexpr std::string_view kFirstHeader = "ProVokaro2 commit\n";
constexpr std::string_view kHeader = "ProVokaro2 commit 2\n";
constexpr std::string_view kEnd = "end\n";
// Where the commit created the file, its old size and digest.
constexpr std::string_view kNoFile = "-";

// The files a commit may replace: the pair, and the settings with them when a backup is restored.
constexpr std::string_view kCommittedFiles[] = {kSettingsFile, kDictionaryFile, kRecordsFile};

bool IsCommittedFile(std::string_view name) {
  return std::find(std::begin(kCommittedFiles), std::end(kCommittedFiles), name) !=
         std::end(kCommittedFiles);
}

// A name for the folder that holds it and nothing else: no separator, no control character (NUL
// included), and one of our temporary names.
bool IsTempName(std::string_view name) {
  return IsTempFileName(name) && std::none_of(name.begin(), name.end(), [](char c) {
           return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
         });
}

// Keeps empty fields, so n separators give n + 1 fields and an empty line gives one empty field.
// The fields are views into `line` and live no longer than its bytes.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  std::size_t at = line.find(separator);
  while (at != std::string_view::npos) {
    fields.push_back(line.substr(0, at));
    line.remove_prefix(at + 1);
    at = line.find(separator);
  }
  fields.push_back(line);
  return fields;
}

// Takes just the spelling that std::to_string gives a size: "0" passes, while "007", "+7", "7 "
// and a number too big for 64 bits do not.
std::optional<std::uint64_t> Size(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return size;
}

std::optional<ContentRecord> Content(std::string_view size, std::string_view sha256) {
  const auto bytes = Size(size);
  // Lower case only, as Sha256() writes it: digests are compared as strings, so "AB" and "ab"
  // would count as different contents.
  const bool hex = sha256.size() == 64 && std::all_of(sha256.begin(), sha256.end(), [](char c) {
                     return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                   });
  if (!bytes || !hex) return std::nullopt;
  return ContentRecord{*bytes, std::string(sha256)};
}

std::string ContentText(const std::optional<ContentRecord>& content) {
  if (!content) return std::string(kNoFile) + '\t' + std::string(kNoFile);
  return std::to_string(content->size) + '\t' + content->sha256;
}

std::optional<JournalEntry> Entry(std::string_view line, bool recordsContents) {
  const std::vector<std::string_view> fields = Split(line, '\t');
  if (fields.size() != (recordsContents ? 6u : 2u)) return std::nullopt;
  JournalEntry entry{std::string(fields[0]), std::string(fields[1]), {}, std::nullopt};
  if (!IsCommittedFile(entry.name) || !IsTempName(entry.tempName)) return std::nullopt;
  if (!recordsContents) return entry;
  const auto newContent = Content(fields[2], fields[3]);
  if (!newContent) return std::nullopt;
  entry.newContent = *newContent;
  // Both columns must be "-" for a file that the commit creates. A single "-" falls through to
  // Content, which refuses it as a size and as a digest.
  if (fields[4] == kNoFile && fields[5] == kNoFile) return entry;
  entry.oldContent = Content(fields[4], fields[5]);
  if (!entry.oldContent) return std::nullopt;
  return entry;
}

}  // namespace

ContentRecord RecordOf(std::string_view bytes) { return {bytes.size(), Sha256(bytes)}; }

// Writes the second format only, with names unescaped and unchecked. An empty list gives a header
// and an end line, which ParseJournal refuses.
std::string JournalBytes(const std::vector<JournalEntry>& entries) {
  std::string bytes(kHeader);
  for (const JournalEntry& entry : entries) {
    bytes += entry.name + '\t' + entry.tempName + '\t' + ContentText(entry.newContent) + '\t' +
             ContentText(entry.oldContent) + '\n';
  }
  bytes += kEnd;
  return bytes;
}

std::optional<Journal> ParseJournal(std::string_view bytes) {
  Journal journal;
  if (bytes.starts_with(kFirstHeader)) {
    journal.recordsContents = false;
    bytes.remove_prefix(kFirstHeader.size());
  } else if (bytes.starts_with(kHeader)) {
    bytes.remove_prefix(kHeader.size());
  } else {
    return std::nullopt;
  }
  // The end line tells a whole journal from one a crash cut short while it was written.
  if (!bytes.ends_with(kEnd)) return std::nullopt;
  bytes.remove_suffix(kEnd.size());
  // At least one entry line must stand before the end line, and "end" must start a line of its
  // own. The last line feed goes too, or Split would return an empty last line that Entry refuses.
  if (bytes.empty() || !bytes.ends_with('\n')) return std::nullopt;
  bytes.remove_suffix(1);
  for (const std::string_view line : Split(bytes, '\n')) {
    std::optional<JournalEntry> entry = Entry(line, journal.recordsContents);
    if (!entry) return std::nullopt;
    // Entry lets through three names at most, so this list stays tiny and a plain scan is enough.
    for (const JournalEntry& earlier : journal.entries) {
      if (earlier.name == entry->name) return std::nullopt;
    }
    journal.entries.push_back(std::move(*entry));
  }
  return journal;
}

}  // namespace core
