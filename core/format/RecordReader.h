#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/format/DataError.h"

namespace core {

struct Field {
  enum class Kind { Empty, Text, Number };
  Kind kind = Kind::Empty;
  // For a text, what lies between its quotes (or the trimmed field when it was unquoted); for a
  // number, its digits as written.
  std::string_view value;
};

// Splits the text of a data file into records, one a line, and their fields. Besides the format
// that this program writes it takes what hand editing leaves behind where the intent is clear:
// LF-only line ends, a missing final line end, blanks around fields, empty lines, unquoted texts.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : rest_(text) {}

  // Reads the next record. Returns false at the end of the text, or when the record is
  // malformed; Problem() then tells which.
  bool Next();

  const std::vector<Field>& Fields() const { return fields_; }
  // The 1-based line of the record last read.
  int Line() const { return line_; }
  std::optional<DataProblem> Problem() const { return problem_; }

 private:
  bool ParseLine(std::string_view line);

  std::string_view rest_;
  int line_ = 0;
  std::vector<Field> fields_;
  std::optional<DataProblem> problem_;
};

}  // namespace core
