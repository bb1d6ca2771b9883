// The editor's side of bringing in a word list: a list file dropped on the window.

#include <algorithm>
#include <cassert>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include "core/books/Books.h"
#include "core/books/ListDrop.h"
#include "core/wordlist/Import.h"
#include "core/wordlist/WordListFile.h"
#include "ui/dictionary_editor/FomDoc.h"
#include "ui/toolkit/MessageBox.h"

using namespace core;

namespace {

const QString kTitle = QStringLiteral("一覧の登録");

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
  // The questions come once the drop is over, so that the drag's source is not kept waiting on
  // the learner, and the window may close on the way (to open a new book): a window closed while
  // its drop is being delivered has no native window left for the system to answer the source
  // from, and X11's drop crashes there.
  QMetaObject::invokeMethod(
      this, [this, path] { ImportList(path); }, Qt::QueuedConnection);
}

void FomDoc::ImportList(const QString& path) {
  std::variant<ListContent, DataError> read = ReadListFile(path.toStdString());
  if (const auto* error = std::get_if<DataError>(&read)) {
    toolkit::MsgBox(this, Q(Describe(*error)));
    return;
  }
  ListContent& list = std::get<ListContent>(read);
  const QFileInfo file(path);
  const ListDestination where =
      WhereListGoes(dataFolder_, file.completeBaseName().toStdString(), list);
  switch (where.choice) {
    case ListDestination::Choice::OpenBookOnly:
      ImportIntoOpenBook(file.fileName(), std::move(list), {});
      return;
    case ListDestination::Choice::NameRefused:
      ImportIntoOpenBook(file.fileName(), std::move(list),
                         QStringLiteral("「%1」の名前では単語帳を作れないため、開いている単語帳に"
                                        "登録します。\r")
                                 .arg(file.fileName()) +
                             Q(where.refusal));
      return;
    case ListDestination::Choice::BookExists:
      ImportIntoOpenBook(
          file.fileName(), std::move(list),
          QStringLiteral("単語帳「%1」はすでにあるため、開いている単語帳に登録します。")
              .arg(Q(where.book)));
      return;
    case ListDestination::Choice::NewBookOffered:
      break;
  }
  const std::string& name = where.book;
  const QString question = QStringLiteral(
                               "「%1」の単語を、どちらに登録しますか？\r"
                               "はい：新しい単語帳「%2」を作って登録します。\r"
                               "いいえ：開いている単語帳に登録します。")
                               .arg(file.fileName(), Q(name));
  switch (toolkit::MsgBox(this, question, toolkit::MsgButtons::YesNoCancel, kTitle)) {
    case toolkit::kMsgYes:
      ImportIntoNewBook(file.fileName(), name, std::move(list));
      return;
    case toolkit::kMsgNo:
      ImportIntoOpenBook(file.fileName(), std::move(list), {});
      return;
  }
}

// Meanings that differ from the dictionary's are left alone: replacing them is for the command
// line, where the list can be read over first.
void FomDoc::ImportIntoOpenBook(const QString& file, ListContent list, const QString& note) {
  ImportPlan plan = PlanImport(m_, std::move(list), false);
  if (plan.Refused()) {
    toolkit::MsgBox(this, Refusals(file, plan, m_), toolkit::MsgButtons::Ok, kTitle);
    return;
  }
  const QString lead = note.isEmpty() ? QString() : note + QChar('\r');
  if (plan.added.empty()) {
    toolkit::MsgBox(this,
                    lead + QStringLiteral("新しく登録する単語はありません。\r") + Skipped(plan),
                    toolkit::MsgButtons::Ok, kTitle);
    return;
  }
  const QString question =
      lead + QStringLiteral("%1 語を登録しますか？\r").arg(plan.added.size()) + Skipped(plan);
  if (toolkit::MsgBox(this, question, toolkit::MsgButtons::OkCancel, kTitle) != toolkit::kMsgOk)
    return;
  const std::size_t added = plan.added.size();
  // Pending, the list is in the tables as when the save is done.
  const SaveOutcome saved = session_.Import(std::move(plan));
  if (saved.backupFailure) Say(*saved.backupFailure);
  // A pending save has registered the words all the same; what is left to complete comes after.
  if (!saved.Refused()) {
    toolkit::MsgBox(this, QStringLiteral("%1 語を登録しました。").arg(added),
                    toolkit::MsgButtons::Ok, kTitle);
  }
  if (saved.error) Say(*saved.error);
  if (saved.historyFailure) Say(*saved.historyFailure);
  if (saved.Refused()) return;
  // Page C offers the arrows the new count allows; a look-up made before may now find its word.
  if (!ui_.PicDocC->isHidden()) ShowEntry();
  if (!ui_.PicDocB->isHidden()) BackToPageA(ui_.PicDocB);
  emit dictionaryChanged({DictionaryChange::Kind::Appended});
}

// The book holds exactly what an import into its empty dictionary registers; the open book is
// left as it is.
void FomDoc::ImportIntoNewBook(const QString& file, const std::string& name, ListContent list) {
  ModVokaro2 book;
  if (const auto error = ReadyNewBook(book, dataFolder_, name)) {
    toolkit::MsgBox(this, Q(Describe(*error)));
    return;
  }
  const ImportPlan plan = PlanImport(book, list, false);
  if (plan.Refused()) {
    toolkit::MsgBox(this, Refusals(file, plan, book), toolkit::MsgButtons::Ok, kTitle);
    return;
  }
  // Every row of the list is new to an empty book, or refused for want of room.
  assert(!plan.added.empty());
  const QString question = QStringLiteral("新しい単語帳「%1」を作り、%2 語を登録しますか？\r")
                               .arg(Q(name))
                               .arg(plan.added.size()) +
                           Skipped(plan);
  if (toolkit::MsgBox(this, question, toolkit::MsgButtons::OkCancel, kTitle) != toolkit::kMsgOk)
    return;
  if (const auto error = MakeBook(dataFolder_, name, list)) {
    toolkit::MsgBox(this, Q(Describe(*error)));
    return;
  }
  const QString made = QStringLiteral(
                           "単語帳「%1」を作り、%2 語を登録しました。\r"
                           "この単語帳をいま開きますか？")
                           .arg(Q(name))
                           .arg(plan.added.size());
  if (toolkit::MsgBox(this, made, toolkit::MsgButtons::OkCancel, kTitle) == toolkit::kMsgOk) {
    emit bookOpenAsked(Q(name));
  }
}
