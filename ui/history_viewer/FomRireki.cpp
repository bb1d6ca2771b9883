#include "ui/history_viewer/FomRireki.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <variant>

#include "core/history/HistoryFile.h"
#include "core/history/Summary.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Program.h"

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

QDate DateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day date(day);
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

// A day's point on the time axis: its local noon, which no time zone shift moves to another day.
qreal TimeOf(std::chrono::sys_days day) {
  return static_cast<qreal>(QDateTime(DateOf(day), QTime(12, 0)).toMSecsSinceEpoch());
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
  resize(760, 700);

  ChartMastery = MakeChartView(this, QStringLiteral("ChartMastery"),
                               QStringLiteral("コースごとの習得度（青ランプの割合）"));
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

  QChart* mastery = ChartMastery->chart();
  // Every step-th day, counted back from the last, which is always drawn.
  const std::size_t step = (history->size() + kMostPoints - 1) / kMostPoints;
  QStringList shares;
  for (int course = 0; course < 4; ++course) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(kMostPoints));
    for (std::size_t i = (history->size() - 1) % step; i < history->size(); i += step) {
      const HistoryDay& day = (*history)[i];
      points.append(
          {TimeOf(day.day), MasteredShare(day.courses[static_cast<std::size_t>(course)])});
    }
    auto* series = new QLineSeries();
    series->setName(QString::fromUtf8(kCourseNames[course]));
    series->replace(points);
    mastery->addSeries(series);
    shares << QStringLiteral("%1 %2％").arg(series->name()).arg(points.back().y(), 0, 'f', 0);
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
  auto row =
      std::lower_bound(history->begin(), history->end(), first,
                       [](const HistoryDay& day, std::chrono::sys_days d) { return day.day < d; });
  for (std::chrono::sys_days day = first; day <= today; day += std::chrono::days(1)) {
    std::int64_t asked = 0;
    std::int64_t answered = 0;
    if (row != history->end() && row->day == day) {
      asked = Asked(*row);
      answered = Right(*row);
      ++row;
    }
    most = std::max(most, asked);
    allAsked += asked;
    allRight += answered;
    right->append(static_cast<qreal>(answered));
    wrong->append(static_cast<qreal>(asked - answered));
    // The day of the month alone fits beneath a bar; the title tells the months.
    days << QString::number(DateOf(day).day());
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
  AttachAxes(static_cast<qreal>(most));
  auto* dayAxis = qobject_cast<QBarCategoryAxis*>(ChartQuestions->chart()->axes(Qt::Horizontal)[0]);
  dayAxis->setCategories(days);
}

void FomRireki::AttachAxes(qreal mostQuestions) {
  QChart* mastery = ChartMastery->chart();
  QChart* questions = ChartQuestions->chart();
  if (mastery->axes().isEmpty()) {
    auto* time = MakeAxis<QDateTimeAxis>(mastery, Qt::AlignBottom);
    time->setFormat(QStringLiteral("yyyy/M/d"));
    time->setTickCount(6);
    auto* share = MakeAxis<QValueAxis>(mastery, Qt::AlignLeft);
    share->setRange(0, 100);
    share->setLabelFormat(QStringLiteral("%d%%"));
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
  const auto series = mastery->series();
  qreal from = 0;
  qreal to = 0;
  for (QAbstractSeries* each : series) {
    auto* line = static_cast<QLineSeries*>(each);
    for (QAbstractAxis* axis : mastery->axes()) line->attachAxis(axis);
    if (line->count() == 0) continue;
    from = line->at(0).x();
    to = line->at(line->count() - 1).x();
  }
  // A single day is drawn with a day on either side, so that the axis has a span to show.
  constexpr qreal kDay = 24.0 * 60 * 60 * 1000;
  if (to - from < kDay) {
    from -= kDay;
    to += kDay;
  }
  auto* time = qobject_cast<QDateTimeAxis*>(mastery->axes(Qt::Horizontal)[0]);
  time->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(from)),
                 QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(to)));

  QAbstractSeries* bars = questions->series()[0];
  for (QAbstractAxis* axis : questions->axes()) bars->attachAxis(axis);
  auto* count = qobject_cast<QValueAxis*>(questions->axes(Qt::Vertical)[0]);
  count->setRange(0, std::max<qreal>(mostQuestions, 5));
  count->applyNiceNumbers();
}

void FomRireki::ShowInstead(const QString& text) {
  ChartMastery->hide();
  ChartQuestions->hide();
  LblEmpty->setText(text);
  LblEmpty->show();
}
