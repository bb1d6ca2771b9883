// The main window's side of word books: ファイル → 単語帳, the title that names the open book, and
// going from one book to another.

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <string>
#include <utility>
#include <vector>

#include "core/books/Books.h"
#include "core/history/HistoryFile.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/main_window/StartOrRestore.h"
#include "ui/toolkit/MessageBox.h"

namespace {

QString BookLabel(const std::string& name) {
  return name.empty() ? QStringLiteral("メイン") : QString::fromStdString(name);
}

}  // namespace

void FomVokaro2::ShowTitle() {
  const QString program = QStringLiteral("Vokaroマスター");
  setWindowTitle(bookName_.empty() ? program
                                   : program + QStringLiteral(" — ") + BookLabel(bookName_));
}

void FomVokaro2::FillBookMenu() {
  MnuBook->clear();
  std::vector<std::string> names = {std::string()};
  for (BookListing& book : ListBooks(dataFolder_)) names.push_back(std::move(book.name));
  for (const std::string& name : names) {
    // A menu takes "&" for the key that chooses the item.
    QAction* choice = MnuBook->addAction(BookLabel(name).replace('&', QStringLiteral("&&")));
    choice->setCheckable(true);
    choice->setChecked(name == bookName_);
    connect(choice, &QAction::triggered, this, [this, name] { OpenBook(name); });
  }
}

void FomVokaro2::CloseCompanions() {
  // Each deletes itself once closed, which may come only after this returns: the editor may be
  // the one asking for another book. Forgotten at once, neither shows the next book's tables.
  if (docWindow_) docWindow_->close();
  docWindow_ = nullptr;
  if (cpWindow_) cpWindow_->close();
  cpWindow_ = nullptr;
}

void FomVokaro2::OpenBook(const std::string& name) {
  if (name == bookName_) return;
  if (screen_ != Screen::Selection) ComR_Click();
  CloseCompanions();
  if (!SaveRecordsOrSay()) return;

  // The other book is started on tables of its own, so that one that does not start leaves the
  // open book's tables, and its lock, as they are.
  ModVokaro2 next;
  next.Now = m_.Now;
  Start start = StartUp(next, name.empty() ? dataFolder_ : BookFolder(dataFolder_, name));
  const QString staying = QStringLiteral("単語帳「%1」を開けないため、「%2」のまま続けます。")
                              .arg(BookLabel(name), BookLabel(bookName_));
  if (start.outcome == StartOutcome::EndSilently) {
    toolkit::MsgBox(this, QStringLiteral("単語帳「%1」の「Kidou.dat」は、開かないように設定されて"
                                         "います。\r")
                                  .arg(BookLabel(name)) +
                              staying);
    return;
  }
  start = OfferRestore(next, std::move(start));
  switch (start.outcome) {
    case StartOutcome::Fail:
      toolkit::MsgBox(this, QString::fromStdString(Describe(*start.error)) + "\r" + staying);
      return;
    case StartOutcome::EndSilently:
      // The learner has read the failure and declined the backup.
      return;
    case StartOutcome::Run:
      break;
  }
  m_ = std::move(next);
  // The open book's lock goes with its start.
  start_ = std::move(start);
  bookName_ = name;
  // The question last asked, which the next draw passes over, was a row of the other book.
  drill_.Restart();
  ShowTitle();
  RefreshScores();
  // The book's own history, as at the program's start; an open history window follows the book.
  if (const auto told = SetAsideBrokenHistory(m_.AppDir, m_.Now())) SayDataError(*told);
  FollowHistory();
}
