#include "core/WordListFile.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>

#include "core/Cp932.h"
#include "core/DataFiles.h"
#include "core/Entries.h"
#include "core/FileIo.h"
#include "core/Utf8.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What spreadsheets and word-list sites put over the two columns, in lower case.
constexpr std::array<std::string_view, 5> kWordHeaders = {"英単語", "英語", "単語", "english",
                                                          "word"};
constexpr std::array<std::string_view, 5> kMeaningHeaders = {"意味", "日本語", "和訳", "japanese",
                                                             "meaning"};

// The modes 1 to 4 as the course buttons name them.
constexpr std::string_view kExportHeader =
    "英単語\t意味\t英→和入力\t和→英入力\t英→和口答\t和→英口答\n";

int LineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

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
Text FromUtf8(std::string_view utf8) {
  const Cp932Result encoded = EncodeCp932(utf8);
  if (!encoded.text) return {std::string(utf8), false};
  Cp932Result decoded = DecodeCp932(*encoded.text);
  assert(decoded.text);
  return {std::move(*decoded.text), true};
}

// UTF-8 is tried first: code page 932 text is hardly ever well-formed UTF-8, while UTF-8 text is
// often valid code page 932 by chance. When neither reads the bytes, the line named is where the
// reading that got further stopped, most likely the encoding the file was meant to be in.
std::variant<Text, ListRefusal> Decode(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
    const std::size_t bad = FirstInvalidUtf8(bytes);
    if (bad != bytes.size()) return ListRefusal{LineAt(bytes, bad), ListProblem::Unreadable};
    return FromUtf8(bytes);
  }
  const std::size_t bad = FirstInvalidUtf8(bytes);
  if (bad == bytes.size()) return FromUtf8(bytes);
  Cp932Result decoded = DecodeCp932(bytes);
  // Decoding gives each character with more than one code the one it is written back with.
  if (decoded.text) return Text{std::move(*decoded.text), true};
  return ListRefusal{LineAt(bytes, std::max(bad, decoded.failure.offset)), ListProblem::Unreadable};
}

// A tab on the first line that holds a tab or a comma makes the list tab-separated: meanings
// written as lists ("さくらんぼ, 桜桃") often hold commas, words and meanings never hold tabs.
char SeparatorOf(std::string_view text) {
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    const std::size_t found = line.find_first_of("\t,");
    if (found != std::string_view::npos) return line[found];
    text.remove_prefix(std::min(text.size(), line.size() + 1));
  }
  return ',';
}

struct Record {
  int line = 0;
  std::string word;
  std::string meaning;
  bool empty = true;  // every field, the ignored ones too, without text
  std::optional<ListProblem> problem;
};

// Splits the text into records, counting lines as it goes, also inside quoted fields.
class Records {
 public:
  Records(std::string_view text, char separator)
      : text_(text), separator_(separator), blanks_(separator == '\t' ? " " : " \t") {}

  bool Next(Record& record) {
    if (pos_ >= text_.size()) return false;
    record = Record();
    record.line = line_;
    for (int field = 0;; ++field) {
      std::string value = Field(record);
      if (!value.empty()) record.empty = false;
      if (field == 0) record.word = std::move(value);
      if (field == 1) record.meaning = std::move(value);
      if (pos_ >= text_.size()) break;
      if (!record.problem && text_[pos_] == separator_) {
        ++pos_;
        continue;
      }
      const std::size_t lineFeed = text_.find('\n', pos_);
      pos_ = lineFeed == std::string_view::npos ? text_.size() : lineFeed + 1;
      ++line_;
      break;
    }
    return true;
  }

 private:
  // Whether a field ends here: at a separator, a line end or the end of the text.
  bool AtFieldEnd() const {
    if (pos_ >= text_.size() || text_[pos_] == separator_ || text_[pos_] == '\n') return true;
    return text_[pos_] == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] == '\n');
  }

  void SkipBlanks() { pos_ = std::min(text_.size(), text_.find_first_not_of(blanks_, pos_)); }

  // Moves to the line feed that ends the current line, or to the end of the text.
  void SkipRestOfLine() { pos_ = std::min(text_.size(), text_.find('\n', pos_)); }

  void Advance(std::size_t to) {
    line_ += static_cast<int>(std::count(text_.begin() + pos_, text_.begin() + to, '\n'));
    pos_ = to;
  }

  std::string Field(Record& record) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '"') return QuotedField(record);
    const char ends[] = {separator_, '\n', '\0'};
    const std::size_t end = std::min(text_.size(), text_.find_first_of(ends, pos_));
    std::string_view value = text_.substr(pos_, end - pos_);
    pos_ = end;
    if ((end == text_.size() || text_[end] == '\n') && value.ends_with('\r')) {
      value.remove_suffix(1);
    }
    const std::size_t last = value.find_last_not_of(blanks_);
    return std::string(value.substr(0, last == std::string_view::npos ? 0 : last + 1));
  }

  std::string QuotedField(Record& record) {
    std::string value;
    ++pos_;
    while (true) {
      const std::size_t close = text_.find('"', pos_);
      if (close == std::string_view::npos) {
        record.problem = ListProblem::UnclosedQuote;
        Advance(text_.size());
        return value;
      }
      value.append(text_.substr(pos_, close - pos_));
      Advance(close + 1);
      if (pos_ < text_.size() && text_[pos_] == '"') {
        value += '"';
        ++pos_;
        continue;
      }
      break;
    }
    SkipBlanks();
    if (!AtFieldEnd()) {
      record.problem = ListProblem::TextAfterQuote;
      SkipRestOfLine();
    }
    return value;
  }

  std::string_view text_;
  char separator_;
  const char* blanks_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool IsHeader(const Record& record) {
  const auto names = [](const auto& headers, const std::string& field) {
    return std::find(headers.begin(), headers.end(), Lower(field)) != headers.end();
  };
  return !record.problem && names(kWordHeaders, record.word) &&
         names(kMeaningHeaders, record.meaning);
}

// Makes the text what the data files will give back, or gives the character they cannot carry.
std::optional<std::string> Store(std::string& text, bool stored) {
  // The whole text has been through code page 932 already: only the characters no record holds
  // can be left to refuse.
  if (stored && text.find_first_of(kOutsideRecords) == std::string::npos) return std::nullopt;
  StorableText storable = ToStorable(text);
  if (!storable.text) return std::move(storable.refused);
  text = std::move(*storable.text);
  return std::nullopt;
}

std::optional<ListRefusal> Check(Record& record, bool stored) {
  if (record.problem) return ListRefusal{record.line, *record.problem};
  if (record.word.empty()) return ListRefusal{record.line, ListProblem::NoWord};
  if (record.meaning.empty()) return ListRefusal{record.line, ListProblem::NoMeaning};
  for (std::string* text : {&record.word, &record.meaning}) {
    if (auto refused = Store(*text, stored)) {
      return ListRefusal{record.line, ListProblem::Unstorable, std::move(*refused)};
    }
  }
  return std::nullopt;
}

// A field as the list reads it back: quoted where its blanks or tabs would otherwise be lost. No
// text in the tables holds a double quote, so none needs doubling.
void AppendField(std::string& bytes, const std::string& text) {
  const bool quoted = text.find('\t') != std::string::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (quoted) bytes += '"';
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
  Records records(text.utf8, SeparatorOf(text.utf8));
  bool first = true;
  Record record;
  while (records.Next(record)) {
    if (record.empty && !record.problem) continue;
    const bool header = first && IsHeader(record);
    first = false;
    if (header) continue;
    if (auto refusal = Check(record, text.stored)) {
      list.refusals.push_back(std::move(*refusal));
      continue;
    }
    list.rows.push_back({record.line, std::move(record.word), std::move(record.meaning)});
  }
  return list;
}

std::variant<ListContent, DataError> ReadListFile(const std::string& path) {
  FileBytes file = ReadWholeFile(path);
  if (!file.bytes) return CannotRead(path, file);
  return ParseListFile(*file.bytes);
}

std::string ListFileBytes(const ModVokaro2& m) {
  std::string bytes(kExportHeader);
  for (int i = 1; i <= m.WordCount; ++i) {
    AppendField(bytes, m.Words(0, i));
    bytes += '\t';
    AppendField(bytes, m.Words(1, i));
    for (int mode = 1; mode <= 4; ++mode) {
      bytes += '\t';
      bytes += std::to_string(m.Kiroku(mode, i));
    }
    bytes += '\n';
  }
  return bytes;
}

std::optional<DataError> WriteListFile(const ModVokaro2& m, const std::string& path) {
  if (const auto error = WriteFileAtomically(path, ListFileBytes(m))) {
    return DataError{path, 0, DataProblem::CannotWrite, *error};
  }
  return std::nullopt;
}
