#pragma once

#include <QWidget>
#include <QtGlobal>
#include <chrono>

#include <array>

#include "core/tables/ModVokaro2.h"
#include "drill/RetentionTexts.h"

class QChartView;
class QLabel;

// The learning history window 学習の記録 (its name is explained in docs/NAMES.md): History.tsv
// drawn as a line chart of each course's blue share over the days and a bar chart of the
// questions of the last 30 days, right and wrong stacked, with the totals beneath, and beneath them
// how much the learner keeps, as the main window tells it. It only reads the file, anew at every
// Refresh.
class FomRireki : public QWidget {
  Q_OBJECT

 public:
  explicit FomRireki(const core::ModVokaro2& m);

  // Reads History.tsv again and redraws everything; the main window calls it after each save.
  void Refresh();
  // What the answers say of how much the learner keeps, beneath the totals.
  void ShowRetention(const drill::RetentionTexts& texts);

 private:
  // Makes the axes on the first drawing and fits them to the series: the days from `firstDay`,
  // the first studied, to today, the shares up to `mostShare` and the questions up to
  // `mostQuestions`, the most of a day among the bars.
  void AttachAxes(qreal mostQuestions, qreal mostShare, std::chrono::sys_days firstDay,
                  std::chrono::sys_days today);
  // In place of the charts: the first day's welcome, or why the file cannot be read.
  void ShowInstead(const QString& text);

  const core::ModVokaro2& m_;
  QChartView* ChartMastery = nullptr;
  QChartView* ChartQuestions = nullptr;
  QLabel* LblEmpty = nullptr;
  QLabel* LblDays = nullptr;
  QLabel* LblRun = nullptr;
  QLabel* LblWeek = nullptr;
  QLabel* LblKept = nullptr;
  std::array<QLabel*, 4> LblCourseKept{};
  QLabel* LblModel = nullptr;
};
