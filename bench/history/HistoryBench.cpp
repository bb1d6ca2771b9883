// The history window opened on ten years of study, 3,650 days in a row: History.tsv read, the
// charts built and the whole window drawn, as a learner's click on 学習の記録 makes it. The
// window should be drawn within 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/files/FileIo.h"
#include "core/format/FileNames.h"
#include "core/history/History.h"
#include "ui/history_viewer/FomRireki.h"
#include "ui/toolkit/Program.h"

namespace {

constexpr int kDays = 3650;

// A data folder holding nothing but the history, made once for all rounds.
struct TenYears {
  TenYears() {
    char folder[] = "/tmp/history-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    m.AppDir = std::string(folder) + "/";
    const std::chrono::sys_days today = std::chrono::floor<std::chrono::days>(m.Now());
    std::mt19937 random(3);
    History history(kDays);
    for (int i = 0; i < kDays; ++i) {
      HistoryDay& day = history[static_cast<std::size_t>(i)];
      day.day = today - std::chrono::days(kDays - 1 - i);
      for (CourseDay& course : day.courses) {
        course.asked = random() % 200;
        course.right = course.asked == 0 ? 0 : static_cast<std::int64_t>(random()) % course.asked;
        // A dictionary of 2,500 entries that grows bluer over the years.
        const std::int64_t blue = 2500 * i / kDays;
        course.states = {2500 - blue - 300, 100, 200, blue};
        if (course.states[0] < 0) course.states = {0, 100, 200, 2200};
      }
    }
    if (WriteFileAtomically(m.AppDir + std::string(kHistoryFile), HistoryBytes(history))) {
      std::abort();
    }
  }
  ~TenYears() { std::filesystem::remove_all(m.AppDir); }

  ModVokaro2 m;
};

void OpenAndDraw(benchmark::State& state) {
  static TenYears folder;
  QImage frame(760, 700, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    FomRireki window(folder.m);
    window.resize(frame.size());
    QPainter painter(&frame);
    window.render(&painter);
    benchmark::DoNotOptimize(frame.bits());
  }
}
BENCHMARK(OpenAndDraw)->Unit(benchmark::kMillisecond);

// Read again and drawn again, as when a save happens while the window is open.
void RefreshAndDraw(benchmark::State& state) {
  static TenYears folder;
  QImage frame(760, 700, QImage::Format_ARGB32_Premultiplied);
  FomRireki window(folder.m);
  window.resize(frame.size());
  for (auto _ : state) {
    window.Refresh();
    QPainter painter(&frame);
    window.render(&painter);
    benchmark::DoNotOptimize(frame.bits());
  }
}
BENCHMARK(RefreshAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  toolkit::SetUpApplication(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
