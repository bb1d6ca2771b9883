/*
 * Feeds ParseJournal journal texts built from strings and checks whether it accepts or refuses
 * them, then sends entries through JournalBytes and back. The table's texts come from Line, which
 * makes one entry, and Journal2, which puts the header before the entries and the end line after
 * them; a row spoils one part and leaves the rest valid. The table looks only at whether a journal
 * comes back, so the contents read are compared in the last test alone.
 */
#include "core/format/Journal.h"

#include <gtest/gtest.h>

#include <string>

using namespace core;

namespace {

const std::string kNew(64, 'a');
// 64 digits like kNew, but a different value, so the old and the new digest of an entry can't be
// mistaken for each other.
const std::string kOld = std::string(63, '0') + "f";

// A journal of format 2 with the given entry lines, each ending in a line end.
std::string Journal2(const std::string& lines) { return "ProVokaro2 commit 2\n" + lines + "end\n"; }

// An entry has six fields parted by tabs, and old fills the last two, size and digest, in one
// argument. That lets a row pass "-\t-" for a file that did not exist before, or "7\t-" for a size
// that lacks its digest.
std::string Line(const std::string& name, const std::string& size = "12",
                 const std::string& digest = kNew, const std::string& old = "7\t" + kOld) {
  return name + "\t" + name + ".saving-Ab12Cd\t" + size + "\t" + digest + "\t" + old + "\n";
}

struct JournalCase {
  const char* name;
  std::string bytes;
  bool parsed;
};

void PrintTo(const JournalCase& c, std::ostream* out) { *out << c.name; }

class ParsesJournal : public testing::TestWithParam<JournalCase> {};

}  // namespace

// What a commit writes is read back; anything else, one whose end a crash cut off included, is no
// journal, so that a start never completes a commit from it.
TEST_P(ParsesJournal, OnlyWhatACommitWritesWhole) {
  EXPECT_EQ(ParseJournal(GetParam().bytes).has_value(), GetParam().parsed);
}

// The header is 20 bytes long, so CutInALine keeps it, the whole English.dat line and 30 bytes of
// the next, which end inside the temporary file's name. CutBeforeTheEnd stops after 100 bytes,
// within the new digest. 18446744073709551616 is 2^64, one more than 64 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Journal, ParsesJournal,
    testing::Values(
        JournalCase{"Pair", Journal2(Line("English.dat") + Line("Kiroku.dat")), true},
        JournalCase{"NewFile", Journal2(Line("Kiroku.dat", "12", kNew, "-\t-")), true},
        JournalCase{"AllThree",
                    Journal2(Line("Kidou.dat") + Line("English.dat") + Line("Kiroku.dat")), true},
        JournalCase{"SizeZero", Journal2(Line("Kiroku.dat", "0")), true},
        JournalCase{"FirstFormat",
                    "ProVokaro2 commit\nEnglish.dat\tEnglish.dat.saving-Ab12Cd\nend\n", true},
        JournalCase{"NameTwice", Journal2(Line("Kiroku.dat") + Line("Kiroku.dat")), false},
        JournalCase{"NotADataFile", Journal2(Line("History.tsv")), false},
        JournalCase{"LeadingZeroInSize", Journal2(Line("Kiroku.dat", "012")), false},
        JournalCase{"SignedSize", Journal2(Line("Kiroku.dat", "+12")), false},
        JournalCase{"SizeBeyond64Bits", Journal2(Line("Kiroku.dat", "18446744073709551616")),
                    false},
        JournalCase{"UpperCaseDigest", Journal2(Line("Kiroku.dat", "12", std::string(64, 'A'))),
                    false},
        JournalCase{"ShortDigest", Journal2(Line("Kiroku.dat", "12", std::string(63, 'a'))), false},
        JournalCase{"OldSizeWithoutDigest", Journal2(Line("Kiroku.dat", "12", kNew, "7\t-")),
                    false},
        JournalCase{"NoEndLine", "ProVokaro2 commit 2\n" + Line("Kiroku.dat"), false},
        JournalCase{"CutInALine",
                    ("ProVokaro2 commit 2\n" + Line("English.dat") + Line("Kiroku.dat"))
                        .substr(0, 20 + Line("English.dat").size() + 30),
                    false},
        JournalCase{"CutBeforeTheEnd", Journal2(Line("Kiroku.dat")).substr(0, 100), false},
        JournalCase{"NoEntries", Journal2(""), false},
        JournalCase{"FieldMissing",
                    Journal2("Kiroku.dat\tKiroku.dat.saving-Ab12Cd\t12\t" + kNew + "\t7\n"), false},
        JournalCase{"TempNameInAnotherFolder",
                    Journal2("Kiroku.dat\t../Kiroku.dat.saving-Ab12Cd\t12\t" + kNew + "\t-\t-\n"),
                    false},
        JournalCase{"OtherHeader", "ProVokaro2 commit 3\n" + Line("Kiroku.dat") + "end\n", false},
        JournalCase{"CarriageReturns", "ProVokaro2 commit 2\r\n" + Line("Kiroku.dat") + "end\r\n",
                    false}),
    [](const testing::TestParamInfo<JournalCase>& info) { return info.param.name; });

TEST(Journal, ReadsBackWhatItWrites) {
  // One entry replaces a file and one creates it, so both forms of the old record, present and
  // std::nullopt, make the round trip.
  const std::vector<JournalEntry> entries = {
      {"English.dat", "English.dat.saving-Ab12Cd", RecordOf("new words"), RecordOf("old words")},
      {"Kiroku.dat", "Kiroku.dat.saving-Xy34Zw", RecordOf("0,0,0,0,0\r\n"), std::nullopt},
  };
  const std::optional<Journal> read = ParseJournal(JournalBytes(entries));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->recordsContents);
  EXPECT_EQ(read->entries, entries);
}
