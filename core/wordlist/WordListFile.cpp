#include "core/wordlist/WordListFile.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/files/FileIo.h"
#include "core/format/FileNames.h"
#include "core/tables/Entries.h"
#include "core/text/Ascii.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"

namespace core {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// What spreadsheets and word-list sites put over the two columns, in lower case.
constexpr std::array<std::string_view, 5> kWordHeaders = {"英単語", "英語", "単語", "english",
                                                          "word"};
constexpr std::array<std::string_view, 5> kMeaningHeaders = {"意味", "日本語", "和訳", "japanese",
                                                             "meaning"};

// An export's columns: the word, the meaning and the modes 1 to 4 as the course buttons name them.
constexpr std::array<std::string_view, 6> kExportColumns = {"英単語",    "意味",      "英→和入力",
                                                            "和→英入力", "英→和口答", "和→英口答"};

// What a spreadsheet opening a CSV takes for the start of a formula, which it runs: "=" (as in
// =HYPERLINK(...) or =cmd|' /C calc'!A0), "+" and "-" (+81-3-...), "@", and a tab or a CR before
// one. A cell of the export that starts so is guarded by an apostrophe before it, inside quotes,
// which makes it text to a spreadsheet, and the import takes the guard off again.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";
constexpr char kFormulaGuard = '\'';

// Whether `text` starts as a formula does, after any apostrophes of its own: those too are guarded,
// or the import would take one of them for the guard.
bool StartsAsFormula(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kFormulaGuard);
  return start != std::string_view::npos &&
         kFormulaStarts.find(text[start]) != std::string_view::npos;
}

// A line ends in LF, CR LF or a lone CR, as old Macintosh programs wrote them.
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The lines that end in text[from, to), a CR LF counted at its LF. Only that part is searched for
// a CR: called for each quoted field, a search to the end would read a list without one to its
// end again and again.
int LinesEnded(std::string_view text, std::size_t from, std::size_t to) {
  const std::string_view part = text.substr(from, to - from);
  int lines = static_cast<int>(std::count(part.begin(), part.end(), '\n'));
  for (std::size_t i = part.find('\r'); i != std::string_view::npos; i = part.find('\r', i + 1)) {
    const std::size_t after = from + i + 1;
    if (after == text.size() || text[after] != '\n') ++lines;
  }
  return lines;
}

int LineAt(std::string_view text, std::size_t offset) { return 1 + LinesEnded(text, 0, offset); }

// The list as UTF-8. `stored` tells that every character already is as the data files give it
// back, so that the fields need no conversion of their own.
struct Text {
  std::string utf8;
  bool stored = false;
};

// One conversion of the whole text gives what ToStorable gives each field: code page 932 converts
// character by character, and the separators, quotes and line ends are ASCII, which it keeps. A
// text with a character outside code page 932 is left to the fields, so that each refusal is
// found on its own line.
std::optional<Text> Stored(std::string_view utf8) {
  Cp932Result stored = StoredCp932(utf8);
  if (!stored.text) return std::nullopt;
  return Text{std::move(*stored.text), true};
}

// Otherwise UTF-8 is tried first: code page 932 text is hardly ever well-formed UTF-8, while UTF-8
// text is often valid code page 932 by chance. The encoder reads only well-formed UTF-8, so a text
// it takes whole needs no check of its own. When neither encoding reads the bytes, the line named
// is where the reading that got further stopped, most likely the encoding the file was meant to be
// in.
std::variant<Text, ListRefusal> Decode(std::string_view bytes) {
  // Spreadsheets save "Unicode text" as UTF-16, always led by its byte-order mark.
  const bool littleEndian = bytes.starts_with(kUtf16LittleEndianMark);
  if (littleEndian || bytes.starts_with(kUtf16BigEndianMark)) {
    Utf16Result utf16 = Utf16ToUtf8(bytes.substr(kUtf16LittleEndianMark.size()), !littleEndian);
    if (!utf16.utf8) {
      return ListRefusal{LineAt(utf16.converted, utf16.converted.size()), ListProblem::Unreadable};
    }
    if (std::optional<Text> stored = Stored(*utf16.utf8)) return std::move(*stored);
    return Text{std::move(*utf16.utf8), false};
  }
  const bool marked = bytes.starts_with(kByteOrderMark);
  if (marked) bytes.remove_prefix(kByteOrderMark.size());
  if (std::optional<Text> stored = Stored(bytes)) return std::move(*stored);
  const std::size_t bad = FirstInvalidUtf8(bytes);
  if (bad == bytes.size()) return Text{std::string(bytes), false};
  if (marked) return ListRefusal{LineAt(bytes, bad), ListProblem::Unreadable};
  Cp932Result decoded = DecodeCp932(bytes);
  // Decoding gives each character with more than one code the one it is written back with.
  if (decoded.text) return Text{std::move(*decoded.text), true};
  return ListRefusal{LineAt(bytes, std::max(bad, decoded.failure.offset)), ListProblem::Unreadable};
}

// Whichever of a tab and a comma comes first: an English word holds neither, while meanings in a
// tab-separated list often hold commas ("さくらんぼ, 桜桃") and come after the tab.
char SeparatorOf(std::string_view text) {
  const auto found =
      std::find_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == ','; });
  return found == text.end() ? ',' : *found;
}

struct Record {
  int line = 0;
  // Views into the text. A quoted field is seen between its quotes with any doubled quote left
  // doubled: it stands for a quote, which no record can hold, so the field is refused either way.
  std::string_view word;
  std::string_view meaning;
  bool empty = true;  // every field, the ignored ones too, without text
  std::optional<ListProblem> problem;
};

// Splits the text into records, counting lines as it goes, also inside quoted fields.
class Records {
 public:
  Records(std::string_view text, char separator) : text_(text), separator_(separator) {}

  bool Next(Record& record) {
    if (pos_ >= text_.size()) return false;
    record = Record();
    record.line = line_;
    for (int field = 0;; ++field) {
      const std::string_view value = Field(record);
      if (!value.empty()) record.empty = false;
      if (field == 0) record.word = value;
      if (field == 1) record.meaning = value;
      if (pos_ >= text_.size()) break;
      if (!record.problem && text_[pos_] == separator_) {
        ++pos_;
        continue;
      }
      const std::size_t lineEnd = text_.find_first_of("\r\n", pos_);
      pos_ = lineEnd == std::string_view::npos ? text_.size() : lineEnd + LineEndSize(lineEnd);
      ++line_;
      break;
    }
    return true;
  }

 private:
  bool IsBlank(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }

  // Whether a field ends here: at a separator, a line end or the end of the text.
  bool AtFieldEnd() const {
    return pos_ >= text_.size() || text_[pos_] == separator_ || IsLineEnd(text_[pos_]);
  }

  // The bytes of the line end at `at`: two for CR LF.
  std::size_t LineEndSize(std::size_t at) const {
    return text_.compare(at, 2, "\r\n") == 0 ? 2 : 1;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  std::string_view Field(Record& record) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '"') return QuotedField(record);
    const std::size_t start = pos_;
    while (!AtFieldEnd()) ++pos_;
    std::string_view value = text_.substr(start, pos_ - start);
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
    return value;
  }

  std::string_view QuotedField(Record& record) {
    const std::size_t start = ++pos_;
    std::size_t close = start;
    while (true) {
      close = text_.find('"', close);
      if (close == std::string_view::npos) {
        record.problem = ListProblem::UnclosedQuote;
        MoveTo(text_.size());
        return text_.substr(start);
      }
      if (close + 1 < text_.size() && text_[close + 1] == '"') {
        close += 2;
        continue;
      }
      break;
    }
    MoveTo(close + 1);
    SkipBlanks();
    if (!AtFieldEnd()) {
      record.problem = ListProblem::TextAfterQuote;
      pos_ = std::min(text_.size(), text_.find_first_of("\r\n", pos_));
    }
    std::string_view value = text_.substr(start, close - start);
    // The guard a CSV export puts before a cell that a spreadsheet would run as a formula.
    if (separator_ == ',' && value.starts_with(kFormulaGuard) && StartsAsFormula(value)) {
      value.remove_prefix(1);
    }
    return value;
  }

  void MoveTo(std::size_t to) {
    line_ += LinesEnded(text_, pos_, to);
    pos_ = to;
  }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool IsHeader(const Record& record) {
  const auto names = [](const auto& headers, std::string_view field) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](std::string_view name) { return SameIgnoringAsciiCase(field, name); });
  };
  return !record.problem && names(kWordHeaders, record.word) &&
         names(kMeaningHeaders, record.meaning);
}

// What ToStorable gives, sparing the conversion where the whole text has had it already: then
// only the characters refused in any encoding can be left to refuse.
StorableText Store(std::string_view text, bool stored) {
  if (stored && std::none_of(text.begin(), text.end(), RefusedInAnyEncoding)) {
    return {std::string(text), {}};
  }
  return ToStorable(text);
}

std::optional<ListRefusal> Check(const Record& record, bool stored, ListRow& row) {
  if (record.problem) return ListRefusal{record.line, *record.problem};
  if (record.word.empty()) return ListRefusal{record.line, ListProblem::NoWord};
  if (record.meaning.empty()) return ListRefusal{record.line, ListProblem::NoMeaning};
  row.line = record.line;
  for (auto [from, to] : {std::pair{record.word, &row.word}, {record.meaning, &row.meaning}}) {
    StorableText text = Store(from, stored);
    if (!text.text) return ListRefusal{record.line, ListProblem::Unstorable, text.refused};
    *to = std::move(*text.text);
  }
  return std::nullopt;
}

// A field as the list reads it back: quoted where the blanks around it would otherwise be lost, or
// where the separator or a line end would split it. A hand-edited dictionary may hold a tab or a
// lone CR, which an import then refuses by name rather than reading the rest as another row. No
// text in the tables holds a double quote, so none needs doubling. In a CSV, for spreadsheets, a
// text that starts as a formula is guarded and quoted.
void AppendField(std::string& bytes, const std::string& text, char separator) {
  assert(text.find('"') == std::string::npos && "the data files have no escape for a quote");
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const char splitting[] = {separator, '\r', '\n', '\0'};
  const bool guarded = separator == ',' && StartsAsFormula(text);
  const bool quoted = guarded || text.find_first_of(splitting) != std::string::npos ||
                      (!text.empty() && (blank(text.front()) || blank(text.back())));
  if (quoted) bytes += '"';
  if (guarded) bytes += kFormulaGuard;
  bytes += text;
  if (quoted) bytes += '"';
}

}  // namespace

std::string Describe(const ListRefusal& refusal, const ModVokaro2& m) {
  std::string text = std::to_string(refusal.line) + " 行目：";
  switch (refusal.problem) {
    case ListProblem::Unreadable:
      return text + "UTF-8 としても Shift_JIS としても読めない文字があります。";
    case ListProblem::UnclosedQuote:
      return text + "文字列を閉じる「\"」がありません。";
    case ListProblem::TextAfterQuote:
      return text + "「\"」で閉じた文字列の後に余分な文字があります。";
    case ListProblem::NoWord:
      return text + "英単語がありません。";
    case ListProblem::NoMeaning:
      return text + "意味がありません。";
    case ListProblem::Unstorable:
      return text + "「" + refusal.character + "」は辞書に保存できない文字です。";
    case ListProblem::DictionaryFull:
      return text + "ここから後の新しい単語 " + std::to_string(refusal.count) +
             " 語は辞書に入りません（最大 " + std::to_string(m.MaxWords) + " 語）。";
    case ListProblem::TooLarge:
      return text + "ここまでの行で辞書のファイル「" + std::string(kDictionaryFile) + "」が " +
             std::to_string(kMaxFileBytes >> 20) + " MiB を超え、次の起動で読み込めなくなります。";
  }
  return text;
}

ListContent ParseListFile(std::string_view bytes) {
  ListContent list;
  std::variant<Text, ListRefusal> decoded = Decode(bytes);
  if (auto* refusal = std::get_if<ListRefusal>(&decoded)) {
    list.refusals.push_back(std::move(*refusal));
    return list;
  }
  const Text& text = std::get<Text>(decoded);
  // As many rows as lines, whichever line end the list has; counting the lines exactly would look
  // at every CR of a CR LF list on its own.
  const auto ends = [&text](char c) { return std::count(text.utf8.begin(), text.utf8.end(), c); };
  list.rows.reserve(static_cast<std::size_t>(std::max(ends('\n'), ends('\r')) + 1));
  Records records(text.utf8, SeparatorOf(text.utf8));
  bool first = true;
  Record record;
  while (records.Next(record)) {
    if (record.empty && !record.problem) continue;
    const bool header = first && IsHeader(record);
    first = false;
    if (header) continue;
    ListRow row;
    if (auto refusal = Check(record, text.stored, row)) {
      list.refusals.push_back(std::move(*refusal));
    } else {
      list.rows.push_back(std::move(row));
    }
  }
  return list;
}

std::variant<ListContent, DataError> ReadListFile(const std::string& path) {
  FileBytes file = ReadWholeFile(path);
  if (!file.bytes) return CannotRead(path, file);
  return ParseListFile(*file.bytes);
}

std::string ListFileBytes(const ModVokaro2& m, ListFormat format) {
  const bool csv = format != ListFormat::Tsv;
  const char separator = csv ? ',' : '\t';
  const std::string_view lineEnd = csv ? "\r\n" : "\n";
  // A spreadsheet takes a CSV without the mark for the system's code page, which in Japan is 932.
  std::string bytes(format == ListFormat::CsvUtf8 ? kByteOrderMark : "");
  for (const std::string_view column : kExportColumns) {
    if (column != kExportColumns.front()) bytes += separator;
    bytes += column;
  }
  bytes += lineEnd;
  for (int i = 1; i <= m.WordCount; ++i) {
    AppendField(bytes, m.Words(0, i), separator);
    bytes += separator;
    AppendField(bytes, m.Words(1, i), separator);
    for (int mode = 1; mode <= 4; ++mode) {
      bytes += separator;
      bytes += std::to_string(m.Kiroku(mode, i));
    }
    bytes += lineEnd;
  }
  if (format != ListFormat::CsvCp932) return bytes;
  // Every text in the tables came from code page 932 or was checked to go back to it.
  Cp932Result encoded = EncodeCp932(bytes);
  assert(encoded.text);
  return std::move(*encoded.text);
}

std::optional<DataError> WriteListFile(const ModVokaro2& m, const std::string& path,
                                       ListFormat format) {
  if (const auto error = WriteFileAtomically(path, ListFileBytes(m, format))) {
    return DataError{path, 0, DataProblem::CannotWrite, *error};
  }
  return std::nullopt;
}

}  // namespace core
