/*
 * Checks the review history, Reviews.tsv, from its text format to the saves that extend it.
 * ParseReviews is tried on whole files and ReviewOf on single answers, with no folder involved.
 * The fixture then starts a real data folder, tells answers to a BookSession and saves, and the
 * tests compare the file's exact bytes. The later tests put a torn, broken or unwritable history
 * in place first, to see what a save or ReadReviews does with it.
 */
#include "core/history/ReviewFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/books/BookSession.h"
#include "core/folder/AnswerLog.h"
#include "core/history/Reviews.h"
#include "core/text/Utf8Path.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"

using namespace core;

namespace {

// Written out by hand, apart from the program's writer.
constexpr std::string_view kHeader = "time\tmode\tword\tright\thints\n";

struct Parsed {
  const char* name;
  std::string bytes;
  // The reviews read, or the line found wrong.
  std::variant<std::vector<Review>, int> expected;
};

void PrintTo(const Parsed& c, std::ostream* out) { *out << c.name; }

class ReviewsFormat : public testing::TestWithParam<Parsed> {};

TEST_P(ReviewsFormat, Reads) { EXPECT_EQ(ParseReviews(GetParam().bytes), GetParam().expected); }

const std::string kTwo = std::string(kHeader) +
                         "2026-12-20 21:30:05\t2\tapple\t1\t0\n"
                         "2026-12-21 07:00:00\t3\tice cream\t0\t0\n";
const std::vector<Review> kTwoRead = {{"2026-12-20 21:30:05", 2, "apple", true, 0},
                                      {"2026-12-21 07:00:00", 3, "ice cream", false, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewsFormat,
    testing::Values(
        Parsed{"Empty", "", std::vector<Review>()},
        Parsed{"HeaderAlone", std::string(kHeader), std::vector<Review>()},
        Parsed{"TwoLines", kTwo, kTwoRead},
        Parsed{"ATornLastLineLeftOut", kTwo + "2026-12-21 07:0", kTwoRead},
        Parsed{"AnotherHeader", "date\tasked1\n", 1}, Parsed{"AHeaderCutShort", "time\tmode", 1},
        Parsed{"ModeFive", std::string(kHeader) + "2026-12-20 21:30:05\t5\tapple\t1\t0\n", 2},
        Parsed{"RightTwo", std::string(kHeader) + "2026-12-20 21:30:05\t1\tapple\t2\t0\n", 2},
        Parsed{"ThreeHints", std::string(kHeader) + "2026-12-20 21:30:05\t1\tapple\t1\t3\n", 2},
        Parsed{"AWrongAnswerWithHints",
               std::string(kHeader) + "2026-12-20 21:30:05\t1\tapple\t0\t1\n", 2},
        Parsed{"NoDay", kTwo + "2026-02-30 21:30:05\t1\tapple\t1\t0\n", 4},
        Parsed{"NoHour", kTwo + "2026-12-20 24:30:05\t1\tapple\t1\t0\n", 4},
        Parsed{"NoWord", kTwo + "2026-12-20 21:30:05\t1\t\t1\t0\n", 4},
        Parsed{"AFieldShort", kTwo + "2026-12-20 21:30:05\t1\tapple\t1\n", 4},
        Parsed{"AFieldMore", kTwo + "2026-12-20 21:30:05\t1\tapple\t1\t0\t0\n", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The hints are not in the answer but follow from its kind: Promoted gives 0, Kept 1 and SetRed 2
// when right. A wrong SetRed gives 0 hints, as the format allows none there, and Counted gives no
// review.
TEST(Reviews, AreWhatTheGradingsSayOfTheAnswers) {
  const auto of = [](Answer::Kind kind, bool right) {
    return ReviewOf({kind, 2, 1, 0, 0, right}, "2026-12-20 21:30:05", "apple");
  };
  EXPECT_EQ(of(Answer::Kind::Counted, false), std::nullopt);
  EXPECT_EQ(of(Answer::Kind::Promoted, true), (Review{"2026-12-20 21:30:05", 2, "apple", true, 0}));
  EXPECT_EQ(of(Answer::Kind::Kept, true), (Review{"2026-12-20 21:30:05", 2, "apple", true, 1}));
  EXPECT_EQ(of(Answer::Kind::SetRed, true), (Review{"2026-12-20 21:30:05", 2, "apple", true, 2}));
  EXPECT_EQ(of(Answer::Kind::SetRed, false), (Review{"2026-12-20 21:30:05", 2, "apple", false, 0}));
}

const std::vector<TestEntry> kWords = {{"apple", "りんご", {3, 2, 1, 0}}, {"bird", "鳥"}};

// A main book drilled before, its answers told to its session as the courses tell them.
class ReviewHistory : public testing::Test {
 protected:
  // The files must be in the folder before StartUp reads them.
  ReviewHistory() {
    dir.WriteSjis("Kidou.dat", SettingsText(100));
    dir.WriteSjis("English.dat", DictionaryText(kWords));
    dir.WriteSjis("Kiroku.dat", RecordsText(9, kWords));
    // Reads the member at each call, so a test that moves now also moves the time the session
    // sees.
    m.Now = [this] { return now; };
    session.Hold(dir.StartUp(m), [](AppendOnlyFile&) { return std::optional<int>(); });
  }

  // Takes the time at the moment of the call, so lines expected from an earlier save must be built
  // before now is moved.
  std::string Line(const char* rest) const { return LogTime(now) + rest; }

  ProgramDir dir;
  ModVokaro2 m;
  std::chrono::system_clock::time_point now =
      std::chrono::sys_days(std::chrono::year(2026) / 12 / 20) + std::chrono::hours(9);
  // Declared after m and dir because its initializer uses both, and members are set up in the
  // order of declaration.
  BookSession session{m, dir.Path()};
};

}  // namespace

// Every grading is kept at the save, once, in the order given; the counts are the history's.
TEST_F(ReviewHistory, EverySaveAddsTheAnswersGradedSinceTheLast) {
  // A save with no answers waiting must not create the file, not even with a header alone.
  ASSERT_EQ(session.SaveRecords().error, std::nullopt);
  EXPECT_FALSE(dir.Exists("Reviews.tsv"));

  // The second number is the mode and the third the entry, 1 for apple and 2 for bird. Counted
  // leaves no line, so these three answers give two.
  session.Answered({Answer::Kind::Counted, 2, 1, 9, 10});
  session.Answered({Answer::Kind::Promoted, 2, 1, 2, 3, true});
  session.Answered({Answer::Kind::Kept, 1, 2, 0, 0, true});
  ASSERT_EQ(session.SaveRecords().historyFailure, std::nullopt);
  const std::string first = Line("\t2\tapple\t1\t0\n") + Line("\t1\tbird\t1\t1\n");
  EXPECT_EQ(dir.Read("Reviews.tsv"), std::string(kHeader) + first);

  // 30 hours lead into the next day, so the new lines carry another time than those in first,
  // which must stay as they were.
  now += std::chrono::hours(30);
  session.Answered({Answer::Kind::SetRed, 1, 2, 0, 1, true});
  session.Answered({Answer::Kind::SetRed, 4, 1, 0, 1, false});
  ASSERT_EQ(session.SaveRecords().historyFailure, std::nullopt);
  // Saving again with nothing new shows that answers already written are not added twice.
  ASSERT_EQ(session.SaveRecords().historyFailure, std::nullopt);
  EXPECT_EQ(dir.Read("Reviews.tsv"),
            std::string(kHeader) + first + Line("\t1\tbird\t1\t2\n") + Line("\t4\tapple\t0\t0\n"));
}

TEST_F(ReviewHistory, ALineAPowerCutLeftShortGoesAtTheNextSave) {
  // The torn piece has to go before the append, or the new line would run on from "07:0" and spoil
  // both.
  dir.Write("Reviews.tsv", kTwo + "2026-12-21 07:0");
  session.Answered({Answer::Kind::Promoted, 2, 1, 2, 3, true});
  ASSERT_EQ(session.SaveRecords().historyFailure, std::nullopt);
  EXPECT_EQ(dir.Read("Reviews.tsv"), kTwo + Line("\t2\tapple\t1\t0\n"));
}

// One that is no review history is set aside with what it holds and told of, as History.tsv is;
// a new one begins with the save's answers.
TEST_F(ReviewHistory, OneThatIsNoneIsSetAsideAndANewOneBegun) {
  dir.Write("Reviews.tsv", "garbage\n");
  session.Answered({Answer::Kind::Promoted, 2, 1, 2, 3, true});
  const SaveOutcome saved = session.SaveRecords();
  ASSERT_EQ(saved.error, std::nullopt);
  ASSERT_TRUE(saved.historyFailure);
  EXPECT_EQ(saved.historyFailure->problem, DataProblem::HistoryBroken);
  EXPECT_EQ(saved.historyFailure->file, "Reviews.tsv");
  // The partner field names the file the old history was moved to, relative to the data folder.
  EXPECT_EQ(dir.Read(saved.historyFailure->partner), "garbage\n");
  EXPECT_NE(Describe(*saved.historyFailure).find("Reviews-broken-"), std::string::npos);
  EXPECT_EQ(dir.Read("Reviews.tsv"), std::string(kHeader) + Line("\t2\tapple\t1\t0\n"));
}

TEST_F(ReviewHistory, ABrokenLineFoundOnReadingSetsItAside) {
  const std::string broken = kTwo + "2026-12-21 07:00:00\t9\tapple\t1\t0\n";
  dir.Write("Reviews.tsv", broken);
  const auto read = ReadReviews(dir.Path(), now);
  ASSERT_TRUE(std::holds_alternative<DataError>(read));
  const DataError& told = std::get<DataError>(read);
  EXPECT_EQ(told.problem, DataProblem::HistoryBroken);
  EXPECT_EQ(told.line, 4);
  EXPECT_EQ(dir.Read(told.partner), broken);
  EXPECT_FALSE(dir.Exists("Reviews.tsv"));
  // The first read moved the broken file away, so the second finds none and gives an empty list
  // instead of an error.
  EXPECT_EQ(std::get<std::vector<Review>>(ReadReviews(dir.Path(), now)), std::vector<Review>());
}

// The records are saved whatever becomes of the review history, and the answers wait.
TEST_F(ReviewHistory, OneThatCannotBeWrittenHoldsUpNothing) {
  // A folder under the file's name makes writing fail, which is told as HistoryNotWritten and not
  // as a broken history.
  std::filesystem::create_directory(Utf8Path(dir.Path("Reviews.tsv")));
  // The session is only told of answers, so the test changes the records itself, as a course
  // would: the count goes from 9 to 10 and apple's state in mode 2 from 2 to 3.
  m.Kiroku(1, 0) = 10;
  m.Kiroku(2, 1) = 3;
  session.Answered({Answer::Kind::Counted, 2, 1, 9, 10});
  session.Answered({Answer::Kind::Promoted, 2, 1, 2, 3, true});
  const SaveOutcome saved = session.SaveRecords();
  EXPECT_EQ(saved.error, std::nullopt);
  ASSERT_TRUE(saved.historyFailure);
  EXPECT_EQ(saved.historyFailure->problem, DataProblem::HistoryNotWritten);
  EXPECT_EQ(dir.ReadSjis("Kiroku.dat"),
            RecordsText(10, {{"apple", "りんご", {3, 3, 1, 0}}, {"bird", "鳥"}}));

  std::filesystem::remove(Utf8Path(dir.Path("Reviews.tsv")));
  // No answer is told again here, so the line that now appears can come only from the one kept
  // after the failed save.
  ASSERT_EQ(session.SaveRecords().historyFailure, std::nullopt);
  EXPECT_EQ(dir.Read("Reviews.tsv"), std::string(kHeader) + Line("\t2\tapple\t1\t0\n"));
}
