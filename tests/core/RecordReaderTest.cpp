/*
 * Runs RecordReader over short texts, both well formed and malformed. For the good ones ReadAll
 * turns the records into strings that carry each field's kind, so a table row can state the whole
 * result. For the bad ones the test counts the records read before the stop, then asks the reader
 * for the problem and its line.
 */
#include "core/format/RecordReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/Printers.h"

using namespace core;

namespace {

// Each record as its fields, a field written as its kind and value: "T:apple", "N:12", "E:".
using Records = std::vector<std::vector<std::string>>;

// The kind goes before the value because the value alone can't tell a quoted empty text, "T:",
// from a field left empty, "E:".
Records ReadAll(std::string_view text) {
  RecordReader reader(text);
  Records records;
  while (reader.Next()) {
    std::vector<std::string> fields;
    for (const Field& field : reader.Fields()) {
      const char* kind = field.kind == Field::Kind::Text     ? "T:"
                         : field.kind == Field::Kind::Number ? "N:"
                                                             : "E:";
      fields.push_back(kind + std::string(field.value));
    }
    records.push_back(fields);
  }
  // Next() returns false at a problem as well as at the end of the text, so without this check a
  // reader that stopped early could pass for one that had finished.
  EXPECT_FALSE(reader.Problem()) << text;
  return records;
}

struct ReadCase {
  const char* name;
  std::string_view text;
  Records records;
};

class ReadsRecords : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadsRecords, AsTheWriterMeantThem) {
  EXPECT_EQ(ReadAll(GetParam().text), GetParam().records);
}

// In EmptyFieldsAnywhere four commas make five fields, the last one empty after the final comma. A
// line that is empty or holds just blanks gives no record at all, not a record with one empty
// field.
INSTANTIATE_TEST_SUITE_P(
    RecordReader, ReadsRecords,
    testing::Values(
        ReadCase{"Canonical",
                 "\"a\",\"b, c\"\r\n1,-2,3.5\r\n",
                 {{"T:a", "T:b, c"}, {"N:1", "N:-2", "N:3.5"}}},
        ReadCase{"EmptyFieldsAnywhere", ",,\"\",5,\r\n", {{"E:", "E:", "T:", "N:5", "E:"}}},
        ReadCase{"LfOnly", "\"a\",1\n\"b\",2\n", {{"T:a", "N:1"}, {"T:b", "N:2"}}},
        ReadCase{"NoFinalLineEnd", "\"a\",1\r\n\"b\",2", {{"T:a", "N:1"}, {"T:b", "N:2"}}},
        ReadCase{"BlanksAroundFields", "  \"a b\" ,\t7 , x y \r\n", {{"T:a b", "N:7", "T:x y"}}},
        ReadCase{"EmptyAndBlankLines", "\r\n1\r\n\r\n  \t\r\n2\r\n\r\n\n", {{"N:1"}, {"N:2"}}},
        ReadCase{"UnquotedTexts", "apple,りんご\r\n", {{"T:apple", "T:りんご"}}},
        // Other writers put large settings with an exponent; a lone sign or point is no number.
        ReadCase{"NumberForms",
                 "1e5,-2.5E-3,.5,7.,-,.,1e,+1\r\n",
                 {{"N:1e5", "N:-2.5E-3", "N:.5", "N:7.", "T:-", "T:.", "T:1e", "T:+1"}}},
        ReadCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProblemCase {
  const char* name;
  std::string_view text;
  int recordsBefore;
  int line;
  DataProblem problem;
};

class RefusesMalformedRecords : public testing::TestWithParam<ProblemCase> {};

TEST_P(RefusesMalformedRecords, NamingTheLine) {
  RecordReader reader(GetParam().text);
  int records = 0;
  while (reader.Next()) ++records;
  EXPECT_EQ(records, GetParam().recordsBefore);
  EXPECT_EQ(reader.Problem(), GetParam().problem);
  EXPECT_EQ(reader.Line(), GetParam().line);
  // A reader that has met a problem stays stopped.
  EXPECT_FALSE(reader.Next());
}

INSTANTIATE_TEST_SUITE_P(
    RecordReader, RefusesMalformedRecords,
    testing::Values(ProblemCase{"UnclosedQuote", "\"a\",\"b\"\r\n\r\n\"c,d\r\n", 1, 3,
                                DataProblem::UnclosedQuote},
                    ProblemCase{"QuoteInsideQuotedText", "\"say \"hi\"\",\"x\"\n", 0, 1,
                                DataProblem::TextAfterQuote},
                    ProblemCase{"QuoteInsideUnquotedText", "1\nit\"s,x\n", 1, 2,
                                DataProblem::StrayQuote}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
