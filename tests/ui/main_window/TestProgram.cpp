/*
 * Runs the real main window on a temporary program directory for the tests. The constructors write
 * the data files and Start() loads the tables, builds the window on them and finds its controls;
 * Restart() repeats that on the same folder. The question, answer and lamp are read from the live
 * tables and controls, so they change with each step of the drill.
 */
#include "tests/ui/main_window/TestProgram.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "core/text/Cp932.h"

using namespace core;
using namespace drill;

QByteArray Sjis(const std::string& utf8) {
  const Cp932Result encoded = EncodeCp932(utf8);
  if (!encoded.text) qFatal("not code page 932: %s", utf8.c_str());
  return QByteArray::fromStdString(*encoded.text);
}

TestProgram::TestProgram(const std::vector<TestEntry>& entries, const QByteArray& records) {
  dir_.WriteSjis("Kidou.dat", SettingsText(100, "\"\"", 1, 1));
  dir_.WriteSjis("English.dat", DictionaryText(entries));
  // Without records no Kiroku.dat is written at all, which is the folder of a first start.
  if (!records.isEmpty()) dir_.Write("Kiroku.dat", records.toStdString());
  Start();
}

TestProgram::TestProgram(const std::vector<TestEntry>& entries, AnswerLog::Sync sync,
                         const std::string& answerLog)
    : sync_(std::move(sync)) {
  dir_.WriteSjis("Kidou.dat", SettingsText(100, "\"\"", 1, 1));
  dir_.WriteSjis("English.dat", DictionaryText(entries));
  if (!answerLog.empty()) dir_.Write("Kiroku.log", answerLog);
  Start();
}

// The window is not closed, so the copy lacks what closing would save; waiting for the log first
// makes its content certain.
void TestProgram::CrashInto(const ProgramDir& into) {
  window_->Session().WaitUntilLogged();
  dir_.CopyFilesTo(into);
}

void TestProgram::Start() {
  ::Start start = dir_.StartUp(m);
  // A clock that never moves: the draws then follow from the seed alone.
  window_ = std::make_unique<FomVokaro2>(m, dir_.Path(), kSoundDir,
                                         Generator(20240601u, [] { return std::uint64_t{0}; }));
  // The pointers belong to this window and are found anew at each start.
  ui_ = FindControls(*window_);
  window_->HoldStart(std::move(start), sync_);
  window_->show();
  // A display without a window manager activates no window by itself.
  window_->activateWindow();
  if (!QTest::qWaitForWindowActive(window_.get())) qFatal("the main window did not become active");
}

void TestProgram::Restart() {
  // Closing saves from the tables, so the window must be closed and gone before they are emptied.
  // `desktop` is kept, with the messages it has gathered.
  window_->close();
  window_.reset();
  m = ModVokaro2();
  Start();
}

QByteArray TestProgram::Read(const QString& name) const {
  QFile file(Path(name));
  // A missing file reads as empty, the same as a file of no bytes.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void TestProgram::Tick(int count) {
  // As the timer gives them, whether it runs or not.
  for (int i = 0; i < count; ++i) QMetaObject::invokeMethod(Ui().TimA, "timeout");
}

QString TestProgram::Question() const {
  // Odd modes ask from row 0, the English, and even ones from row 1; Answer() takes the opposite
  // row.
  return QString::fromStdString(m.Words(Drill().Mode % 2 == 1 ? 0 : 1, Drill().QNo));
}

QString TestProgram::Answer() const {
  return QString::fromStdString(m.Words(Drill().Mode % 2 == 1 ? 1 : 0, Drill().QNo));
}

int TestProgram::ShownLamp() const {
  int shown = -1;
  for (int state = 0; state < 5; ++state) {
    // isVisible() also needs the parents shown, so a lamp in a hidden frame does not count.
    if (!Ui().PicP[state]->isVisible()) continue;
    if (shown != -1) return -1;
    shown = state;
  }
  return shown;
}
