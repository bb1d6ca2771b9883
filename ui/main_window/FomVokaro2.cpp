#include "ui/main_window/FomVokaro2.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <cassert>
#include <utility>

#include "core/DataFiles.h"
#include "core/Entries.h"
#include "drill/Picker.h"
#include "drill/Scores.h"
#include "drill/States.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/Speech.h"

FomVokaro2::FomVokaro2(ModVokaro2& m, Generator generator, QWidget* parent)
    : QMainWindow(parent), m_(m), generator_(std::move(generator)) {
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
  for (int mode = 1; mode <= 4; ++mode) {
    connect(ui_.ComS[mode], &QPushButton::clicked, this, [this, mode] { ComS_Click(mode); });
  }
  connect(ui_.ComR, &QPushButton::clicked, this, &FomVokaro2::ComR_Click);
  connect(ui_.MnuEnd, &QAction::triggered, this, &FomVokaro2::MnuEnd_Click);
  connect(ui_.MnuReSet, &QAction::triggered, this, &FomVokaro2::MnuReSet_Click);
  connect(ui_.MnuDoc, &QAction::triggered, this, &FomVokaro2::MnuDoc_Click);
  connect(ui_.MnuSpeak, &QAction::triggered, this, &FomVokaro2::MnuSpeak_Click);
  connect(ui_.MnuOp, &QMenu::aboutToShow, this, &FomVokaro2::ShowSpeechChoice);
  connect(ui_.MnuVer, &QAction::triggered, this, &FomVokaro2::MnuVer_Click);
  connect(ui_.ImgCeacret, &toolkit::ClickArea::clicked, this, &FomVokaro2::ImgCeacret_Click);

  ui_.TxtA1->installEventFilter(this);
  connect(ui_.ComH1, &QPushButton::clicked, this, &FomVokaro2::ComH1_Click);
  connect(ui_.ComHint, &QPushButton::clicked, this, &FomVokaro2::ComHint_Click);
  connect(ui_.TimA, &QTimer::timeout, this, &FomVokaro2::TimA_Timer);
  connect(ui_.ComA, &QPushButton::clicked, this, &FomVokaro2::ComA_Click);
  for (int index = 0; index < 2; ++index) {
    connect(ui_.ComH2[index], &QPushButton::clicked, this, [this, index] { ComH2_Click(index); });
    connect(ui_.ComB[index], &QPushButton::clicked, this, [this, index] { ComB_Click(index); });
  }
}

void FomVokaro2::Form_Load() {
  for (QFrame* panel : {ui_.PicFrKose, ui_.PicFrNomal, ui_.PicFrEagy}) panel->move(50, 50);
  toolkit::CentreOnScreen(this);
  for (QLabel* picture : ui_.PicOruno) picture->move(360, 60);
  RefreshScores();
  choices_ = ReadChoices(m_.AppDir);
  ui_.MnuSpeak->setChecked(choices_.pronounce);
  // The speech engine takes a moment to set up: it is done once the window is on the screen, so
  // that neither the first frame nor the first question waits for it.
  if (choices_.pronounce) QTimer::singleShot(0, this, &FomVokaro2::ShowSpeechChoice);
}

FomVokaro2::~FomVokaro2() {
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
  CountStates(m_);
  const std::array<std::string, 5> texts = ScoreTexts(m_);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ui_.LblP[i]->setText(QString::fromStdString(texts[i]));
  }
}

void FomVokaro2::DictionaryChanged(const DictionaryChange& change) {
  // Every change of the words changes the share of each course's blue lamps.
  RefreshScores();
  if (m_.QNo == 0) return;
  m_.QNo = RowAfter(m_.QNo, change);
  const bool courseRunning = ui_.PicFrKose->isHidden();
  if (m_.QNo != 0 || !courseRunning) return;
  // The word asked is gone: its feedback must grade nothing, and the course goes on.
  if (m_.Mode <= 2) {
    StopFeedback();
    LeavePassedAnswer();
    NextNormalQuestion();
  } else {
    NextEasyQuestion();
  }
}

void FomVokaro2::ComS_Click(int index) {
  assert(index >= 1 && index <= 4);
  if (m_.WordCount == 0) {
    SayDictionaryEmpty();
    return;
  }
  m_.Mode = static_cast<std::int16_t>(index);
  const QString title =
      index == 1 || index == 3 ? QStringLiteral("英　→　和") : QStringLiteral("和　→　英");
  if (index <= 2) {
    ui_.LblTit1->setText(title);
    StartNormalCourse();
  } else {
    ui_.LblTit2->setText(title);
    StartEasyCourse();
  }
  ui_.PicFrKose->hide();
  ui_.ComR->show();
}

void FomVokaro2::ComR_Click() {
  EndFeedback();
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

void FomVokaro2::PronounceQuestion() {
  if (m_.Mode % 2 == 1 && ui_.MnuSpeak->isChecked()) {
    toolkit::SpeakEnglish(QString::fromStdString(Question()));
  }
}

void FomVokaro2::PronounceAnswer() {
  if (m_.Mode % 2 == 0 && ui_.MnuSpeak->isChecked()) {
    toolkit::SpeakEnglish(QString::fromStdString(Answer()));
  }
}

void FomVokaro2::ShowLamp() {
  for (QLabel* lamp : ui_.PicP) lamp->hide();
  const std::int16_t state = m_.Kiroku(m_.Mode, m_.QNo);
  assert(state >= StateNew && state <= StateBlue);
  ui_.PicP[state]->show();
}

bool FomVokaro2::PickNextQuestion() {
  if (!PickQuestion(m_, generator_)) {
    SayDictionaryEmpty();
    ComR_Click();
    return false;
  }
  ui_.ComHint->show();
  return true;
}

void FomVokaro2::SayDictionaryEmpty() {
  toolkit::MsgBox(
      QStringLiteral("辞書に単語が登録されていません。\r"
                     "「オプション」の「辞書編集」で単語を登録してください。"));
}

const std::string& FomVokaro2::Question() const {
  return m_.Words(m_.Mode % 2 == 1 ? 0 : 1, m_.QNo);
}

const std::string& FomVokaro2::Answer() const { return m_.Words(m_.Mode % 2 == 1 ? 1 : 0, m_.QNo); }

void FomVokaro2::SaveRecordsOrSay() {
  // With the dictionary too when the editor has changed it. The learner's records stay in memory
  // either way; the message says which files kept their old content, or that the save will be
  // completed.
  const SaveOutcome saved = SaveRecords(m_);
  SayBackupFailure();
  if (saved.error) SayDataError(*saved.error);
}

void FomVokaro2::SayDataError(const DataError& error) {
  toolkit::MsgBox(QString::fromStdString(Describe(error)));
}

void FomVokaro2::SayBackupFailure() {
  if (const auto failure = std::exchange(m_.BackupFailure, std::nullopt)) SayDataError(*failure);
}

void FomVokaro2::MnuEnd_Click() {
  SaveRecordsOrSay();
  toolkit::EndProgram();
}

void FomVokaro2::MnuReSet_Click() {
  if (toolkit::MsgBox(QStringLiteral("習得度の記録をすべてリセットしていいですか？"),
                      toolkit::MsgButtons::OkCancel, QStringLiteral("RESET")) != toolkit::kMsgOk) {
    return;
  }
  // A reset that is pending has zeroed the tables as one that is done.
  const SaveOutcome saved = ResetRecords(m_);
  SayBackupFailure();
  if (saved.error) SayDataError(*saved.error);
  if (saved.Refused()) return;
  RefreshScores();
}

void FomVokaro2::MnuDoc_Click() {
  toolkit::ShowModeless(docWindow_, [this] {
    // The editor may outlive this window's showing: once it is closed there are no scores to
    // redraw.
    return new FomDoc(m_, [window = QPointer<FomVokaro2>(this)](const DictionaryChange& change) {
      if (window) window->DictionaryChanged(change);
    });
  });
}

void FomVokaro2::MnuSpeak_Click(bool checked) {
  choices_.pronounce = checked;
  if (!checked) toolkit::StopSpeaking();
  if (!WriteChoices(m_.AppDir, choices_)) {
    toolkit::MsgBox(QStringLiteral("「英単語を発音する」の設定を「%1」に保存できませんでした。\r"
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
  toolkit::MsgBox(lines.join(QChar('\r')));
}

void FomVokaro2::ImgCeacret_Click() {
  toolkit::ShowModeless(cpWindow_, [this] { return new FomCP(m_); });
}
