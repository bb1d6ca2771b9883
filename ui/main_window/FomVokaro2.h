#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <string>

#include "core/DataError.h"
#include "core/ModVokaro2.h"
#include "drill/Generator.h"
#include "ui/dictionary_editor/FomDoc.h"
#include "ui/main_window/Choices.h"
#include "ui/settings_viewer/FomCP.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace toolkit {
class ClickArea;
}

// The main window: the course selection, the typed-answer course (modes 1 and 2) and the
// self-graded course (modes 3 and 4) on three panels at the same place, one shown at a time.
class FomVokaro2 : public QMainWindow {
  Q_OBJECT

 public:
  // The controls, named as the layout names them. Arrays keep the layout's indices, so ComS[0]
  // is unused.
  struct Controls {
    std::array<QLabel*, 2> PicOruno{};
    QPushButton* ComR = nullptr;
    std::array<QLabel*, 5> PicP{};
    QTimer* TimA = nullptr;
    QFrame* PicFrNomal = nullptr;
    QFrame* PicFrEagy = nullptr;
    QFrame* PicFrKose = nullptr;
    toolkit::ClickArea* ImgCeacret = nullptr;

    std::array<QPushButton*, 5> ComS{};
    std::array<QLabel*, 14> Label1{};
    std::array<QLabel*, 5> LblP{};

    QPushButton* ComHint = nullptr;
    QFrame* PicNextQ = nullptr;
    std::array<QPushButton*, 2> ComH2{};
    QPushButton* ComH1 = nullptr;
    QLineEdit* TxtA1 = nullptr;
    QLabel* LblTit1 = nullptr;
    QLabel* LblQ1 = nullptr;

    QFrame* FraB = nullptr;
    std::array<QPushButton*, 2> ComB{};
    QLabel* LblA2 = nullptr;
    QPushButton* ComA = nullptr;
    QLabel* LblQ2 = nullptr;
    QLabel* LblTit2 = nullptr;

    QMenu* MnuF = nullptr;
    QAction* MnuEnd = nullptr;
    QAction* MnuReSet = nullptr;
    QMenu* MnuOp = nullptr;
    QAction* MnuDoc = nullptr;
    QAction* MnuSpeak = nullptr;
    QAction* MnuVer = nullptr;
  };

  // PickQuestion draws from `generator`; tests give a seeded one. Builds the controls without
  // reading `m`, so that the data may still be loading meanwhile; the window reads them first when
  // it is first shown (Form_Load).
  explicit FomVokaro2(ModVokaro2& m, Generator generator = Generator(), QWidget* parent = nullptr);
  // Closes nothing and saves nothing: an editor or viewer still open goes with the window.
  ~FomVokaro2() override;

  const Controls& Ui() const { return ui_; }
  // The dictionary editor and the settings viewer while they are open, otherwise null.
  FomDoc* DictionaryEditor() const { return docWindow_; }
  FomCP* SettingsViewer() const { return cpWindow_; }

 public slots:
  // Counts the states into the snapshot Tally, then shows the total question count and the four
  // mastery percentages on the course selection.
  void RefreshScores();
  // Keeps the question on the same word when the editor moves the rows; when the editor took the
  // word away, goes on to the next question. A reinitialisation redraws the scores.
  void DictionaryChanged(const DictionaryChange& change);

  void ComS_Click(int index);
  void ComR_Click();
  void MnuEnd_Click();
  void MnuReSet_Click();
  void MnuDoc_Click();
  void MnuSpeak_Click(bool checked);
  void MnuVer_Click();
  void ImgCeacret_Click();

  // The typed-answer course.
  void ComH1_Click();
  void TimA_Timer();
  void ComHint_Click();
  void ComH2_Click(int index);

  // The self-graded course.
  void ComA_Click();
  void ComB_Click(int index);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void BuildCourseSelection();
  void BuildNormalCourse();
  void BuildEasyCourse();
  void BuildMenus();
  void ConnectHandlers();

  void Form_Load();
  void Form_QueryUnload();
  void ShowLamp();
  // Whether English can be spoken, which the menu item shows: disabled, with the reason as its tip,
  // where it cannot.
  void ShowSpeechChoice();
  // The English word on show, spoken when the learner has chosen so: the question of modes 1 and
  // 3, the answer of modes 2 and 4.
  void PronounceQuestion();
  void PronounceAnswer();
  void TxtA1_KeyPress(const QKeyEvent* key);

  // PickQuestion, and the hint button back for the new question. When the editor has emptied the
  // dictionary meanwhile, says so and returns to the course selection instead: false.
  bool PickNextQuestion();
  void SayDictionaryEmpty();
  // The question and the expected answer of QNo in the current mode.
  const std::string& Question() const;
  const std::string& Answer() const;

  void StartNormalCourse();
  void NextNormalQuestion();
  // Takes the passed question's answer away, for the next question.
  void LeavePassedAnswer();
  void GradeByHints();
  // Ends a running feedback at once. A right answer whose fifth tick has not come yet is graded
  // now, so that leaving a course loses no grading and leaves no tick behind to bring the
  // course panel back over the course selection.
  void EndFeedback();
  void StopFeedback();
  void StartEasyCourse();
  void NextEasyQuestion();

  void SaveRecordsOrSay();
  void SayDataError(const DataError& error);
  // Tells of a backup that the last save had to do without.
  void SayBackupFailure();

  ModVokaro2& m_;
  Generator generator_;
  Controls ui_;
  // Judge[0]: the verdict of the latest typed answer, 1 right, 2 wrong, 0 before the first.
  // Judge[1]: the ticks counted in the running feedback, 0 while none runs.
  std::array<std::int16_t, 2> Judge{};
  bool loaded_ = false;
  Choices choices_;
  QPointer<FomDoc> docWindow_;
  QPointer<FomCP> cpWindow_;
};
