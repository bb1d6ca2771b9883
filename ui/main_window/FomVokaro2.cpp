#include "ui/main_window/FomVokaro2.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <cassert>
#include <initializer_list>
#include <utility>

#include "core/folder/DataFiles.h"
#include "core/format/FileNames.h"
#include "core/history/HistoryFile.h"
#include "core/history/ReviewFile.h"
#include "core/tables/Entries.h"
#include "drill/Modes.h"
#include "drill/RetentionTexts.h"
#include "drill/Scores.h"
#include "drill/States.h"
#include "ui/main_window/CourseSelection.h"
#include "ui/main_window/EasyCourse.h"
#include "ui/main_window/NormalCourse.h"
#include "ui/toolkit/Announcer.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/Speech.h"

using namespace core;
using namespace drill;

FomVokaro2::FomVokaro2(ModVokaro2& m, std::string dataFolder, std::string soundDir,
                       Generator generator, QWidget* parent)
    : QMainWindow(parent),
      m_(m),
      session_(m, std::move(dataFolder)),
      soundDir_(std::move(soundDir)),
      drill_(m, std::move(generator), *this) {
  BuildLayout();
  ConnectHandlers();
}

void FomVokaro2::showEvent(QShowEvent* event) {
  if (!loaded_) {
    loaded_ = true;
    Form_Load();
  }
  QMainWindow::showEvent(event);
}

void FomVokaro2::ConnectHandlers() {
  connect(selection_, &CourseSelection::courseChosen, this, &FomVokaro2::ComS_Click);
  connect(normal_, &NormalCourse::noQuestionLeft, this, &FomVokaro2::LeaveEmptiedCourse);
  connect(easy_, &EasyCourse::noQuestionLeft, this, &FomVokaro2::LeaveEmptiedCourse);
  connect(normal_, &NormalCourse::lampShown, this, &FomVokaro2::ShowLamp);
  connect(easy_, &EasyCourse::lampShown, this, &FomVokaro2::ShowLamp);
  connect(normal_, &NormalCourse::verdictShown, this, &FomVokaro2::ShowVerdict);
  connect(ComR, &QPushButton::clicked, this, &FomVokaro2::ComR_Click);
  connect(MnuEnd, &QAction::triggered, this, &FomVokaro2::MnuEnd_Click);
  connect(MnuReSet, &QAction::triggered, this, &FomVokaro2::MnuReSet_Click);
  connect(MnuBook, &QMenu::aboutToShow, this, &FomVokaro2::FillBookMenu);
  connect(MnuDoc, &QAction::triggered, this, &FomVokaro2::MnuDoc_Click);
  connect(MnuSpeak, &QAction::triggered, this, &FomVokaro2::MnuSpeak_Click);
  connect(MnuYure, &QAction::triggered, this, &FomVokaro2::MnuYure_Click);
  connect(MnuReview, &QAction::triggered, this, &FomVokaro2::MnuReview_Click);
  connect(MnuOp, &QMenu::aboutToShow, this, &FomVokaro2::ShowSpeechChoice);
  // The engine answers on a thread of its own, opened menu or not.
  connect(toolkit::EnglishSpeechStatus(), &toolkit::SpeechStatus::changed, this,
          &FomVokaro2::ShowSpeechChoice);
  connect(MnuVer, &QAction::triggered, this, &FomVokaro2::MnuVer_Click);
  connect(MnuRireki, &QAction::triggered, this, &FomVokaro2::MnuRireki_Click);
  connect(ImgCeacret, &toolkit::ClickArea::clicked, this, &FomVokaro2::ImgCeacret_Click);
}

void FomVokaro2::Form_Load() {
  for (QFrame* panel : std::initializer_list<QFrame*>{selection_, normal_, easy_}) {
    panel->move(50, 50);
  }
  toolkit::CentreOnScreen(this);
  for (QLabel* picture : PicOruno) picture->move(360, 60);
  RefreshScores();
  // The learner's choices are the learner's, whichever book is open: the main book keeps them.
  choices_ = ReadChoices(session_.MainFolder());
  if (!choices_.problem.isEmpty()) toolkit::MsgBox(this, choices_.problem);
  MnuSpeak->setChecked(choices_.pronounce);
  MnuYure->setChecked(choices_.variants);
  selection_->ShowJudging(choices_.variants);
  MnuReview->setChecked(choices_.reviewFirst);
  drill_.AskReviewFirst(choices_.reviewFirst);
  // The speech engine is looked for once the window is on the screen, so that the first frame
  // does not wait for the look-up to start.
  if (choices_.pronounce) QTimer::singleShot(0, this, &FomVokaro2::ShowSpeechChoice);
  // Read once the window is on the screen: nothing of it is needed to show the window, and a year
  // of answers takes a few tens of milliseconds.
  QTimer::singleShot(0, this, &FomVokaro2::LearnReviews);
  // Told over the window, once it is on the screen.
  QTimer::singleShot(0, this, &FomVokaro2::TellStarted);
  // A history that is not one is set aside now, so that the learner hears of it once, on the
  // start, and never loses a day's row to it later.
  if (const auto told = SetAsideBrokenHistory(m_.AppDir, m_.Now())) SayDataError(*told);
}

void FomVokaro2::HoldStart(Start start, AnswerLog::Sync sync) {
  session_.Hold(std::move(start), std::move(sync));
}

void FomVokaro2::TellStarted() {
  const Start& started = session_.Started();
  if (const std::string restored = DescribeReplay(started.replay); !restored.empty()) {
    toolkit::MsgBox(this, QString::fromStdString(restored));
  }
  if (started.replay.setAside) SayDataError(*started.replay.setAside);
  if (started.replaySaved) TellSaved(*started.replaySaved);
}

void FomVokaro2::Answered(const Answer& answer) {
  session_.Answered(answer);
  if (afterAnswersDue_) return;
  afterAnswersDue_ = true;
  QTimer::singleShot(0, this, &FomVokaro2::AfterAnswers);
}

void FomVokaro2::AfterAnswers() {
  afterAnswersDue_ = false;
  if (const auto failure = session_.TakeLogFailure()) SayDataError(*failure);
  if (session_.CheckpointDue()) SaveRecordsOrSay();
}

FomVokaro2::~FomVokaro2() {
  // The history window first: the editor's end would redraw it.
  delete rirekiWindow_;
  delete docWindow_;
  delete cpWindow_;
}

void FomVokaro2::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  // Never refused: a failed save has been reported, and Kiroku.dat keeps its last saved content.
  event->accept();
}

void FomVokaro2::Form_QueryUnload() { SaveRecordsOrSay(); }

void FomVokaro2::RefreshScores() {
  // The snapshot that the scores show is also the one the picker weighs blue entries by, until
  // the next refresh.
  CountStates(m_, drill_.State());
  selection_->ShowScores(ScoreTexts(m_, drill_.State()));
  selection_->ShowProgress(ProgressTexts(drill_.State(), drill_.Run()));
}

void FomVokaro2::DictionaryChanged(const DictionaryChange& change) {
  // Every change of the words changes the share of each course's blue lamps. A reinitialisation
  // has saved besides, and marked the history.
  RefreshScores();
  if (change.kind == DictionaryChange::Kind::Reloaded) FollowHistory();
  DrillState& drill = drill_.State();
  if (drill.QNo == 0) return;
  drill.QNo = RowAfter(drill.QNo, change);
  if (drill.QNo != 0) return;
  // The word asked is gone: the course goes on without it.
  switch (screen_) {
    case Screen::Normal:
      normal_->GoOnWithoutTheQuestion();
      return;
    case Screen::Easy:
      easy_->GoOnWithoutTheQuestion();
      return;
    case Screen::Selection:
      return;
  }
}

void FomVokaro2::ComS_Click(int index) {
  assert(index >= 1 && index <= 4);
  if (m_.WordCount == 0) {
    SayDictionaryEmpty();
    return;
  }
  drill_.State().Mode = static_cast<std::int16_t>(index);
  if (IsTypedMode(drill_.State().Mode)) {
    screen_ = Screen::Normal;
    normal_->Start();
  } else {
    screen_ = Screen::Easy;
    easy_->Start();
  }
  selection_->hide();
  ComR->show();
}

void FomVokaro2::ComR_Click() {
  normal_->Leave();
  toolkit::StopSpeaking();
  for (QLabel* lamp : PicP) lamp->hide();
  ComR->hide();
  screen_ = Screen::Selection;
  selection_->show();
  normal_->hide();
  easy_->hide();
  RefreshScores();
}

void FomVokaro2::ShowLamp(std::int16_t state) {
  for (QLabel* lamp : PicP) lamp->hide();
  PicP[static_cast<std::size_t>(state)]->show();
}

void FomVokaro2::ShowVerdict(bool right, bool wrong, const QString& explanation) {
  // Said as it comes on show, wherever the focus is, as a learner who can see it sees it then; a
  // picture that stays on show through a second answer is not said again, nor seen anew.
  const std::array<bool, 2> shown = {right, wrong};
  for (std::size_t i = 0; i < PicOruno.size(); ++i) {
    const bool coming = shown[i] && PicOruno[i]->isHidden();
    PicOruno[i]->setVisible(shown[i]);
    if (!coming) continue;
    // With what the wrong word means, which the learner who sees the picture reads above the box.
    const bool explained = i == 1 && !explanation.isEmpty();
    announcer_->Say(PicOruno[i]->accessibleName() +
                    (explained ? QStringLiteral("　") + explanation : QString()));
  }
}

void FomVokaro2::ShowSpeechChoice() {
  const QString problem = toolkit::EnglishSpeechProblem();
  MnuSpeak->setEnabled(problem.isEmpty());
  MnuSpeak->setToolTip(problem);
  MnuSpeak->setChecked(problem.isEmpty() && choices_.pronounce);
}

void FomVokaro2::LeaveEmptiedCourse() {
  SayDictionaryEmpty();
  ComR_Click();
}

void FomVokaro2::SayDictionaryEmpty() {
  toolkit::MsgBox(this, QStringLiteral("辞書に単語が登録されていません。\r"
                                       "「オプション」の「辞書編集」で単語を登録してください。"));
}

bool FomVokaro2::SaveRecordsOrSay() {
  // With the dictionary too when the editor has changed it. The learner's records stay in memory
  // either way; the message says which files kept their old content, or that the save will be
  // completed.
  const SaveOutcome saved = session_.SaveRecords();
  TellSaved(saved);
  return !saved.Refused();
}

void FomVokaro2::SayDataError(const DataError& error) {
  toolkit::MsgBox(this, QString::fromStdString(Describe(error)));
}

void FomVokaro2::TellSaved(const SaveOutcome& saved) {
  for (const DataError& told : saved.Told()) SayDataError(told);
  FollowHistory();
}

void FomVokaro2::FollowHistory() {
  if (!rirekiWindow_) return;
  rirekiWindow_->Refresh();
  rirekiWindow_->ShowRetention(DescribeRetention(drill_.Model(), m_, LocalDay(m_.Now())));
}

void FomVokaro2::LearnReviews() {
  std::variant<std::vector<Review>, DataError> read = ReadReviews(m_.AppDir, m_.Now());
  if (const auto* error = std::get_if<DataError>(&read)) {
    SayDataError(*error);
    drill_.LearnFrom({});
    return;
  }
  drill_.LearnFrom(std::get<std::vector<Review>>(read));
}

void FomVokaro2::MnuEnd_Click() {
  SaveRecordsOrSay();
  toolkit::EndProgram();
}

void FomVokaro2::MnuReSet_Click() {
  if (toolkit::MsgBox(this, QStringLiteral("習得度の記録をすべてリセットしていいですか？"),
                      toolkit::MsgButtons::OkCancel, QStringLiteral("RESET")) != toolkit::kMsgOk) {
    return;
  }
  // A reset that is pending has zeroed the tables as one that is done.
  const SaveOutcome saved = session_.ResetRecords();
  TellSaved(saved);
  if (saved.Refused()) return;
  RefreshScores();
}

void FomVokaro2::MnuDoc_Click() {
  toolkit::ShowModeless(docWindow_, [this] {
    // With this window as the context, so that an editor left open once the window is gone
    // tells no one.
    auto* editor = new FomDoc(session_);
    connect(editor, &FomDoc::dictionaryChanged, this, &FomVokaro2::DictionaryChanged);
    connect(editor, &FomDoc::bookOpenAsked, this,
            [this](const QString& name) { OpenBook(name.toStdString()); });
    // The editor saves as it closes, and is gone after.
    connect(editor, &QObject::destroyed, this, &FomVokaro2::FollowHistory);
    return editor;
  });
}

void FomVokaro2::MnuSpeak_Click(bool checked) {
  choices_.pronounce = checked;
  if (!checked) toolkit::StopSpeaking();
  KeepChoice(Choice::Pronounce, MnuSpeak->text());
}

void FomVokaro2::MnuYure_Click(bool checked) {
  // The next submission is judged so; an answer already judged keeps its verdict.
  choices_.variants = checked;
  selection_->ShowJudging(checked);
  KeepChoice(Choice::Variants, MnuYure->text());
}

void FomVokaro2::KeepChoice(Choice changed, const QString& item) {
  if (WriteChoice(session_.MainFolder(), choices_, changed)) return;
  toolkit::MsgBox(this, QStringLiteral("「%1」の設定を「%2」に保存できませんでした。\r"
                                       "この設定は終了するまで有効です。")
                            .arg(item, QLatin1String(kChoicesFile.data(), kChoicesFile.size())));
}

void FomVokaro2::MnuReview_Click(bool checked) {
  // The next question is picked so; the one on show stays.
  choices_.reviewFirst = checked;
  drill_.AskReviewFirst(checked);
  KeepChoice(Choice::ReviewFirst, MnuReview->text());
}

void FomVokaro2::MnuVer_Click() {
  const QStringList lines = {
      QStringLiteral("Ｖｅｒ情報"),
      QStringLiteral("Vokaroマスター " PROVOKARO_VERSION),
      QString(),
      QStringLiteral("ProVokaro2 開発チーム"),
      QStringLiteral("登録単語数　") + QString::number(m_.WordCount),
  };
  toolkit::MsgBox(this, lines.join(QChar('\r')));
}

void FomVokaro2::MnuRireki_Click() {
  toolkit::ShowModeless(rirekiWindow_, [this] { return new FomRireki(m_); });
  rirekiWindow_->ShowRetention(DescribeRetention(drill_.Model(), m_, LocalDay(m_.Now())));
}

void FomVokaro2::ImgCeacret_Click() {
  toolkit::ShowModeless(cpWindow_, [this] { return new FomCP(m_); });
}
