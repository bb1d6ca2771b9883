#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/ModVokaro2.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/main_window/WindowControls.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/ScriptedDesktop.h"

// One run of the program on data files of the test's own: a fresh program directory holding
// Kidou.dat (both question filters 1, so that every drawn entry is taken), English.dat with the
// given entries after a header record and, when given, Kiroku.dat; the tables started from it as
// the program starts, with the sounds in kSoundDir; and the main window on them, shown and
// active. Message boxes, beeps and sounds go to the script.
class TestProgram {
 public:
  explicit TestProgram(const std::vector<TestEntry>& entries, const QByteArray& records = {});
  // The same, the answer log's syncs going through `sync`, and Kiroku.log written before the
  // start when given.
  TestProgram(const std::vector<TestEntry>& entries, core::AnswerLog::Sync sync,
              const std::string& answerLog = {});

  FomVokaro2& Window() { return *window_; }
  const drill::DrillState& Drill() const { return window_->CurrentDrill(); }
  const WindowControls& Ui() const { return ui_; }
  QString Path(const QString& name) const {
    return QString::fromStdString(dir_.Path(name.toStdString()));
  }
  QByteArray Read(const QString& name) const;

  // Closes the window, which saves as the learner's closing does, and starts the program again on
  // the same folder, the window shown and active.
  void Restart();

  // The files as a crash now would leave them, the answers given so far all synced first, copied
  // into `into`.
  void CrashInto(const ProgramDir& into);

  // Ticks of the feedback timer, delivered at once.
  void Tick(int count);

  // The question and the expected answer of the current QNo in the current mode.
  QString Question() const;
  QString Answer() const;
  std::int16_t State() const { return m.Kiroku(Drill().Mode, Drill().QNo); }
  std::int16_t Total() const { return m.Kiroku(1, 0); }
  // The index of the one lamp shown, or -1 when none or more than one is.
  int ShownLamp() const;

  toolkit::ScriptedDesktop desktop;
  core::ModVokaro2 m;

 private:
  void Start();

  ProgramDir dir_;
  core::AnswerLog::Sync sync_ = &core::AppendOnlyFile::SyncData;
  std::unique_ptr<FomVokaro2> window_;
  WindowControls ui_;
};

// Where the program's sounds are taken from: apart from the data files, as once installed.
inline constexpr char kSoundDir[] = "/音声/";

// The text as the data files hold it.
QByteArray Sjis(const std::string& utf8);
