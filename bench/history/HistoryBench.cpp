// The history window opened on ten years of study, 3,650 days in a row: History.tsv read, the
// charts built and the whole window drawn, as a learner's click on 学習の記録 makes it. The
// window should be drawn within 50 ms.
//
// And on a year of answers, 100,000 in Reviews.tsv: the window with what they say of the learner,
// the recall model fitted anew first as after a hundred answers, within 100 ms; and what the start
// does with them once the main window is on the screen, the file read and the model taught and
// fitted from the defaults.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/files/FileIo.h"
#include "core/folder/AnswerLog.h"
#include "core/format/FileNames.h"
#include "core/history/History.h"
#include "core/history/HistoryFile.h"
#include "core/history/ReviewFile.h"
#include "drill/RecallModel.h"
#include "drill/RetentionTexts.h"
#include "ui/history_viewer/FomRireki.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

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

// 100,000 answers over 365 days, some 270 an evening, of 2,500 entries in all four courses, about
// five in six right; and the history of those days.
struct AYear {
  static constexpr int kEntries = 2500;
  static constexpr int kAnswers = 100'000;

  AYear() {
    char folder[] = "/tmp/history-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    m.AppDir = std::string(folder) + "/";
    m.CreateTables(kEntries);
    m.WordCount = kEntries;
    for (int i = 1; i <= kEntries; ++i) m.Words(0, i) = "word" + std::to_string(i);
    const auto now = std::chrono::system_clock::now();
    std::mt19937 random(5);
    std::string reviews = ReviewsHeader();
    History history;
    for (int i = 0; i < kAnswers; ++i) {
      const int day = 364 - i * 365 / kAnswers;
      const auto at = now - std::chrono::days(day) + std::chrono::seconds(i % 274 * 6);
      const bool right = random() % 6 != 0;
      const auto mode = static_cast<std::int16_t>(1 + random() % 4);
      reviews +=
          ReviewLine({LogTime(at), mode,
                      m.Words(0, static_cast<std::int16_t>(1 + random() % kEntries)), right, 0});
      if (history.empty() || history.back().day != LocalDay(at)) history.push_back({LocalDay(at)});
      CourseDay& course = history.back().courses[static_cast<std::size_t>(mode - 1)];
      ++course.asked;
      if (right) ++course.right;
      course.states = {500, 300, 700, 1000};
    }
    if (WriteFileAtomically(m.AppDir + std::string(kReviewsFile), reviews) ||
        WriteFileAtomically(m.AppDir + std::string(kHistoryFile), HistoryBytes(history))) {
      std::abort();
    }
  }
  ~AYear() { std::filesystem::remove_all(m.AppDir); }

  // As the main window's start teaches the drill's model.
  RecallModel Learnt() const {
    RecallModel model;
    const auto read = ReadReviews(m.AppDir, m.Now());
    for (const Review& review : std::get<std::vector<Review>>(read)) {
      model.Answer(review.word, review.mode, *DayOfTime(review.time), Recalled(review));
    }
    model.Fit(6);
    return model;
  }

  ModVokaro2 m;
};

void LearnAYearOfAnswers(benchmark::State& state) {
  static AYear folder;
  for (auto _ : state) {
    RecallModel model = folder.Learnt();
    benchmark::DoNotOptimize(model.Weights());
  }
}
BENCHMARK(LearnAYearOfAnswers)->Unit(benchmark::kMillisecond);

void OpenAndDrawAYearOfAnswers(benchmark::State& state) {
  static AYear folder;
  static RecallModel model = folder.Learnt();
  QImage frame(760, 820, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    model.Fit(2);
    FomRireki window(folder.m);
    window.ShowRetention(DescribeRetention(model, folder.m, LocalDay(folder.m.Now())));
    window.resize(frame.size());
    QPainter painter(&frame);
    window.render(&painter);
    benchmark::DoNotOptimize(frame.bits());
  }
}
BENCHMARK(OpenAndDrawAYearOfAnswers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  toolkit::SetUpApplication(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
