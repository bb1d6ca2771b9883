#include "drill/TypedCourse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drill/CourseFixture.h"

using namespace core;
using namespace drill;

namespace {

using Step = TypedCourse::Step;
using Verdict = TypedCourse::Verdict;

// What a step asks of the window, in a fixed order: "box=…", "focus", "sound=R" or "sound=W",
// "spoken", "timer=start" or "timer=stop", "new", "empty".
std::string Describe(const Step& step) {
  std::vector<std::string> parts;
  if (step.boxText) parts.push_back("box=" + *step.boxText);
  if (step.focusBox) parts.push_back("focus");
  if (step.sound != Verdict::None)
    parts.push_back(step.sound == Verdict::Right ? "sound=R" : "sound=W");
  if (step.spoken) parts.push_back("spoken");
  if (step.timer == TypedCourse::Timer::Start) parts.push_back("timer=start");
  if (step.timer == TypedCourse::Timer::Stop) parts.push_back("timer=stop");
  if (step.newQuestion) parts.push_back("new");
  if (step.noQuestionLeft) parts.push_back("empty");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

std::string Pictures(const TypedCourse::View& view) {
  return std::string(view.rightPicture ? "R" : "") + (view.wrongPicture ? "W" : "");
}

// A course in mode 2, the English word typed for its meaning, on a dictionary whose words each
// have a different first letter.
class Typed : public testing::Test {
 protected:
  Typed() {
    f.drill.State().Mode = 2;
    course.Start();
    asked = f.drill.State().QNo;
    f.answers.Take();
  }

  // One action of the learner or the timer: "right" and "wrong" submit the expected answer or
  // another text, "tick" is one timer tick, and "hint", "pass", "next" and "leave" as their names.
  Step Do(const std::string& action) {
    if (action == "right") return course.Submit(f.drill.Answer());
    if (action == "wrong") return course.Submit("zzz");
    if (action == "tick") return course.Tick();
    if (action == "hint") return course.Hint();
    if (action == "pass") return course.Pass();
    if (action == "next") return course.NextAfterPass();
    if (action == "leave") return course.Leave();
    ADD_FAILURE() << "no action " << action;
    return {};
  }

  struct Beat {
    const char* action;
    const char* effects;   // Describe of the step
    const char* pictures;  // the reaction pictures shown after it
    const char* answers;   // what it told the sink, with {q} for the question asked first
  };

  // Runs the beats in order, checking each; {q} in `answers` stands for the first question's row.
  void Play(const std::vector<Beat>& beats) {
    for (std::size_t i = 0; i < beats.size(); ++i) {
      const Beat& beat = beats[i];
      SCOPED_TRACE(testing::Message() << "beat " << i + 1 << " (" << beat.action << ")");
      const Step step = Do(beat.action);
      EXPECT_EQ(Describe(step), beat.effects);
      EXPECT_EQ(Pictures(course.Shown()), beat.pictures);
      std::string expected = beat.answers;
      for (std::size_t at; (at = expected.find("{q}")) != std::string::npos;) {
        expected.replace(at, 3, std::to_string(asked));
      }
      EXPECT_EQ(f.answers.Take(), expected);
    }
  }

  CourseFixture f{{{"apple", "りんご"},
                   {"banana", "バナナ"},
                   {"cherry", "さくらんぼ"},
                   {"date", "なつめやし"},
                   {"elder", "ニワトコ"}}};
  TypedCourse course{f.drill, f.spellings};
  std::int16_t asked = 0;
};

}  // namespace

TEST_F(Typed, StartAsksTheFirstQuestionWithItsLampAndAnEmptyBox) {
  TypedCourse fresh(f.drill, f.spellings);
  const Step step = fresh.Start();
  EXPECT_EQ(Describe(step), "box= focus new");
  EXPECT_EQ(fresh.Shown().title, "和　→　英");
  EXPECT_EQ(fresh.Shown().question, f.drill.Question());
  EXPECT_EQ(fresh.Shown().prompt, "訳を入力してください？");
  EXPECT_TRUE(fresh.Shown().hintButton);
  EXPECT_FALSE(fresh.Shown().passed);
  EXPECT_EQ(Pictures(fresh.Shown()), "");
}

// The whole feedback of a right answer: counted at once, the picture and its sound at the first
// tick, graded and the next question at the fifth, the picture gone after the tenth.
TEST_F(Typed, ARightAnswerIsCountedAtOnceAndGradedAtTheFifthTick) {
  Play({
      {"right", "timer=start", "", "counted {q}"},
      {"tick", "sound=R", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "box= focus spoken new", "R", "promoted {q} 0>2"},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "timer=stop", "", ""},
  });
  EXPECT_NE(f.drill.State().QNo, asked);
  EXPECT_EQ(f.Total(), 1);
  EXPECT_EQ(f.m.Kiroku(2, asked), StateYellow);
  EXPECT_FALSE(course.FeedbackRunning());
  EXPECT_EQ(course.TicksCounted(), 0);
  EXPECT_EQ(course.LatestVerdict(), Verdict::Right);
}

TEST_F(Typed, AWrongAnswerIsNeitherCountedNorGradedAndTheQuestionStays) {
  Play({
      {"wrong", "timer=start", "", ""},
      {"tick", "sound=W", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "", "W", ""},
      {"tick", "timer=stop", "", ""},
  });
  EXPECT_EQ(f.drill.State().QNo, asked);
  EXPECT_EQ(f.Total(), 0);
  EXPECT_EQ(f.State(), StateNew);
}

// Corrected before the fifth tick, a wrong answer is right: graded and replaced at that tick,
// without a second sound, the wrong picture staying above the right one until the end.
TEST_F(Typed, AWrongAnswerCorrectedWithinItsFeedbackIsGradedAtItsFifthTick) {
  Play({
      {"wrong", "timer=start", "", ""},
      {"tick", "sound=W", "W", ""},
      {"tick", "", "W", ""},
      {"right", "timer=start", "W", "counted {q}"},
      {"tick", "", "RW", ""},
      {"tick", "", "RW", ""},
      {"tick", "box= focus spoken new", "RW", "promoted {q} 0>2"},
  });
  for (int i = 0; i < 5; ++i) course.Tick();
  EXPECT_EQ(Describe(course.Tick()), "timer=stop");
  EXPECT_EQ(Pictures(course.Shown()), "");
}

// Each Enter counts; the grading and the next question come once.
TEST_F(Typed, EnterPressedAgainBeforeTheFifthTickCountsEachTimeButGradesOnce) {
  Play({
      {"right", "timer=start", "", "counted {q}"},
      {"right", "timer=start", "", "counted {q}"},
      {"tick", "sound=R", "R", ""},
      {"right", "timer=start", "R", "counted {q}"},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "box= focus spoken new", "R", "promoted {q} 0>2"},
  });
  EXPECT_EQ(f.Total(), 3);
}

// Between the fifth and the last tick a right answer to the new question is counted, but the
// feedback runs out without grading it.
TEST_F(Typed, ARightAnswerLateInARunningFeedbackIsCountedButNotGraded) {
  Do("right");
  for (int i = 0; i < 6; ++i) course.Tick();
  const std::int16_t second = f.drill.State().QNo;
  f.answers.Take();
  EXPECT_EQ(Describe(course.Submit(f.drill.Answer())), "timer=start");
  EXPECT_EQ(f.answers.Take(), "counted " + std::to_string(second));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Describe(course.Tick()), "");
  EXPECT_EQ(Describe(course.Tick()), "timer=stop");
  EXPECT_EQ(f.drill.State().QNo, second);
  EXPECT_EQ(f.answers.Take(), "");
}

TEST_F(Typed, TheHintsUsedDecideTheGrading) {
  struct Case {
    int hintsBefore;
    int hintsAfter;  // taken after the submission, before the fifth tick
    std::int16_t before;
    const char* told;
    std::int16_t after;
  };
  const Case cases[] = {
      {0, 0, StateYellow, "promoted", StateBlue}, {0, 0, StateBlue, "promoted", StateBlue},
      {1, 0, StateYellow, "kept", StateYellow},   {0, 1, StateBlue, "kept", StateBlue},
      {2, 0, StateBlue, "hinted", StateRed},      {1, 1, StateYellow, "hinted", StateRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hintsBefore << " hints before, " << c.hintsAfter
                                    << " after, from state " << c.before);
    const std::int16_t q = f.drill.State().QNo;
    f.m.Kiroku(2, q) = c.before;
    for (int i = 0; i < c.hintsBefore; ++i) course.Hint();
    course.Submit(f.drill.Answer());
    course.Tick();
    for (int i = 0; i < c.hintsAfter; ++i) course.Hint();
    for (int i = 0; i < 10; ++i) course.Tick();
    EXPECT_EQ(f.m.Kiroku(2, q), c.after);
    EXPECT_EQ(f.answers.Take(), "counted " + std::to_string(q) + ", " + c.told + " " +
                                    std::to_string(q) + " " + std::to_string(c.before) + ">" +
                                    std::to_string(c.after));
    EXPECT_TRUE(course.Shown().hintButton);
    EXPECT_EQ(f.drill.State().HintCount, 0);
  }
}

TEST_F(Typed, EachHintShowsOneMoreLetterAndTheSecondHidesTheButton) {
  struct Case {
    const char* answer;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"apple", "a", "ap"}, {"I", "I", "I"}, {"りんご", "り", "りん"}, {"", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    f.m.Words(0, f.drill.State().QNo) = c.answer;
    EXPECT_EQ(Describe(course.Hint()), std::string("box=") + c.first + " focus");
    EXPECT_TRUE(course.Shown().hintButton);
    EXPECT_EQ(Describe(course.Hint()), std::string("box=") + c.second + " focus");
    EXPECT_FALSE(course.Shown().hintButton);
    EXPECT_EQ(f.drill.State().HintCount, 2);
    f.drill.State().HintCount = 0;
    course.Start();
  }
}

TEST_F(Typed, APassCountsAndShowsTheAnswerAndTheNextQuestionSetsItRed) {
  f.m.Kiroku(2, asked) = StateBlue;
  const std::string answer = f.drill.Answer();
  Play({
      {"pass", ("box=" + answer + " spoken").c_str(), "", "counted {q}"},
  });
  EXPECT_TRUE(course.Shown().passed);
  EXPECT_EQ(course.Shown().prompt, "正解は");
  Play({
      {"next", "box= focus new", "", "red {q} 3>1"},
  });
  EXPECT_FALSE(course.Shown().passed);
  EXPECT_EQ(course.Shown().prompt, "訳を入力してください？");
  EXPECT_NE(f.drill.State().QNo, asked);
  EXPECT_EQ(f.Total(), 1);
}

// Enter on the answer a pass has shown submits it as right: counted again, graded by the hints,
// and the next question comes while 次の問題 still covers 決定.
TEST_F(Typed, EnterAfterAPassSubmitsTheShownAnswerAsRight) {
  const std::string answer = f.drill.Answer();
  course.Pass();
  f.answers.Take();
  Play({
      {"right", "timer=start", "", "counted {q}"},
      {"tick", "sound=R", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "", "R", ""},
      {"tick", "box= focus spoken new", "R", "promoted {q} 0>2"},
  });
  EXPECT_TRUE(course.Shown().passed);
  EXPECT_EQ(course.Shown().prompt, "正解は");
  EXPECT_EQ(f.Total(), 2);
}

TEST_F(Typed, LeavingGradesARightAnswerWhoseGradingTickHasNotComeAndStopsTheTicks) {
  Play({
      {"right", "timer=start", "", "counted {q}"},
      {"tick", "sound=R", "R", ""},
      {"leave", "timer=stop", "", "promoted {q} 0>2"},
      {"leave", "", "", ""},
  });
  EXPECT_FALSE(course.FeedbackRunning());
  EXPECT_EQ(f.drill.State().QNo, asked);
}

TEST_F(Typed, LeavingAfterTheGradingTickGradesNothingMore) {
  Do("right");
  for (int i = 0; i < 7; ++i) course.Tick();
  f.answers.Take();
  EXPECT_EQ(Describe(course.Leave()), "timer=stop");
  EXPECT_EQ(f.answers.Take(), "");
}

// The editor took the question away during its feedback: nothing is graded, the pass is left,
// and the course goes on with another question.
TEST_F(Typed, AQuestionTakenAwayIsGradedNoMore) {
  course.Pass();
  Do("right");
  course.Tick();
  f.answers.Take();
  f.drill.State().QNo = 0;
  EXPECT_EQ(Describe(course.GoOnWithoutTheQuestion()), "box= focus timer=stop new");
  EXPECT_FALSE(course.Shown().passed);
  EXPECT_EQ(Pictures(course.Shown()), "");
  EXPECT_FALSE(course.FeedbackRunning());
  EXPECT_EQ(f.answers.Take(), "");
}

TEST_F(Typed, NoQuestionLeftOnceTheDictionaryIsEmptied) {
  f.m.WordCount = 0;
  EXPECT_EQ(Describe(course.NextAfterPass()), "empty");
}

// The box's text is compared exactly, once both are what the data files hold.
TEST(TypedAnswer, IsRightOnlyWhenItEqualsTheAnswerExactly) {
  struct Case {
    const char* expected;
    const char* typed;
    bool right;
  };
  const Case cases[] = {
      {"apple", "apple", true},       {"apple", "Apple", false},   {"apple", "apple ", false},
      {"apple", "ａｐｐｌｅ", false}, {"apple", " apple", false},  {"", "", true},
      {"～から", "〜から", true},     {"りんご", "リンゴ", false}, {"りんご", "りんご　", false},
      {"apple", "apple\x01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.typed << "' for '" << c.expected << "'");
    CourseFixture f(CourseFixture::Words{{c.expected, "意味"}});
    f.drill.State().Mode = 2;
    TypedCourse course(f.drill, f.spellings);
    course.Start();
    course.Submit(c.typed);
    EXPECT_EQ(course.LatestVerdict(),
              c.right ? TypedCourse::Verdict::Right : TypedCourse::Verdict::Wrong);
    EXPECT_EQ(f.Total(), c.right ? 1 : 0);
  }
}

namespace {

// Beside the entry asked, words whose meanings a near miss may be.
const CourseFixture::Words kNeighbours = {{"early", "早い"},     {"primarily", "主として"},
                                          {"require", "要する"}, {"demand", "必要とする／要求する"},
                                          {"may", "してもよい"}, {"later", "後で"}};

// As the build delivers them: the other spellings of darkness=暗やみ and of fast=速い, one of which
// is early's meaning.
constexpr std::string_view kDeliveredSpellings =
    "# from EDICT\n"
    "darkness\t暗やみ\t暗闇\tくらやみ\n"
    "fast\t速い\t早い\tはやい\n";

}  // namespace

// Each row: the entry asked (its word and meaning) in a mode, the text typed, and whether it is
// right judged exactly (unchecked) and with variants (checked).
TEST(TypedAnswer, WithVariantsAcceptsWhatTheLearnerMeansAndNoOtherWord) {
  struct Case {
    int mode;
    const char* word;
    const char* meaning;
    const char* typed;
    bool exactly;
    bool withVariants;
  };
  const Case cases[] = {
      {1, "apple", "りんご", "りんご", true, true},
      {1, "apple", "りんご", "リンゴ", false, true},
      {1, "apple", "リンゴ", "りんご", false, true},
      {1, "apple", "りんご", "ﾘﾝｺﾞ", false, true},
      {1, "pen", "ペン", "ﾍﾟﾝ", false, true},
      {1, "computer", "コンピューター", "ｺﾝﾋﾟｭｰﾀｰ", false, true},
      {1, "computer", "コンピューター", "コンピュータ", false, true},
      {1, "computer", "コンピュータ", "こんぴゅーたー", false, true},
      {1, "computer", "コンピューター", "コンピュータの", false, false},
      {1, "apple", "りんご", "りんご　", false, true},
      {1, "apple", "りんご", " りんご", false, true},
      {1, "apple", "りんご", "りんご。", false, true},
      {1, "apple", "りんご", "りんご！", false, true},
      {1, "apple", "りんご", "りんご!", false, true},
      {1, "T-shirt", "Tシャツ", "Ｔシャツ", false, true},
      {1, "March", "3月", "３月", false, true},
      {1, "from", "～から", "〜から", true, true},
      {1, "from", "～から", "~から", false, true},
      {1, "after", "の後で／後で", "後で", false, true},
      {1, "after", "の後で／後で", "の後で", false, true},
      {1, "after", "の後で／後で", "の後で／後で", true, true},
      {1, "after", "の後で／後で", "後", false, false},
      // Without the alternative, the particle is missing: 後で is later's.
      {1, "after", "の後で", "後で", false, false},
      {1, "darkness", "暗やみ", "くらやみ", false, true},
      {1, "darkness", "暗やみ", "暗闇", false, true},
      {1, "darkness", "暗やみ", "クラヤミ", false, true},
      {1, "darkness", "暗やみ", "暗がり", false, false},
      // The spellings are the delivered word's with its delivered meaning.
      {1, "dark", "暗やみ", "暗闇", false, false},
      {1, "darkness", "暗黒", "暗闇", false, false},
      {1, "fast", "速い", "はやい", false, true},
      {1, "fast", "速い", "早い", false, false},
      {1, "mosquito", "カ", "カー", false, false},
      {1, "ache", "鈍い痛み", "鋭い痛み", false, false},
      {1, "mainly", "主に", "主として", false, false},
      {1, "apple", "りんご", "みかん", false, false},
      {1, "apple", "りんご", "りんご\x01", false, false},
      {1, "nothing", "", "", true, true},
      {2, "apple", "りんご", "apple", true, true},
      {2, "apple", "りんご", "ａｐｐｌｅ", false, true},
      {2, "apple", "りんご", "apple　", false, true},
      {2, "apple", "りんご", " apple", false, true},
      {2, "apple", "りんご", "Apple", false, false},
      {2, "May", "五月", "may", false, false},
      {2, "need", "必要とする", "ｎｅｅｄ　", false, true},
      {2, "need", "必要とする", "require", false, false},
      // demand means 必要とする too.
      {2, "need", "必要とする", "demand", false, true},
      {2, "need", "必要とする", "demands", false, false},
  };
  for (const Case& c : cases) {
    for (const Judging judging : {Judging::Exact, Judging::Variants}) {
      const bool right = judging == Judging::Exact ? c.exactly : c.withVariants;
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", '" << c.typed << "' for " << c.word
                                      << "=" << c.meaning << ", "
                                      << (judging == Judging::Exact ? "exactly" : "with variants"));
      CourseFixture::Words words = {{c.word, c.meaning}};
      words.insert(words.end(), kNeighbours.begin(), kNeighbours.end());
      CourseFixture f(words);
      f.spellings = Spellings::Parse(kDeliveredSpellings);
      f.drill.State().Mode = static_cast<std::int16_t>(c.mode);
      TypedCourse course(f.drill, f.spellings);
      course.Start();
      f.drill.State().QNo = 1;
      const Step step = course.Submit(c.typed, judging);
      EXPECT_EQ(course.LatestVerdict(), right ? Verdict::Right : Verdict::Wrong);
      EXPECT_EQ(f.Total(), right ? 1 : 0);
      // Right but written otherwise, the box shows the answer as the dictionary holds it.
      const bool otherwise = right && !c.exactly;
      EXPECT_EQ(step.boxText,
                otherwise ? std::optional<std::string>(f.drill.Answer()) : std::nullopt);
    }
  }
}

// A wrong English word that is another entry's is explained in the prompt's place, with variants
// only, until the next submission or question.
TEST_F(Typed, WithVariantsAWrongWordThatIsAnotherEntryIsExplained) {
  const std::int16_t other = asked == 1 ? 2 : 1;
  const std::string word = f.m.Words(0, other);
  const std::string explained = word + " は「" + f.m.Words(1, other) + "」の英単語です。";

  course.Submit(word);
  EXPECT_EQ(course.Shown().explanation, "");
  course.Submit(word, Judging::Variants);
  EXPECT_EQ(course.Shown().explanation, explained);
  EXPECT_EQ(course.Shown().prompt, "訳を入力してください？");
  course.Submit("zzz", Judging::Variants);
  EXPECT_EQ(course.Shown().explanation, "");

  course.Submit(word, Judging::Variants);
  course.Pass();
  EXPECT_EQ(course.Shown().explanation, "");
  course.NextAfterPass();
  course.Submit(f.m.Words(0, f.drill.State().QNo == 1 ? 2 : 1), Judging::Variants);
  EXPECT_NE(course.Shown().explanation, "");
  course.Submit(f.drill.Answer(), Judging::Variants);
  for (int i = 0; i < 5; ++i) course.Tick();
  EXPECT_EQ(course.Shown().explanation, "");
  course.Submit(f.m.Words(0, f.drill.State().QNo == 1 ? 2 : 1), Judging::Variants);
  course.Leave();
  EXPECT_EQ(course.Shown().explanation, "");
}

TEST(TypedCourseModes, Mode1AsksTheEnglishWordAndSpeaksItWithTheQuestion) {
  CourseFixture f(CourseFixture::Words{{"apple", "りんご"}, {"pear", "なし"}});
  f.drill.State().Mode = 1;
  TypedCourse course(f.drill, f.spellings);
  const TypedCourse::Step step = course.Start();
  EXPECT_EQ(course.Shown().title, "英　→　和");
  EXPECT_EQ(step.spoken, course.Shown().question);
  EXPECT_EQ(f.drill.Answer(), f.m.Words(1, f.drill.State().QNo));
  // A right answer's word is Japanese: nothing to speak but the next question.
  course.Submit(f.drill.Answer());
  for (int i = 0; i < 4; ++i) course.Tick();
  const TypedCourse::Step graded = course.Tick();
  EXPECT_EQ(graded.spoken, f.m.Words(0, f.drill.State().QNo));
  EXPECT_EQ(course.Pass().spoken, std::nullopt);
}
