// The learning history window: its charts and totals drawn from History.tsv.

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QtTest>
#include <ctime>
#include <memory>

#include "core/history/History.h"
#include "tests/support/ProgramDir.h"
#include "tests/ui/support/Screenshot.h"
#include "ui/history_viewer/FomRireki.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"

using namespace core;

using namespace std::chrono_literals;

namespace {

// The fixtures count back from this day, while Noon() and the expected dates spell out 20 December
// 2026 again, so all of them have to move together.
constexpr std::chrono::sys_days kToday = std::chrono::sys_days(2026y / 12 / 20);

// Local noon of 20 December 2026.
std::chrono::system_clock::time_point Noon() {
  // tm_year counts from 1900 and tm_mon from 0, so 11 is December. The -1 in tm_isdst leaves it to
  // mktime to find out whether summer time applies.
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 20;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// A day where the mastery chart draws it: days since 1970-01-01.
qreal X(std::chrono::sys_days day) { return static_cast<qreal>(day.time_since_epoch().count()); }

HistoryDay Day(std::chrono::sys_days day, std::array<CourseDay, 4> courses, bool reset = false) {
  HistoryDay row;
  row.day = day;
  row.courses = courses;
  row.reset = reset;
  return row;
}

// Forty days ago, the day before yesterday and today; each course with 4 entries.
const History kHistory = {
    Day(kToday - std::chrono::days(40), {CourseDay{50, 10, {4, 0, 0, 0}}, {}, {}, {}}),
    Day(kToday - std::chrono::days(2),
        {CourseDay{20, 15, {1, 1, 1, 1}}, CourseDay{0, 0, {4, 0, 0, 0}},
         CourseDay{6, 6, {0, 0, 2, 2}}, CourseDay{0, 0, {4, 0, 0, 0}}}),
    Day(kToday,
        {CourseDay{3, 1, {0, 1, 1, 2}}, CourseDay{5, 0, {3, 1, 0, 0}},
         CourseDay{0, 0, {0, 0, 0, 4}}, CourseDay{0, 0, {4, 0, 0, 0}}},
        true),
};

}  // namespace

class FomRirekiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramDir> dir_;
  // The window is built on a reference to this model, so cleanup() deletes the window before the
  // next init() replaces the model.
  std::unique_ptr<ModVokaro2> m_;
  // A QPointer turns null when its window is destroyed, so cleanup() can delete it even when a
  // test opened none.
  QPointer<FomRireki> viewer_;

  void Show() {
    toolkit::ShowModeless(viewer_, [this] { return new FomRireki(*m_); });
    QVERIFY(QTest::qWaitForWindowExposed(viewer_));
  }
  QChart* Chart(const char* name) { return viewer_->findChild<QChartView*>(name)->chart(); }
  // The mastery chart's series of one kind, in the courses' order.
  template <typename Series>
  QList<Series*> Mastery() {
    QList<Series*> found;
    for (QAbstractSeries* series : Chart("ChartMastery")->series()) {
      if (auto* each = qobject_cast<Series*>(series)) found << each;
    }
    return found;
  }
  QString Text(const char* name) { return viewer_->findChild<QLabel*>(name)->text(); }

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void init() {
    dir_ = std::make_unique<ProgramDir>();
    m_ = std::make_unique<ModVokaro2>();
    m_->AppDir = dir_->Path();
    // With the clock fixed, "today", the 30 days and the current week come out the same on
    // whatever day the test runs.
    m_->Now = Noon;
  }

  void cleanup() { delete viewer_; }

  void chartsHoldTheRowsValues();
  void firstDayIsEmptyButFriendly();
  void firstDaysShareIsSeen();
  void brokenFileIsToldInPlaceOfTheCharts();
  void yearsOfDaysAreDrawnEveryFewDaysUpToTheLast();
};

void FomRirekiTest::chartsHoldTheRowsValues() {
  dir_->Write("History.tsv", HistoryBytes(kHistory));
  Show();
  QCOMPARE(viewer_->windowTitle(), QStringLiteral("学習の記録"));
  QVERIFY(!viewer_->findChild<QLabel*>("LblEmpty")->isVisible());

  // Each course's share holds from one day studied to the next, where it steps; a mark on each
  // day studied.
  const QList<QLineSeries*> lines = Mastery<QLineSeries>();
  const QList<QScatterSeries*> marks = Mastery<QScatterSeries>();
  QCOMPARE(lines.size(), 4);
  QCOMPARE(marks.size(), 4);
  const QStringList names = {"英→和入力", "和→英入力", "英→和口答", "和→英口答"};
  const qreal days[] = {X(kToday - std::chrono::days(40)), X(kToday - std::chrono::days(2)),
                        X(kToday)};
  const qreal shares[4][3] = {{0, 25, 50}, {0, 0, 0}, {0, 50, 100}, {0, 0, 0}};
  for (int course = 0; course < 4; ++course) {
    QCOMPARE(lines[course]->name(), names[course]);
    const QList<QPointF> steps = {{days[0], shares[course][0]},
                                  {days[1], shares[course][0]},
                                  {days[1], shares[course][1]},
                                  {days[2], shares[course][1]},
                                  {days[2], shares[course][2]}};
    QCOMPARE(lines[course]->points(), steps);
    QCOMPARE(marks[course]->points(), (QList<QPointF>{{days[0], shares[course][0]},
                                                      {days[1], shares[course][1]},
                                                      {days[2], shares[course][2]}}));
    QCOMPARE(marks[course]->color(), lines[course]->color());
  }
  // From the first day studied to today, every week counted back from today.
  auto* dates = qobject_cast<QCategoryAxis*>(Chart("ChartMastery")->axes(Qt::Horizontal)[0]);
  QCOMPARE(dates->categoriesLabels(), (QStringList{"2026/11/15", "2026/11/22", "2026/11/29",
                                                   "2026/12/6", "2026/12/13", "2026/12/20"}));
  QCOMPARE(dates->endValue("2026/12/20"), X(kToday));
  QCOMPARE(dates->min(), days[0] - 0.5);
  QCOMPARE(dates->max(), X(kToday) + 0.5);
  QCOMPARE(qobject_cast<QValueAxis*>(Chart("ChartMastery")->axes(Qt::Vertical)[0])->max(), 100.0);

  // The last 30 days, today last: right answers below, wrong ones stacked on them.
  auto* bars = qobject_cast<QStackedBarSeries*>(Chart("ChartQuestions")->series().at(0));
  QVERIFY(bars);
  QList<qreal> right(30, 0);
  QList<qreal> wrong(30, 0);
  right[27] = 21;
  wrong[27] = 5;
  right[29] = 1;
  wrong[29] = 7;
  QCOMPARE(bars->barSets().at(0)->label(), QStringLiteral("正解"));
  QCOMPARE(bars->barSets().at(1)->label(), QStringLiteral("不正解"));
  for (int i = 0; i < 30; ++i) {
    QCOMPARE(bars->barSets().at(0)->at(i), right[i]);
    QCOMPARE(bars->barSets().at(1)->at(i), wrong[i]);
  }
  auto* axis = qobject_cast<QBarCategoryAxis*>(Chart("ChartQuestions")->axes(Qt::Horizontal)[0]);
  QCOMPARE(axis->categories().first(), QStringLiteral("21"));
  QCOMPARE(axis->categories().last(), QStringLiteral("20"));
  QCOMPARE(Chart("ChartQuestions")->title(), QStringLiteral("最近 30 日の問題数（11/21〜12/20）"));

  // What a screen reader says of the charts: their titles, and their figures in words.
  const auto* mastery = viewer_->findChild<QChartView*>("ChartMastery");
  const auto* questions = viewer_->findChild<QChartView*>("ChartQuestions");
  QCOMPARE(mastery->accessibleName(), Chart("ChartMastery")->title());
  QCOMPARE(mastery->accessibleDescription(),
           QStringLiteral("12/20 の習得度：英→和入力 50％、和→英入力 0％、英→和口答 100％、"
                          "和→英口答 0％"));
  QCOMPARE(questions->accessibleName(), Chart("ChartQuestions")->title());
  QCOMPARE(questions->accessibleDescription(),
           QStringLiteral("合計 34 問、正解 22 問、不正解 12 問"));

  // The 18th was in this week (Monday the 14th on), and the 19th broke the run.
  QCOMPARE(Text("LblDays"), QStringLiteral("学習した日数　3 日"));
  QCOMPARE(Text("LblRun"), QStringLiteral("連続学習　1 日"));
  QCOMPARE(Text("LblWeek"), QStringLiteral("今週の問題数　34 問"));
  SaveScreenshot(viewer_, QStringLiteral("history_viewer"));
}

void FomRirekiTest::firstDayIsEmptyButFriendly() {
  Show();
  QVERIFY(viewer_->findChild<QLabel*>("LblEmpty")->isVisible());
  QVERIFY(Text("LblEmpty").startsWith(QStringLiteral("まだ学習の記録がありません。")));
  QVERIFY(!viewer_->findChild<QChartView*>("ChartMastery")->isVisible());
  QVERIFY(!viewer_->findChild<QChartView*>("ChartQuestions")->isVisible());
  QCOMPARE(Text("LblDays"), QStringLiteral("学習した日数　0 日"));
  QCOMPARE(Text("LblRun"), QStringLiteral("連続学習　0 日"));
  QCOMPARE(Text("LblWeek"), QStringLiteral("今週の問題数　0 問"));

  // The first save of the day brings the charts.
  dir_->Write("History.tsv", HistoryBytes({kHistory.back()}));
  viewer_->Refresh();
  QVERIFY(!viewer_->findChild<QLabel*>("LblEmpty")->isVisible());
  QCOMPARE(Mastery<QLineSeries>().at(0)->count(), 1);
  QCOMPARE(Text("LblRun"), QStringLiteral("連続学習　1 日"));
}

// One blue lamp among 250 on the first day: a mark where it stands, on a share axis that shows a
// fraction of a percent, beneath the days of this week, each named once and today last.
void FomRirekiTest::firstDaysShareIsSeen() {
  dir_->Write("History.tsv",
              HistoryBytes({Day(kToday, {CourseDay{12, 9, {240, 3, 6, 1}}, CourseDay{0, 0, {250}},
                                         CourseDay{0, 0, {250}}, CourseDay{0, 0, {250}}})}));
  Show();
  const QList<QScatterSeries*> marks = Mastery<QScatterSeries>();
  QCOMPARE(marks.size(), 4);
  QCOMPARE(marks[0]->points(), QList<QPointF>{QPointF(X(kToday), 0.4)});
  QVERIFY(marks[0]->isVisible());
  QVERIFY(marks[0]->markerSize() >= 6);
  auto* share = qobject_cast<QValueAxis*>(Chart("ChartMastery")->axes(Qt::Vertical)[0]);
  QCOMPARE(share->min(), 0.0);
  QCOMPARE(share->max(), 1.0);
  QCOMPARE(share->labelFormat(), QStringLiteral("%.1f%%"));
  auto* dates = qobject_cast<QCategoryAxis*>(Chart("ChartMastery")->axes(Qt::Horizontal)[0]);
  QCOMPARE(dates->categoriesLabels(),
           (QStringList{"2026/12/14", "2026/12/15", "2026/12/16", "2026/12/17", "2026/12/18",
                        "2026/12/19", "2026/12/20"}));
  QCOMPARE(dates->max(), X(kToday) + 0.5);
  SaveScreenshot(viewer_, QStringLiteral("history_viewer_first_day"));
}

// The window only reads: a file it cannot read is left for the next start to set aside.
void FomRirekiTest::brokenFileIsToldInPlaceOfTheCharts() {
  dir_->Write("History.tsv", "not a history\n");
  Show();
  QVERIFY(viewer_->findChild<QLabel*>("LblEmpty")->isVisible());
  QCOMPARE(Text("LblEmpty"), QStringLiteral("「History.tsv」を読み込めません。\n"
                                            "1 行目：学習の記録として読めない行があります。"));
  QCOMPARE(dir_->Read("History.tsv"), std::string("not a history\n"));
}

// 1,201 days are drawn every third day, from the first to today: 401 of them.
void FomRirekiTest::yearsOfDaysAreDrawnEveryFewDaysUpToTheLast() {
  History history;
  for (int back = 1200; back >= 0; --back) {
    history.push_back(
        Day(kToday - std::chrono::days(back), {CourseDay{1, 1, {back % 4, 0, 0, 1}}, {}, {}, {}}));
  }
  dir_->Write("History.tsv", HistoryBytes(history));
  Show();
  // Each point past the first steps from the share before it: 801 points, and no marks, which
  // so many days would run together.
  QLineSeries* line = Mastery<QLineSeries>().at(0);
  QCOMPARE(line->count(), 801);
  QCOMPARE(line->at(0).x(), X(kToday - std::chrono::days(1200)));
  QCOMPARE(line->at(800), QPointF(X(kToday), 100.0));
  QCOMPARE(line->at(799), QPointF(X(kToday), 25.0));
  QCOMPARE(line->at(798), QPointF(X(kToday - std::chrono::days(3)), 25.0));
  QVERIFY(Mastery<QScatterSeries>().isEmpty());
}

QTEST_MAIN(FomRirekiTest)
#include "FomRirekiTest.moc"
