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
#include <utility>

#include "core/folder/DataFiles.h"
#include "core/format/FileNames.h"
#include "core/history/HistoryFile.h"
#include "core/tables/Entries.h"
#include "drill/Scores.h"
#include "drill/States.h"
#include "ui/main_window/CourseSelection.h"
#include "ui/main_window/EasyCourse.h"
#include "ui/main_window/NormalCourse.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/Speech.h"

FomVokaro2::FomVokaro2(ModVokaro2& m, std::string dataFolder, Generator generator, QWidget* parent)
    : QMainWindow(parent),
      m_(m),
      dataFolder_(std::move(dataFolder)),
      generator_(std::move(generator)) {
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
  connect(normal_, &Course::dictionaryEmptied, this, &FomVokaro2::LeaveEmptiedCourse);
  connect(easy_, &Course::dictionaryEmptied, this, &FomVokaro2::LeaveEmptiedCourse);
  connect(ui_.ComR, &QPushButton::clicked, this, &FomVokaro2::ComR_Click);
  connect(ui_.MnuEnd, &QAction::triggered, this, &FomVokaro2::MnuEnd_Click);
  connect(ui_.MnuReSet, &QAction::triggered, this, &FomVokaro2::MnuReSet_Click);
  connect(ui_.MnuBook, &QMenu::aboutToShow, this, &FomVokaro2::FillBookMenu);
  connect(ui_.MnuDoc, &QAction::triggered, this, &FomVokaro2::MnuDoc_Click);
  connect(ui_.MnuSpeak, &QAction::triggered, this, &FomVokaro2::MnuSpeak_Click);
  connect(ui_.MnuOp, &QMenu::aboutToShow, this, &FomVokaro2::ShowSpeechChoice);
  // The engine answers on a thread of its own, opened menu or not.
  connect(toolkit::EnglishSpeechStatus(), &toolkit::SpeechStatus::changed, this,
          &FomVokaro2::ShowSpeechChoice);
  connect(ui_.MnuVer, &QAction::triggered, this, &FomVokaro2::MnuVer_Click);
  connect(ui_.MnuRireki, &QAction::triggered, this, &FomVokaro2::MnuRireki_Click);
  connect(ui_.ImgCeacret, &toolkit::ClickArea::clicked, this, &FomVokaro2::ImgCeacret_Click);
}

void FomVokaro2::Form_Load() {
  for (QFrame* panel : {ui_.PicFrKose, ui_.PicFrNomal, ui_.PicFrEagy}) panel->move(50, 50);
  toolkit::CentreOnScreen(this);
  for (QLabel* picture : ui_.PicOruno) picture->move(360, 60);
  RefreshScores();
  // The learner's choices are the learner's, whichever book is open: the main book keeps them.
  choices_ = ReadChoices(dataFolder_);
  ui_.MnuSpeak->setChecked(choices_.pronounce);
  // The speech engine is looked for once the window is on the screen, so that the first frame
  // does not wait for the look-up to start.
  if (choices_.pronounce) QTimer::singleShot(0, this, &FomVokaro2::ShowSpeechChoice);
  // A history that is not one is set aside now, so that the learner hears of it once, on the
  // start, and never loses a day's row to it later.
  if (const auto told = SetAsideBrokenHistory(m_.AppDir, m_.Now())) SayDataError(*told);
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
  CountStates(m_, drill_);
  selection_->ShowScores(ScoreTexts(m_, drill_));
}

void FomVokaro2::DictionaryChanged(const DictionaryChange& change) {
  // Every change of the words changes the share of each course's blue lamps. A reinitialisation
  // has saved besides, and marked the history.
  RefreshScores();
  if (change.kind == DictionaryChange::Kind::Reloaded) FollowHistory();
  if (drill_.QNo == 0) return;
  drill_.QNo = RowAfter(drill_.QNo, change);
  const bool courseRunning = ui_.PicFrKose->isHidden();
  if (drill_.QNo != 0 || !courseRunning) return;
  // The word asked is gone: the course goes on without it.
  if (drill_.Mode <= 2) {
    normal_->GoOnWithoutTheQuestion();
  } else {
    easy_->GoOnWithoutTheQuestion();
  }
}

void FomVokaro2::ComS_Click(int index) {
  assert(index >= 1 && index <= 4);
  if (m_.WordCount == 0) {
    SayDictionaryEmpty();
    return;
  }
  drill_.Mode = static_cast<std::int16_t>(index);
  if (index <= 2) {
    normal_->Start();
  } else {
    easy_->Start();
  }
  ui_.PicFrKose->hide();
  ui_.ComR->show();
}

void FomVokaro2::ComR_Click() {
  normal_->EndFeedback();
  toolkit::StopSpeaking();
  for (QLabel* lamp : ui_.PicP) lamp->hide();
  ui_.ComR->hide();
  ui_.PicFrKose->show();
  ui_.PicFrNomal->hide();
  ui_.PicFrEagy->hide();
  RefreshScores();
}

void FomVokaro2::ShowSpeechChoice() {
  const QString problem = toolkit::EnglishSpeechProblem();
  ui_.MnuSpeak->setEnabled(problem.isEmpty());
  ui_.MnuSpeak->setToolTip(problem);
  ui_.MnuSpeak->setChecked(problem.isEmpty() && choices_.pronounce);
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
  const SaveOutcome saved = SaveRecords(m_);
  SayBackupFailure();
  if (saved.error) SayDataError(*saved.error);
  FollowHistory();
  return !saved.Refused();
}

void FomVokaro2::SayDataError(const DataError& error) {
  toolkit::MsgBox(this, QString::fromStdString(Describe(error)));
}

void FomVokaro2::SayBackupFailure() {
  if (const auto failure = std::exchange(m_.BackupFailure, std::nullopt)) SayDataError(*failure);
}

void FomVokaro2::FollowHistory() {
  if (const auto failure = std::exchange(m_.HistoryFailure, std::nullopt)) SayDataError(*failure);
  if (rirekiWindow_) rirekiWindow_->Refresh();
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
  const SaveOutcome saved = ResetRecords(m_);
  SayBackupFailure();
  if (saved.error) SayDataError(*saved.error);
  FollowHistory();
  if (saved.Refused()) return;
  RefreshScores();
}

void FomVokaro2::MnuDoc_Click() {
  toolkit::ShowModeless(docWindow_, [this] {
    // With this window as the context, so that an editor left open once the window is gone
    // tells no one.
    auto* editor = new FomDoc(m_, dataFolder_);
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
  if (!WriteChoices(dataFolder_, choices_)) {
    toolkit::MsgBox(this,
                    QStringLiteral("「英単語を発音する」の設定を「%1」に保存できませんでした。\r"
                                   "この設定は終了するまで有効です。")
                        .arg(QLatin1String(kChoicesFile.data(), kChoicesFile.size())));
  }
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
}

void FomVokaro2::ImgCeacret_Click() {
  toolkit::ShowModeless(cpWindow_, [this] { return new FomCP(m_); });
}
