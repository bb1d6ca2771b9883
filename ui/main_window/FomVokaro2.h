#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <string>
#include <utility>

#include "core/books/BookSession.h"
#include "core/folder/SaveOutcome.h"
#include "core/folder/Startup.h"
#include "core/format/DataError.h"
#include "core/tables/ModVokaro2.h"
#include "drill/Drill.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "drill/Spellings.h"
#include "ui/dictionary_editor/FomDoc.h"
#include "ui/history_viewer/FomRireki.h"
#include "ui/main_window/Choices.h"
#include "ui/settings_viewer/FomCP.h"

class CourseSelection;
class EasyCourse;
class NormalCourse;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace toolkit {
class Announcer;
class ClickArea;
}  // namespace toolkit

// The main window (its names are explained in docs/NAMES.md): the course selection, the normal
// course (modes 1 and 2, typed answers) and the easy course (modes 3 and 4, self-graded) on three
// panels at the same place, one shown at a time. Each panel is a widget that owns its controls;
// the window lays them out with the lamps, the reaction pictures and the menus, and goes from one
// to another.
class FomVokaro2 : public QMainWindow, private core::AnswerSink {
  Q_OBJECT

 public:
  // Which panel is on show.
  enum class Screen { Selection, Normal, Easy };

  // PickQuestion draws from `generator`; tests give a seeded one. Builds the controls without
  // reading `m`, so that the data may still be loading meanwhile; the window reads them first when
  // it is first shown (Form_Load). `dataFolder`, ending in "/", is the main book, which the run
  // starts on; the word books lie under it. The feedback sounds are read from `soundDir`, ending
  // in "/".
  FomVokaro2(core::ModVokaro2& m, std::string dataFolder, std::string soundDir,
             drill::Generator generator = drill::Generator(), QWidget* parent = nullptr);
  // Closes nothing and saves nothing: an editor or viewer still open goes with the window.
  ~FomVokaro2() override;

  Screen Shown() const { return screen_; }
  const drill::DrillState& CurrentDrill() const { return drill_.State(); }
  // The dictionary editor and the settings viewer while they are open, otherwise null.
  FomDoc* DictionaryEditor() const { return docWindow_; }
  FomCP* SettingsViewer() const { return cpWindow_; }
  FomRireki* HistoryViewer() const { return rirekiWindow_; }

  // Keeps the start that read the tables, and with it the data folder's lock, for as long as its
  // book is open: opening another book lets it go.
  // What the start brought back from the answer log a crash left is told once the window shows.
  // `sync` stands in for the answer log's sync in tests.
  void HoldStart(core::Start start, core::AnswerLog::Sync sync = &core::AppendOnlyFile::SyncData);
  // The run's book, for tests.
  core::BookSession& Session() { return session_; }
  // The other spellings of the delivered words, which the typed course accepts with variants.
  void TakeSpellings(drill::Spellings spellings) { spellings_ = std::move(spellings); }
  // The open book's name, empty for the main book.
  const std::string& BookName() const { return session_.Name(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void ComS_Click(int index);
  void ComR_Click();
  void MnuEnd_Click();
  void MnuReSet_Click();
  void MnuDoc_Click();
  void MnuSpeak_Click(bool checked);
  void MnuYure_Click(bool checked);
  void MnuReview_Click(bool checked);
  void MnuVer_Click();
  void MnuRireki_Click();
  void ImgCeacret_Click();
  // Whether English can be spoken, which the menu item shows: disabled, with the reason as its tip,
  // where it cannot, and while the engine has not answered yet.
  void ShowSpeechChoice();
  // Keeps the question on the same word when the editor moves the rows; when the editor took the
  // word away, goes on to the next question. A reinitialisation redraws the scores.
  void DictionaryChanged(const core::DictionaryChange& change);
  // The editor has emptied the dictionary under a running course: says so and returns to the
  // course selection.
  void LeaveEmptiedCourse();
  // ファイル → 単語帳 as it opens: the main book and every book there is now, the open one checked.
  void FillBookMenu();
  // Saves the open book as 終了 does, then starts book `name` (empty: the main book) as the
  // program's start does and shows it. A save that is refused, or a book that does not start,
  // leaves the open book open.
  void OpenBook(const std::string& name);

 private:
  void BuildLayout();
  void BuildMenus();
  void ConnectHandlers();

  void Form_Load();
  void Form_QueryUnload();
  // Counts the states into the snapshot Tally, then shows the total question count and the four
  // mastery percentages on the course selection.
  void RefreshScores();
  void ShowLamp(std::int16_t state);
  // The reaction pictures; one coming on show is also said, by its name, to a screen reader.
  void ShowVerdict(bool right, bool wrong, const QString& explanation);
  void SayDictionaryEmpty();
  void ShowTitle();
  // The editor and the settings viewer show the open book: they close, the editor saving as its
  // close does.
  void CloseCompanions();

  // Keeps the choice the learner has just changed, or says that it holds for this run only.
  void KeepChoice(Choice changed, const QString& item);
  // False when the save was refused.
  bool SaveRecordsOrSay();
  void SayDataError(const core::DataError& error);
  // What a save went ahead without, what kept it from being done, and a history it could not bring
  // up to date; then the history window follows.
  void TellSaved(const core::SaveOutcome& saved);
  // Draws the history window again, when it is open, with what the answers say of the learner.
  void FollowHistory();
  // The open book's review history, read for the recall model; one that is none is set aside and
  // told of, and the model begins without it.
  void LearnReviews();
  // What the open book's start brought back from its answer log, or set aside, and how its save
  // went.
  void TellStarted();

  // Each answer of the courses goes to the book's log and its history; once the course's step is
  // over, a log that could not be written is told of, and a save made when one is due.
  void Answered(const core::Answer& answer) override;
  void AfterAnswers();

  core::ModVokaro2& m_;
  core::BookSession session_;
  const std::string soundDir_;
  drill::Drill drill_;
  Choices choices_;
  drill::Spellings spellings_;
  Screen screen_ = Screen::Selection;
  bool loaded_ = false;
  bool afterAnswersDue_ = false;

  CourseSelection* selection_ = nullptr;
  NormalCourse* normal_ = nullptr;
  EasyCourse* easy_ = nullptr;
  std::array<QLabel*, 2> PicOruno{};
  QPushButton* ComR = nullptr;
  std::array<QLabel*, 5> PicP{};
  toolkit::ClickArea* ImgCeacret = nullptr;
  toolkit::Announcer* announcer_ = nullptr;
  QMenu* MnuBook = nullptr;
  QMenu* MnuOp = nullptr;
  QAction* MnuEnd = nullptr;
  QAction* MnuReSet = nullptr;
  QAction* MnuDoc = nullptr;
  QAction* MnuSpeak = nullptr;
  QAction* MnuYure = nullptr;
  QAction* MnuReview = nullptr;
  QAction* MnuRireki = nullptr;
  QAction* MnuVer = nullptr;

  QPointer<FomDoc> docWindow_;
  QPointer<FomCP> cpWindow_;
  QPointer<FomRireki> rirekiWindow_;
};
