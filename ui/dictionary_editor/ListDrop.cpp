// The editor's side of bringing in a word list: a list file dropped on the window.

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include "core/wordlist/Import.h"
#include "core/wordlist/WordListFile.h"
#include "ui/dictionary_editor/FomDoc.h"
#include "ui/toolkit/MessageBox.h"

namespace {

// A message box of thousands of lines could not be read, nor closed where its button falls off
// the screen.
constexpr int kRowsShown = 10;

// The one list file a drag brings, or an empty path.
QString ListFileIn(const QMimeData* data) {
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls[0].isLocalFile()) return {};
  const QString path = urls[0].toLocalFile();
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == "csv" || suffix == "tsv" || suffix == "txt" ? path : QString();
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The first kRowsShown of `rows`, and how many more there are.
template <typename Row, typename Line>
QStringList Capped(const std::vector<Row>& rows, Line line) {
  QStringList lines;
  const int shown = std::min<int>(kRowsShown, static_cast<int>(rows.size()));
  for (int i = 0; i < shown; ++i) lines << line(rows[i]);
  if (shown < static_cast<int>(rows.size())) {
    lines << QStringLiteral("ほか %1 行").arg(rows.size() - shown);
  }
  return lines;
}

QString Refusals(const QString& name, const ImportPlan& plan, const ModVokaro2& m) {
  QStringList lines = {
      QStringLiteral("「%1」には登録できない行があるため、何も登録しません。").arg(name)};
  lines << Capped(plan.refusals, [&m](const ListRefusal& r) { return Q(Describe(r, m)); });
  return lines.join(QChar('\r'));
}

// The rows skipped, those whose meaning differs named with the meaning kept, so that the learner
// can correct the list or the dictionary before registering.
QString Skipped(const ImportPlan& plan) {
  QStringList lines = {
      QStringLiteral("登録済みのため、とばす行：%1 行").arg(plan.skipped),
      QStringLiteral("意味が違うため、とばす行：%1 行").arg(plan.conflicts.size())};
  lines << Capped(plan.conflicts, [](const ListConflict& c) {
    const QString keptIn = c.keptLine == 0 ? QStringLiteral("辞書では")
                                           : QStringLiteral("%1 行目では").arg(c.keptLine);
    return QStringLiteral("%1 行目：%2「%3」（%4「%5」）")
        .arg(c.line)
        .arg(Q(c.word), Q(c.meaning), keptIn, Q(c.kept));
  });
  return lines.join(QChar('\r'));
}

}  // namespace

void FomDoc::dragEnterEvent(QDragEnterEvent* event) {
  if (!ListFileIn(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FomDoc::dropEvent(QDropEvent* event) {
  const QString path = ListFileIn(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  ImportList(path);
}

// Meanings that differ from the dictionary's are left alone: replacing them is for the command
// line, where the list can be read over first.
void FomDoc::ImportList(const QString& path) {
  std::variant<ListContent, DataError> read = ReadListFile(path.toStdString());
  if (const auto* error = std::get_if<DataError>(&read)) {
    toolkit::MsgBox(this, Q(Describe(*error)));
    return;
  }
  ImportPlan plan = PlanImport(m_, std::move(std::get<ListContent>(read)), false);
  const QString title = QStringLiteral("一覧の登録");
  if (plan.Refused()) {
    toolkit::MsgBox(this, Refusals(QFileInfo(path).fileName(), plan, m_), toolkit::MsgButtons::Ok,
                    title);
    return;
  }
  if (plan.added.empty()) {
    toolkit::MsgBox(this, QStringLiteral("新しく登録する単語はありません。\r") + Skipped(plan),
                    toolkit::MsgButtons::Ok, title);
    return;
  }
  const QString question =
      QStringLiteral("%1 語を登録しますか？\r").arg(plan.added.size()) + Skipped(plan);
  if (toolkit::MsgBox(this, question, toolkit::MsgButtons::OkCancel, title) != toolkit::kMsgOk)
    return;
  const std::size_t added = plan.added.size();
  // Pending, the list is in the tables as when the save is done.
  const SaveOutcome saved = CarryOutImport(m_, std::move(plan));
  SayBackupFailure();
  // A pending save has registered the words all the same; what is left to complete comes after.
  if (!saved.Refused()) {
    toolkit::MsgBox(this, QStringLiteral("%1 語を登録しました。").arg(added),
                    toolkit::MsgButtons::Ok, title);
  }
  if (saved.error) toolkit::MsgBox(this, Q(Describe(*saved.error)));
  if (saved.Refused()) return;
  // Page C offers the arrows the new count allows; a look-up made before may now find its word.
  if (!ui_.PicDocC->isHidden()) ShowEntry();
  if (!ui_.PicDocB->isHidden()) BackToPageA(ui_.PicDocB);
  emit dictionaryChanged({DictionaryChange::Kind::Appended});
}
