// The program the kill tests of the answer log start, and kill at one of its file events: it
// drills a data folder as a learner does, or only starts on it, and says after each change of the
// records (an answer counted, then graded) that its line is on the disk, with the records as they
// then stand.
//
//   answer_log_child FOLDER answer   a start, right typed answers (a save after the fourth, as a
//                                    checkpoint), and the save of the close
//   answer_log_child FOLDER crash    the same answers with no save at all, ended as a kill would
//   answer_log_child FOLDER start    a start alone, which applies what a crash left
//
// With PROVOKARO_KILL_AT=N it kills itself at its N-th file event (a write, a sync, a rename, a
// removal, the making of a file or a folder) after it is armed: at once for `start`, after its
// start for the others, so that N counts the events of the answers and the saves.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/books/BookSession.h"
#include "drill/Drill.h"
#include "drill/TypedCourse.h"

using namespace core;
using namespace drill;

namespace {

constexpr int kAnswers = 8;
constexpr int kCheckpointAfter = 4;

std::atomic<bool> armed = false;
std::atomic<long> events = 0;

void FileEvent() {
  static const long killAt = [] {
    const char* at = std::getenv("PROVOKARO_KILL_AT");
    return at ? std::atol(at) : 0L;
  }();
  if (!armed || killAt == 0) return;
  if (++events == killAt) ::raise(SIGKILL);
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void Say(const std::string& line) {
  const std::string text = line + "\n";
  // Straight to the descriptor, which is no file event, and before anything else happens.
  static const auto realWrite = Next<ssize_t (*)(int, const void*, size_t)>("write");
  realWrite(1, text.data(), text.size());
}

std::string Records(const ModVokaro2& m) {
  std::string text = std::to_string(m.Kiroku(1, 0));
  for (int i = 1; i <= m.WordCount; ++i) {
    for (int mode = 1; mode <= 4; ++mode) text += "," + std::to_string(m.Kiroku(mode, i));
  }
  return text;
}

}  // namespace

// The C library's file calls, counted on their way through. Standard output and error are left
// out: the parent reads them.
extern "C" {

ssize_t write(int fd, const void* bytes, size_t size) {
  if (fd > 2) FileEvent();
  static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, bytes, size);
}

int fsync(int fd) {
  FileEvent();
  static const auto real = Next<int (*)(int)>("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  FileEvent();
  static const auto real = Next<int (*)(int)>("fdatasync");
  return real(fd);
}

int rename(const char* from, const char* to) noexcept {
  FileEvent();
  static const auto real = Next<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

int unlink(const char* path) noexcept {
  FileEvent();
  static const auto real = Next<int (*)(const char*)>("unlink");
  return real(path);
}

int mkdir(const char* path, mode_t mode) noexcept {
  FileEvent();
  static const auto real = Next<int (*)(const char*, mode_t)>("mkdir");
  return real(path, mode);
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
    FileEvent();
  }
  static const auto real = Next<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

}  // extern "C"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string folder = argv[1];
  const std::string mode = argv[2];
  if (mode == "start") armed = true;

  ModVokaro2 m;
  BookSession session(m, folder);
  Start start = StartUp(m, folder);
  if (start.outcome != StartOutcome::Run) return 3;
  if (mode == "start") {
    Say("started " + Records(m));
    return 0;
  }
  session.Hold(std::move(start));
  // The draws of every run alike, so that the answers fall on the same words.
  Drill drill(m, Generator(20240601u, [] { return std::uint64_t{0}; }), session);
  drill.State().Mode = 2;
  const Spellings spellings;
  TypedCourse course(drill, spellings);
  course.Start();
  armed = true;
  for (int answer = 1; answer <= kAnswers; ++answer) {
    course.Submit(drill.Answer());
    session.WaitUntilLogged();
    Say("counted " + std::to_string(answer) + " " + Records(m));
    for (int tick = 0; tick < 11; ++tick) course.Tick();
    session.WaitUntilLogged();
    Say("answered " + std::to_string(answer) + " " + Records(m));
    if (mode == "answer" && answer == kCheckpointAfter) {
      if (session.SaveRecords().Refused()) return 4;
      Say("saved " + std::to_string(answer));
    }
  }
  if (mode == "crash") _exit(0);
  if (session.SaveRecords().Refused()) return 4;
  Say("saved " + std::to_string(kAnswers));
  return 0;
}
