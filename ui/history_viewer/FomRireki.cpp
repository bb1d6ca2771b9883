#include "ui/history_viewer/FomRireki.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <variant>

#include "core/history/Charts.h"
#include "core/history/HistoryFile.h"
#include "core/history/Summary.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Program.h"

using namespace core;

namespace {

// The courses in the order of their modes, as their buttons name them.
const char* const kCourseNames[] = {"英→和入力", "和→英入力", "英→和口答", "和→英口答"};
// The lamps' blue and red, for the right and the wrong answers.
const QColor kRightColour(0x1e, 0x64, 0xc8);
const QColor kWrongColour(0xd2, 0x3c, 0x3c);
constexpr int kBarDays = 30;
// The most days the line chart draws a point for, fewer than it has pixels across: years of days
// would cost more to draw than a learner could tell apart.
constexpr std::size_t kMostPoints = 500;
// Each day drawn is marked up to this many days, which a chart some 700 pixels wide still tells
// apart.
constexpr std::size_t kMostMarks = 100;
// The courses' colours, each line's and its marks'.
const QColor kCourseColours[] = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53),
                                 QColor(0xf6, 0xa6, 0x25), QColor(0x6d, 0x5f, 0xd5)};
constexpr qreal kMarkSize = 7;
// The date axis names a week of days at the least, and no more than this many.
constexpr int kMostDates = 7;

// The month and day convert to unsigned only by an explicit cast, hence the two steps to the int
// that QDate takes.
QDate DateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day date(day);
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

// A day where the mastery chart draws it: its count of days since 1970-01-01, which no time zone
// moves to another day.
qreal XOf(std::chrono::sys_days day) { return static_cast<qreal>(day.time_since_epoch().count()); }

// The top of the share axis: where every share is small, the least of these that holds them all,
// so that a first day's fraction of a percent is seen; otherwise 100 %.
qreal ShareTop(qreal most) {
  for (const qreal top : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0}) {
    if (most <= top) return top;
  }
  return 100;
}

QChartView* MakeChartView(QWidget* parent, const QString& name, const QString& title) {
  auto* chart = new QChart();
  chart->setTitle(title);
  chart->setTitleFont(toolkit::PGothic(12, true));
  chart->legend()->setFont(toolkit::PGothic(9.75));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  auto* view = new QChartView(chart, parent);
  view->setObjectName(name);
  // A reader is told what a chart shows by its title, and its figures by its description.
  view->setAccessibleName(title);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

// The chart owns the axis from addAxis on, but no series follows it until attachAxis joins the
// two.
template <typename Axis>
Axis* MakeAxis(QChart* chart, Qt::Alignment alignment) {
  auto* axis = new Axis();
  axis->setLabelsFont(toolkit::PGothic(9));
  axis->setTitleFont(toolkit::PGothic(9.75));
  chart->addAxis(axis, alignment);
  return axis;
}

QLabel* MakeTotal(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(toolkit::PGothic(12, true));
  return label;
}

}  // namespace

FomRireki::FomRireki(const ModVokaro2& m) : m_(m) {
  setWindowTitle(QStringLiteral("学習の記録"));
  setWindowIcon(toolkit::ProgramIcon());
  setFont(toolkit::PGothic(11.25));
  resize(760, 820);

  ChartMastery = MakeChartView(this, QStringLiteral("ChartMastery"),
                               QStringLiteral("コースごとの習得度（青ランプの割合）"));
  // Room on the right for half of today's date, which stands on the plot's right end.
  ChartMastery->chart()->setMargins(QMargins(4, 4, 36, 4));
  ChartQuestions =
      MakeChartView(this, QStringLiteral("ChartQuestions"), QStringLiteral("最近 30 日の問題数"));
  LblEmpty = new QLabel(this);
  LblEmpty->setObjectName(QStringLiteral("LblEmpty"));
  LblEmpty->setAlignment(Qt::AlignCenter);
  LblEmpty->setWordWrap(true);
  LblEmpty->setFont(toolkit::PGothic(14.25));
  LblDays = MakeTotal(this, QStringLiteral("LblDays"));
  LblRun = MakeTotal(this, QStringLiteral("LblRun"));
  LblWeek = MakeTotal(this, QStringLiteral("LblWeek"));

  auto* totals = new QHBoxLayout();
  for (QLabel* label : {LblDays, LblRun, LblWeek}) totals->addWidget(label, 1, Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ChartMastery, 1);
  layout->addWidget(ChartQuestions, 1);
  layout->addWidget(LblEmpty, 2);
  layout->addLayout(totals);

  LblKept = MakeTotal(this, QStringLiteral("LblKept"));
  LblKept->setText(
      QStringLiteral("覚えていた割合（前の日までに答えた単語に、ヒントなしで正解した割合）"));
  layout->addWidget(LblKept);
  for (std::size_t course = 0; course < LblCourseKept.size(); ++course) {
    LblCourseKept[course] = new QLabel(this);
    LblCourseKept[course]->setObjectName(QStringLiteral("LblCourseKept(%1)").arg(course + 1));
    layout->addWidget(LblCourseKept[course]);
  }
  LblModel = new QLabel(this);
  LblModel->setObjectName(QStringLiteral("LblModel"));
  LblModel->setWordWrap(true);
  layout->addWidget(LblModel);
  Refresh();
}

void FomRireki::Refresh() {
  const std::chrono::sys_days today = LocalDay(m_.Now());
  std::variant<History, DataError> read = ReadHistory(m_.AppDir);
  const History* history = std::get_if<History>(&read);
  const HistoryTotals totals = history ? Totals(*history, today) : HistoryTotals{};
  LblDays->setText(QStringLiteral("学習した日数　%1 日").arg(totals.daysStudied));
  LblRun->setText(QStringLiteral("連続学習　%1 日").arg(totals.run));
  LblWeek->setText(QStringLiteral("今週の問題数　%1 問").arg(totals.thisWeek));

  for (QChartView* view : {ChartMastery, ChartQuestions}) view->chart()->removeAllSeries();
  if (!history) {
    ShowInstead(QString::fromStdString(Describe(std::get<DataError>(read)))
                    .replace(QChar('\r'), QChar('\n')));
    return;
  }
  if (history->empty()) {
    ShowInstead(
        QStringLiteral("まだ学習の記録がありません。\n\n"
                       "問題に答えて終了すると、その日の問題数と習得度が\n"
                       "ここにグラフで表示されます。"));
    return;
  }
  LblEmpty->hide();
  ChartMastery->show();
  ChartQuestions->show();

  // A course's share changes only on a day studied: it holds until the next, where it steps.
  // Every step-th day, counted back from the last, which is always drawn.
  QChart* mastery = ChartMastery->chart();
  const std::vector<const HistoryDay*> drawn = DrawnDays(*history, kMostPoints);
  const bool marked = drawn.size() <= kMostMarks;
  qreal mostShare = 0;
  QStringList shares;
  for (int course = 0; course < 4; ++course) {
    QList<QPointF> days;
    QList<QPointF> steps;
    days.reserve(static_cast<qsizetype>(drawn.size()));
    steps.reserve(static_cast<qsizetype>(2 * drawn.size()));
    for (const HistoryDay* day : drawn) {
      const QPointF point(XOf(day->day),
                          MasteredShare(day->courses[static_cast<std::size_t>(course)]));
      if (!days.isEmpty()) steps.append({point.x(), days.last().y()});
      steps.append(point);
      days.append(point);
      mostShare = std::max(mostShare, point.y());
    }
    const QString name = QString::fromUtf8(kCourseNames[course]);
    auto* line = new QLineSeries();
    line->setName(name);
    line->setColor(kCourseColours[course]);
    line->replace(steps);
    mastery->addSeries(line);
    shares << QStringLiteral("%1 %2％").arg(name).arg(days.back().y(), 0, 'f', 0);
    if (!marked) continue;
    auto* marks = new QScatterSeries();
    marks->setName(name);
    marks->setMarkerSize(kMarkSize);
    marks->replace(days);
    mastery->addSeries(marks);
    // The theme colours a series as the chart takes it; the line's entry in the legend stands
    // for both.
    marks->setColor(kCourseColours[course]);
    marks->setBorderColor(kCourseColours[course]);
    mastery->legend()->markers(marks).first()->setVisible(false);
  }
  ChartMastery->setAccessibleDescription(
      QStringLiteral("%1 の習得度：")
          .arg(DateOf(history->back().day).toString(QStringLiteral("M/d"))) +
      shares.join(QStringLiteral("、")));

  const std::chrono::sys_days first = today - std::chrono::days(kBarDays - 1);
  auto* right = new QBarSet(QStringLiteral("正解"));
  auto* wrong = new QBarSet(QStringLiteral("不正解"));
  right->setColor(kRightColour);
  wrong->setColor(kWrongColour);
  QStringList days;
  std::int64_t most = 0;
  std::int64_t allAsked = 0;
  std::int64_t allRight = 0;
  for (const DayQuestions& day : QuestionsByDay(*history, first, today)) {
    most = std::max(most, day.asked);
    allAsked += day.asked;
    allRight += day.right;
    right->append(static_cast<qreal>(day.right));
    wrong->append(static_cast<qreal>(day.asked - day.right));
    // The day of the month alone fits beneath a bar; the title tells the months.
    days << QString::number(DateOf(day.day).day());
  }
  auto* bars = new QStackedBarSeries();
  bars->append(right);
  bars->append(wrong);
  ChartQuestions->chart()->addSeries(bars);
  ChartQuestions->chart()->setTitle(QStringLiteral("最近 30 日の問題数（%1〜%2）")
                                        .arg(DateOf(first).toString(QStringLiteral("M/d")),
                                             DateOf(today).toString(QStringLiteral("M/d"))));
  ChartQuestions->setAccessibleName(ChartQuestions->chart()->title());
  ChartQuestions->setAccessibleDescription(QStringLiteral("合計 %1 問、正解 %2 問、不正解 %3 問")
                                               .arg(allAsked)
                                               .arg(allRight)
                                               .arg(allAsked - allRight));
  AttachAxes(static_cast<qreal>(most), mostShare, history->front().day, today);
  auto* dayAxis = qobject_cast<QBarCategoryAxis*>(ChartQuestions->chart()->axes(Qt::Horizontal)[0]);
  dayAxis->setCategories(days);
}

void FomRireki::ShowRetention(const drill::RetentionTexts& texts) {
  for (std::size_t course = 0; course < LblCourseKept.size(); ++course) {
    LblCourseKept[course]->setText(QString::fromStdString(texts.courses[course]));
  }
  LblModel->setText(QString::fromStdString(texts.model));
}

void FomRireki::AttachAxes(qreal mostQuestions, qreal mostShare, std::chrono::sys_days firstDay,
                           std::chrono::sys_days today) {
  QChart* mastery = ChartMastery->chart();
  QChart* questions = ChartQuestions->chart();
  if (mastery->axes().isEmpty()) {
    // The dates stand on their days, where the grid lines are drawn.
    auto* dates = MakeAxis<QCategoryAxis>(mastery, Qt::AlignBottom);
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto* share = MakeAxis<QValueAxis>(mastery, Qt::AlignLeft);
    share->setTickCount(6);
    share->setTitleText(QStringLiteral("習得度"));
    // Thirty days fit beneath the bars in a smaller size, which the axis cuts short all the same
    // unless told not to.
    auto* days = MakeAxis<QBarCategoryAxis>(questions, Qt::AlignBottom);
    days->setLabelsFont(toolkit::PGothic(7.5));
    days->setTruncateLabels(false);
    auto* count = MakeAxis<QValueAxis>(questions, Qt::AlignLeft);
    count->setLabelFormat(QStringLiteral("%d"));
    count->setTitleText(QStringLiteral("問題数"));
  }
  for (QAbstractSeries* series : mastery->series()) {
    for (QAbstractAxis* axis : mastery->axes()) series->attachAxis(axis);
  }

  // From the first day studied, or a week before today, to today; the dates every so many days
  // counted back from today, so that today is always named and no date twice.
  const int span = std::max<int>((today - firstDay).count(), kMostDates - 1);
  const int every = (span + kMostDates - 2) / (kMostDates - 1);
  auto* dates = qobject_cast<QCategoryAxis*>(mastery->axes(Qt::Horizontal)[0]);
  for (const QString& label : dates->categoriesLabels()) dates->remove(label);
  const int first = span - span % every;
  for (int back = first; back >= 0; back -= every) {
    const std::chrono::sys_days day = today - std::chrono::days(back);
    dates->append(DateOf(day).toString(QStringLiteral("yyyy/M/d")), XOf(day));
  }
  dates->setRange(XOf(today - std::chrono::days(span)) - 0.5, XOf(today) + 0.5);

  auto* share = qobject_cast<QValueAxis*>(mastery->axes(Qt::Vertical)[0]);
  const qreal top = ShareTop(mostShare);
  share->setRange(0, top);
  share->setLabelFormat(top <= 2 ? QStringLiteral("%.1f%%") : QStringLiteral("%d%%"));

  QAbstractSeries* bars = questions->series()[0];
  for (QAbstractAxis* axis : questions->axes()) bars->attachAxis(axis);
  auto* count = qobject_cast<QValueAxis*>(questions->axes(Qt::Vertical)[0]);
  count->setRange(0, std::max<qreal>(mostQuestions, 5));
  count->applyNiceNumbers();
}

// Undone by the hide and show calls in Refresh once there is a history to draw.
void FomRireki::ShowInstead(const QString& text) {
  ChartMastery->hide();
  ChartQuestions->hide();
  LblEmpty->setText(text);
  LblEmpty->show();
}
