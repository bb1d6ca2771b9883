// The main window's side of word books: ファイル → 単語帳, the title that names the open book, and
// going from one book to another.

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <string>
#include <utility>
#include <vector>

#include "core/books/Books.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/MessageBox.h"

using namespace core;
using namespace drill;

namespace {

QString BookLabel(const std::string& name) {
  return name.empty() ? QStringLiteral("メイン") : QString::fromStdString(name);
}

}  // namespace

void FomVokaro2::ShowTitle() {
  const QString program = QStringLiteral("Vokaroマスター");
  setWindowTitle(session_.Name().empty()
                     ? program
                     : program + QStringLiteral(" — ") + BookLabel(session_.Name()));
}

void FomVokaro2::FillBookMenu() {
  MnuBook->clear();
  std::vector<std::string> names = {std::string()};
  for (BookListing& book : ListBooks(session_.MainFolder())) names.push_back(std::move(book.name));
  for (const std::string& name : names) {
    // A menu takes "&" for the key that chooses the item.
    QAction* choice = MnuBook->addAction(BookLabel(name).replace('&', QStringLiteral("&&")));
    choice->setCheckable(true);
    choice->setChecked(name == session_.Name());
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
  if (name == session_.Name()) return;
  if (screen_ != Screen::Selection) ComR_Click();
  // A save that is refused leaves everything open as it was, the editor included.
  if (!SaveRecordsOrSay()) return;
  CloseCompanions();

  const BookSession::Opening opened = session_.Open(name, [this](const std::string& question) {
    return toolkit::MsgBox(this, QString::fromStdString(question), toolkit::MsgButtons::OkCancel) ==
           toolkit::kMsgOk;
  });
  const QString staying = QStringLiteral("単語帳「%1」を開けないため、「%2」のまま続けます。")
                              .arg(BookLabel(name), BookLabel(session_.Name()));
  switch (opened.outcome) {
    case BookSession::Opening::Outcome::Disabled:
      toolkit::MsgBox(this, QStringLiteral("単語帳「%1」の「Kidou.dat」は、開かないように設定されて"
                                           "います。\r")
                                    .arg(BookLabel(name)) +
                                staying);
      return;
    case BookSession::Opening::Outcome::Failed:
      toolkit::MsgBox(this, QString::fromStdString(Describe(*opened.error)) + "\r" + staying);
      return;
    case BookSession::Opening::Outcome::Declined:
      return;
    case BookSession::Opening::Outcome::Opened:
      break;
  }
  // The question last asked, which the next draw passes over, was a row of the other book, and
  // the recall model learnt the other book's answers.
  drill_.Restart();
  LearnReviews();
  ShowTitle();
  RefreshScores();
  TellStarted();
  // The book's own history, as at the program's start; an open history window follows the book.
  if (opened.historySetAside) SayDataError(*opened.historySetAside);
  FollowHistory();
}
