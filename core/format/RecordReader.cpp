/*
 * Cuts a text into lines and each line into fields without copying: the fields are views into the
 * caller's text, which must outlive them. Next takes lines off the front of rest_, skips blank
 * ones and gives the first other one to ParseLine, which fills fields_ or sets problem_. Once
 * problem_ is set, further calls to Next return false and line_ stays at the faulty line.
 */
#include "core/format/RecordReader.h"

#include <algorithm>

namespace core {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal notation as the format writes numbers, with an exponent allowed for the large
// values other writers put into the settings file.
bool LooksLikeNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // Digits on either side of the point will do: "5." and ".5" pass, "-" and "." do not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == start) return false;
  }
  return i == s.size();
}

}  // namespace

bool RecordReader::Next() {
  fields_.clear();
  while (!rest_.empty() && !problem_) {
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    // Counted before blank lines are skipped, so line numbers match what an editor shows.
    ++line_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (TrimBlanks(line).empty()) continue;
    return ParseLine(line);
  }
  return false;
}

bool RecordReader::ParseLine(std::string_view line) {
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    Field field;
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) {
        problem_ = DataProblem::UnclosedQuote;
        return false;
      }
      field = {Field::Kind::Text, line.substr(pos + 1, close - pos - 1)};
      pos = close + 1;
      while (pos < line.size() && IsBlank(line[pos])) ++pos;
      if (pos < line.size() && line[pos] != ',') {
        problem_ = DataProblem::TextAfterQuote;
        return false;
      }
    } else {
      // With no comma left, find gives npos, and the minimum turns that into the end of the line.
      const std::size_t comma = std::min(line.find(',', pos), line.size());
      const std::string_view raw = TrimBlanks(line.substr(pos, comma - pos));
      pos = comma;
      if (raw.find('"') != std::string_view::npos) {
        problem_ = DataProblem::StrayQuote;
        return false;
      }
      if (raw.empty()) {
        field = {Field::Kind::Empty, raw};
      } else {
        field = {LooksLikeNumber(raw) ? Field::Kind::Number : Field::Kind::Text, raw};
      }
    }
    fields_.push_back(field);
    // A comma at the very end still leads to another round, which adds an empty field: "1," gives
    // two fields.
    if (pos >= line.size()) return true;
    ++pos;  // past the comma
  }
}

}  // namespace core
