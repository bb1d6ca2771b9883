#include "core/format/AnswerLogFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "core/format/Crc32.h"
#include "core/format/FileNames.h"

namespace core {

namespace {

constexpr std::string_view kHeader = "ProVokaro2 answers 1";
constexpr std::string_view kNoFile = "-";

struct KindName {
  LoggedChange::Kind kind;
  std::string_view name;
};
constexpr KindName kKinds[] = {
    {LoggedChange::Kind::Counted, "counted"}, {LoggedChange::Kind::Promoted, "promoted"},
    {LoggedChange::Kind::Kept, "kept"},       {LoggedChange::Kind::SetRed, "red"},
    {LoggedChange::Kind::Hinted, "hinted"},   {LoggedChange::Kind::Meaning, "meaning"},
};

std::string_view NameOf(LoggedChange::Kind kind) {
  return std::find_if(std::begin(kKinds), std::end(kKinds),
                      [kind](const KindName& k) { return k.kind == kind; })
      ->name;
}

// A line's fields, as many as a line of the log has at most: a log of 10,000 answers is read
// without an allocation a line.
struct Fields {
  explicit Fields(std::string_view line) {
    for (std::size_t at; count < kMost && (at = line.find('\t')) != std::string_view::npos;) {
      field[count++] = line.substr(0, at);
      line.remove_prefix(at + 1);
    }
    // A line of more fields than any of the log's counts as kMost of them, which none has.
    if (count < kMost) field[count++] = line;
  }
  std::size_t size() const { return count; }
  std::string_view operator[](std::size_t i) const { return field[i]; }

  static constexpr std::size_t kMost = 8;
  std::array<std::string_view, kMost> field{};
  std::size_t count = 0;
};

// A number as the log writes it: no sign but a minus, no leading zero, no minus zero.
template <typename Number>
std::optional<Number> Whole(std::string_view text) {
  Number value{};
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || (digits[0] == '0' && text.size() > 1)) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

std::string IdentityLine(std::string_view name, const std::optional<ContentRecord>& content) {
  std::string line(name);
  line += '\t';
  line += content ? std::to_string(content->size) + '\t' + content->sha256
                  : std::string(kNoFile) + '\t' + std::string(kNoFile);
  return line + '\n';
}

// "Kiroku.dat<TAB>size<TAB>digest", or none where it is not that file's line.
std::optional<std::optional<ContentRecord>> Identity(std::string_view line, std::string_view name) {
  const Fields fields(line);
  if (fields.size() != 3 || fields[0] != name) return std::nullopt;
  if (fields[1] == kNoFile && fields[2] == kNoFile) return std::optional<ContentRecord>();
  const auto size = Whole<std::uint64_t>(fields[1]);
  const bool hex =
      fields[2].size() == 64 && std::all_of(fields[2].begin(), fields[2].end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
      });
  if (!size || !hex) return std::nullopt;
  return std::optional<ContentRecord>(ContentRecord{*size, std::string(fields[2])});
}

// A text of the tables: no tab, no line end, as every text that reaches them.
bool IsText(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\0'; });
}

// A change's line without its line end, checked by its last field.
std::optional<LoggedChange> Change(std::string_view line) {
  const std::size_t last = line.rfind('\t');
  if (last == std::string_view::npos) return std::nullopt;
  if (line.substr(last + 1) != Hex8(Crc32(line.substr(0, last)))) return std::nullopt;
  const Fields fields(line.substr(0, last));
  if (fields.size() < 2) return std::nullopt;
  LoggedChange change;
  change.time = std::string(fields[0]);
  const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [&](const KindName& k) { return k.name == fields[1]; });
  if (kind == std::end(kKinds)) return std::nullopt;
  change.kind = kind->kind;
  if (change.kind == LoggedChange::Kind::Meaning) {
    if (fields.size() != 5) return std::nullopt;
    const auto row = Whole<std::int16_t>(fields[2]);
    if (!row || !IsText(fields[4])) return std::nullopt;
    change.row = *row;
    change.word = std::string(fields[3]);
    change.meaning = std::string(fields[4]);
    return change;
  }
  if (fields.size() != 7) return std::nullopt;
  const auto mode = Whole<std::int16_t>(fields[2]);
  const auto row = Whole<std::int16_t>(fields[3]);
  const auto before = Whole<std::int16_t>(fields[5]);
  const auto after = Whole<std::int16_t>(fields[6]);
  if (!mode || !row || !before || !after) return std::nullopt;
  change.mode = *mode;
  change.row = *row;
  change.word = std::string(fields[4]);
  change.before = *before;
  change.after = *after;
  return change;
}

}  // namespace

std::string AnswerLogHeader(const FilesIdentity& base) {
  return std::string(kHeader) + '\n' + IdentityLine(kRecordsFile, base.records) +
         IdentityLine(kDictionaryFile, base.dictionary);
}

std::string AnswerLogLine(const LoggedChange& change) {
  std::string line = change.time + '\t' + std::string(NameOf(change.kind)) + '\t';
  if (change.kind == LoggedChange::Kind::Meaning) {
    line += std::to_string(change.row) + '\t' + change.word + '\t' + change.meaning;
  } else {
    line += std::to_string(change.mode) + '\t' + std::to_string(change.row) + '\t' + change.word +
            '\t' + std::to_string(change.before) + '\t' + std::to_string(change.after);
  }
  return line + '\t' + Hex8(Crc32(line)) + '\n';
}

std::variant<AnswerLogContent, int> ParseAnswerLog(std::string_view bytes) {
  AnswerLogContent log;
  std::vector<std::string_view> lines;
  for (std::size_t at; (at = bytes.find('\n')) != std::string_view::npos;) {
    lines.push_back(bytes.substr(0, at));
    bytes.remove_prefix(at + 1);
  }
  // What follows the last line end is a line whose write was cut short.
  const bool cut = !bytes.empty();
  // The header is written whole before any change, by a rename: a log never lacks it.
  if (lines.empty() || lines[0] != kHeader) return 1;
  if (lines.size() < 3) return static_cast<int>(lines.size() + 1);
  const auto records = Identity(lines[1], kRecordsFile);
  if (!records) return 2;
  const auto dictionary = Identity(lines[2], kDictionaryFile);
  if (!dictionary) return 3;
  log.base = {*records, *dictionary};
  for (std::size_t i = 3; i < lines.size(); ++i) {
    std::optional<LoggedChange> change = Change(lines[i]);
    if (!change) {
      if (i + 1 == lines.size() && !cut) {
        log.tornTail = true;
        break;
      }
      return static_cast<int>(i + 1);
    }
    log.changes.push_back(std::move(*change));
  }
  log.tornTail = log.tornTail || cut;
  return log;
}

}  // namespace core
