#include "core/books/BookSession.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/books/Books.h"
#include "core/books/ListDrop.h"
#include "core/folder/DataFiles.h"
#include "core/history/HistoryFile.h"
#include "core/wordlist/WordListFile.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"

using namespace core;

namespace {

const std::vector<TestEntry> kMain = {{"apple", "りんご", {3, 2, 1, 0}}, {"bird", "鳥"}};

// A main book drilled before, and the book "b" made from a list.
class Session : public testing::Test {
 protected:
  Session() {
    dir.WriteSjis("Kidou.dat", SettingsText(100));
    dir.WriteSjis("English.dat", DictionaryText(kMain));
    dir.WriteSjis("Kiroku.dat", RecordsText(9, kMain));
    EXPECT_EQ(MakeBook(dir.Path(), "b", ParseListFile("cat,猫\ndog,犬\n")), std::nullopt);
    session.Hold(dir.StartUp(m));
  }

  bool MainLocked() const {
    ModVokaro2 other;
    return StartUp(other, dir.Path()).outcome == StartOutcome::Fail;
  }

  ProgramDir dir;
  ModVokaro2 m;
  BookSession session{m, dir.Path()};
  int asked = 0;
  Question never = [this](const std::string&) {
    ++asked;
    return false;
  };
};

}  // namespace

// Asked questions and answers the grading promoted are what the history counts; a right answer
// after one hint, or a wrong one, is a question without a right answer.
TEST_F(Session, CountsTheAnswersItIsToldIntoTheHistoryOfTheirSave) {
  session.Answered({Answer::Kind::Counted, 2, 1});
  session.Answered({Answer::Kind::Promoted, 2, 1, 0, 2});
  session.Answered({Answer::Kind::Counted, 2, 2});
  session.Answered({Answer::Kind::Kept, 2, 2, 1, 1});
  session.Answered({Answer::Kind::Counted, 3, 1});
  session.Answered({Answer::Kind::SetRed, 3, 1, 3, 1});
  const SaveOutcome saved = session.SaveRecords();
  ASSERT_EQ(saved.error, std::nullopt);
  EXPECT_EQ(saved.historyFailure, std::nullopt);
  const History history = std::get<History>(ReadHistory(dir.Path()));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].courses[1].asked, 2);
  EXPECT_EQ(history[0].courses[1].right, 1);
  EXPECT_EQ(history[0].courses[2].asked, 1);
  EXPECT_EQ(history[0].courses[2].right, 0);

  // Counted once: the next save adds nothing.
  ASSERT_EQ(session.SaveRecords().error, std::nullopt);
  EXPECT_EQ(std::get<History>(ReadHistory(dir.Path()))[0].courses[1].asked, 2);
}

TEST_F(Session, OpensABookAndLetsTheMainBookGo) {
  const BookSession::Opening opened = session.Open("b", never);
  EXPECT_EQ(opened.outcome, BookSession::Opening::Outcome::Opened);
  EXPECT_EQ(opened.historySetAside, std::nullopt);
  EXPECT_EQ(session.Name(), "b");
  EXPECT_EQ(m.WordCount, 2);
  EXPECT_EQ(m.Words(0, 2), "dog");
  EXPECT_EQ(m.AppDir, BookFolder(dir.Path(), "b"));
  EXPECT_FALSE(MainLocked());

  // Its saves are its own.
  session.Answered({Answer::Kind::Counted, 1, 1});
  ASSERT_EQ(session.SaveRecords().error, std::nullopt);
  EXPECT_EQ(std::get<History>(ReadHistory(BookFolder(dir.Path(), "b")))[0].courses[0].asked, 1);
  EXPECT_FALSE(dir.Exists("History.tsv"));

  EXPECT_EQ(session.Open("", never).outcome, BookSession::Opening::Outcome::Opened);
  EXPECT_EQ(session.Name(), "");
  EXPECT_EQ(m.Words(0, 1), "apple");
  EXPECT_EQ(asked, 0);
}

// The book's broken history is set aside as it opens, and told of once, as at a start.
TEST_F(Session, SetsABrokenHistoryOfTheBookAsideAtOnce) {
  dir.Write("books/b/History.tsv", "garbage");
  m.Now = [] { return std::chrono::system_clock::from_time_t(0); };
  const BookSession::Opening opened = session.Open("b", never);
  EXPECT_EQ(opened.outcome, BookSession::Opening::Outcome::Opened);
  ASSERT_TRUE(opened.historySetAside);
  EXPECT_EQ(opened.historySetAside->problem, DataProblem::HistoryBroken);
  EXPECT_FALSE(dir.Exists("books/b/History.tsv"));
  EXPECT_EQ(dir.Read("books/b/" + opened.historySetAside->partner), "garbage");
}

// A book that does not start leaves the open one open: its tables, its lock, its name.
TEST_F(Session, ABookThatDoesNotStartLeavesTheOpenOneAsItWas) {
  struct Case {
    const char* name;
    std::string settings;
    BookSession::Opening::Outcome outcome;
  };
  const Case cases[] = {
      {"Disabled", "2" + SettingsText(100).substr(1), BookSession::Opening::Outcome::Disabled},
      {"Broken", "1,x" + SettingsText(100).substr(5), BookSession::Opening::Outcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteSjis("books/b/Kidou.dat", c.settings);
    const BookSession::Opening opened = session.Open("b", never);
    EXPECT_EQ(opened.outcome, c.outcome);
    EXPECT_EQ(opened.error.has_value(), c.outcome == BookSession::Opening::Outcome::Failed);
    EXPECT_EQ(session.Name(), "");
    EXPECT_EQ(m.Words(0, 1), "apple");
    EXPECT_EQ(m.Kiroku(1, 1), 3);
    EXPECT_TRUE(MainLocked());
  }
}

// A broken file that a backup can mend is offered; declined, nothing changes.
TEST_F(Session, ABackupDeclinedLeavesTheOpenBookOpen) {
  {
    // A run on the book, whose first save keeps the book's files in a backup.
    ModVokaro2 book;
    SaveState saves;
    const Start started = StartUp(book, BookFolder(dir.Path(), "b"));
    ASSERT_EQ(started.outcome, StartOutcome::Run);
    ASSERT_EQ(SaveRecords(book, saves).error, std::nullopt);
  }
  dir.Write("books/b/Kiroku.dat", "broken");
  const BookSession::Opening opened = session.Open("b", never);
  EXPECT_EQ(opened.outcome, BookSession::Opening::Outcome::Declined);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(session.Name(), "");
  EXPECT_EQ(m.Words(0, 1), "apple");
  EXPECT_EQ(dir.Read("books/b/Kiroku.dat"), "broken");
}

TEST(ListDestination, OffersANewBookOnlyForAListThatCanMakeOne) {
  ProgramDir dir;
  dir.WriteSjis("Kidou.dat", SettingsText(100));
  ASSERT_EQ(MakeBook(dir.Path(), "old", ParseListFile("cat,猫\n")), std::nullopt);
  using Choice = ListDestination::Choice;
  struct Case {
    const char* stem;
    const char* list;
    Choice choice;
  };
  const Case cases[] = {
      {"new", "dog,犬\n", Choice::NewBookOffered},    {"old", "dog,犬\n", Choice::BookExists},
      {"CON", "dog,犬\n", Choice::NameRefused},       {"new", "dog\n", Choice::OpenBookOnly},
      {"new", "英単語,意味\n", Choice::OpenBookOnly}, {"CON", "", Choice::OpenBookOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stem << " with " << c.list);
    const ListDestination where = WhereListGoes(dir.Path(), c.stem, ParseListFile(c.list));
    EXPECT_EQ(where.choice, c.choice);
    EXPECT_EQ(where.book, c.stem);
    EXPECT_EQ(where.refusal.empty(), c.choice != Choice::NameRefused);
  }
}

// Each key typed into a meaning logs the whole of it: a meaning longer than anybody types, as a
// dictionary at the file's ceiling may hold, is kept by the next save instead.
TEST_F(Session, LogsAMeaningCorrectedUnlessItIsLongerThanAnybodyTypes) {
  m.Words(1, 1) = "りんご（果物）";
  session.MeaningChanged(1);
  EXPECT_EQ(session.LoggedChanges(), 1u);
  m.Words(1, 2).assign(BookSession::kMostLoggedMeaning + 1, 'a');
  session.MeaningChanged(2);
  EXPECT_EQ(session.LoggedChanges(), 1u);
}
