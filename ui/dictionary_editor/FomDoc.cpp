#include "ui/dictionary_editor/FomDoc.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/tables/Entries.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/Sound.h"

using namespace core;

FomDoc::FomDoc(BookSession& session)
    : session_(session), m_(session.Tables()), dataFolder_(session.MainFolder()) {
  BuildWindow();
  BuildPageA();
  BuildPageB();
  BuildPageC();
  setAcceptDrops(true);
  Form_Load();
}

void FomDoc::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  event->accept();
}

void FomDoc::Form_Load() {
  toolkit::CentreOnScreen(this);
  ui_.PicDocA->show();
  ui_.PicDocB->hide();
  ui_.PicDocC->hide();
  ui_.TxtDocA->clear();
}

void FomDoc::ComDocA_Click(int index) {
  switch (index) {
    case 0:
      LookUp();
      return;
    case 1:
      close();
      return;
    case 2:
      ui_.PicDocC->show();
      ui_.PicDocA->hide();
      DocNo = 1;
      ShowEntry();
      return;
    case 3:
      Reinitialise();
      return;
  }
}

void FomDoc::LookUp() {
  if (ui_.TxtDocA->text().isEmpty()) {
    toolkit::Beep();
    return;
  }
  // Stored words went through code page 932, so the typed one must too: an input method's 〜 then
  // finds the stored ～. A word that cannot be stored cannot be in the dictionary.
  const StorableText typed = ToStorable(ui_.TxtDocA->text().toStdString());
  if (const std::int16_t k = typed.text ? FindEntry(m_, *typed.text) : 0) {
    DocNo = k;
    OpenPageB(true);
    return;
  }
  // The word the learner may have meant, its letters in another case: the look-up finds nothing
  // as before, and the learner is told so before a second copy is registered.
  if (const std::int16_t k = typed.text ? FindEntryIgnoringCase(m_, *typed.text) : 0) {
    const QString word = ui_.TxtDocA->text();
    const QString stored = QString::fromStdString(m_.Words(0, k));
    const QString question =
        QStringLiteral(
            "「%1」は登録されていませんが、大文字と小文字だけが違う「%2」が登録されています。\r"
            "はい：「%2」を開きます。\r"
            "いいえ：「%1」を新しく登録します。")
            .arg(word, stored);
    switch (toolkit::MsgBox(this, question, toolkit::MsgButtons::YesNoCancel,
                            QStringLiteral("辞書編集"))) {
      case toolkit::kMsgYes:
        DocNo = k;
        OpenPageB(true);
        return;
      case toolkit::kMsgNo:
        break;
      default:
        return;
    }
  }
  OpenPageB(false);
}

void FomDoc::OpenPageB(bool found) {
  if (found) {
    ui_.PicDocB->show();
    ui_.PicDocA->hide();
    ui_.LblMsg->setText(QStringLiteral("該当英単語がありました。消去と意味の修正が可能です。"));
    ui_.LblDocBSpl->setText(QString::fromStdString(m_.Words(0, DocNo)));
    ui_.TxtDocBYm->setText(QString::fromStdString(m_.Words(1, DocNo)));
    ui_.ComDocB[2]->show();
  } else {
    ui_.LblMsg->setText(QStringLiteral("該当英単語がありませんでした。新規登録になります。"));
    ui_.LblDocBSpl->setText(ui_.TxtDocA->text());
    ui_.TxtDocBYm->clear();
    ui_.PicDocB->show();
    ui_.PicDocA->hide();
    ui_.ComDocB[2]->hide();
  }
  ui_.LblMsg->adjustSize();
}

void FomDoc::Reinitialise() {
  const int answer = toolkit::MsgBox(
      this,
      QStringLiteral("すべての記録が初期化されてしまいます。\r辞書を初期化しても良いですか？"),
      toolkit::MsgButtons::OkCancel, QStringLiteral("辞書の初期化"));
  if (answer != toolkit::kMsgOk) return;

  // Pending, the tables already hold English.bac's words, as when it is done.
  const SaveOutcome saved = session_.ReinitialiseDictionary();
  TellSaved(saved);
  if (saved.Refused()) return;
  emit dictionaryChanged({DictionaryChange::Kind::Reloaded});
}

void FomDoc::ComDocB_Click(int index) {
  switch (index) {
    case 0:
      Register();
      return;
    case 1:
      BackToPageA(ui_.PicDocB);
      return;
    case 2:
      if (!ConfirmDeletion()) return;
      RemoveEntry(m_, DocNo);
      // Saved at once, as every registration is: a crash keeps what the editor did.
      TellSaved(session_.SaveDictionaryAndRecords());
      BackToPageA(ui_.PicDocB);
      emit dictionaryChanged({DictionaryChange::Kind::Removed, DocNo});
      return;
  }
}

// "消去" takes the word's records with it, and there is no way back once the editor has saved:
// the learner says so first, as for a registration, of the word as the dictionary holds it.
bool FomDoc::ConfirmDeletion() {
  const QString question = QStringLiteral("英単語　") + QString::fromStdString(m_.Words(0, DocNo)) +
                           QChar('\r') + QStringLiteral("和訳　") +
                           QString::fromStdString(m_.Words(1, DocNo)) + QChar('\r') +
                           QStringLiteral("を、学習の記録ごと消去していいですか？");
  return toolkit::MsgBox(this, question, toolkit::MsgButtons::OkCancel, QStringLiteral("確認")) ==
         toolkit::kMsgOk;
}

// On a page opened for a word that was found, "登録" corrects that entry's meaning; otherwise
// it adds the word as a new entry.
void FomDoc::Register() {
  if (ui_.TxtDocBYm->text().isEmpty()) {
    toolkit::Beep();
    return;
  }
  const bool found = !ui_.ComDocB[2]->isHidden();
  const std::variant<EntryTexts, EntryRefusal> checked =
      CheckEntry(m_, ui_.LblDocBSpl->text().toStdString(), ui_.TxtDocBYm->text().toStdString(),
                 found ? DocNo : std::int16_t{0});
  if (const auto* refusal = std::get_if<EntryRefusal>(&checked)) {
    toolkit::MsgBox(this, QString::fromStdString(Describe(*refusal, m_)));
    return;
  }
  const EntryTexts& entry = std::get<EntryTexts>(checked);
  // The page and the question show what the files will hold, where the encoding turned a
  // look-alike into its code page 932 form.
  ui_.LblDocBSpl->setText(QString::fromStdString(entry.word));
  ui_.TxtDocBYm->setText(QString::fromStdString(entry.meaning));

  const QString question = QStringLiteral("英単語　") + ui_.LblDocBSpl->text() + QChar('\r') +
                           QStringLiteral("和訳　") + ui_.TxtDocBYm->text() + QChar('\r') +
                           QStringLiteral("を、登録していいですか？");
  if (toolkit::MsgBox(this, question, toolkit::MsgButtons::OkCancel, QStringLiteral("確認")) !=
      toolkit::kMsgOk) {
    return;
  }
  [[maybe_unused]] const std::optional<EntryRefusal> refusal =
      found ? SetMeaning(m_, DocNo, entry.meaning) : AppendEntry(m_, entry.word, entry.meaning);
  assert(!refusal && "checked before asking");
  TellSaved(session_.SaveDictionaryAndRecords());
  BackToPageA(ui_.PicDocB);
  if (!found) emit dictionaryChanged({DictionaryChange::Kind::Appended});
}

void FomDoc::BackToPageA(QWidget* page) {
  ui_.TxtDocA->clear();
  ui_.PicDocA->show();
  page->hide();
}

void FomDoc::ComDocC_Click(int index) {
  switch (index) {
    case 0:
      --DocNo;
      break;
    case 1:
      ++DocNo;
      break;
    case 3:
      DocNo = static_cast<std::int16_t>(std::max(DocNo - 10, 1));
      break;
    case 4:
      DocNo = static_cast<std::int16_t>(std::min<int>(DocNo + 10, m_.WordCount));
      break;
    case 2:
      ui_.PicDocA->show();
      ui_.PicDocC->hide();
      ui_.TxtDocA->clear();
      return;
  }
  ShowEntry();
}

bool FomDoc::HoldsEntry() const { return DocNo >= 1 && DocNo <= m_.WordCount; }

// In an empty dictionary page C shows blank texts, offers no arrow and takes no typing, so that
// nothing is ever written into a row that holds no entry.
void FomDoc::ShowEntry() {
  const bool entry = HoldsEntry();
  ui_.LblDocCSpl->setText(entry ? QString::fromStdString(m_.Words(0, DocNo)) : QString());
  ui_.TxtDocCYm->setReadOnly(!entry);
  ui_.TxtDocCYm->setText(entry ? QString::fromStdString(m_.Words(1, DocNo)) : QString());
  ui_.ComDocC[0]->setVisible(DocNo > 1);
  ui_.ComDocC[3]->setVisible(DocNo > 1);
  ui_.ComDocC[1]->setVisible(DocNo < m_.WordCount);
  ui_.ComDocC[4]->setVisible(DocNo < m_.WordCount);
}

// A text the files cannot carry is not stored: the entry keeps its last meaning and the box goes
// back to it, the cursor staying where the refused characters were put in. A refused character
// only beeps, as it does wherever typing is refused; a dictionary that would grow too large to read
// back says why, for nothing in the box shows it.
void FomDoc::TxtDocCYm_Change() {
  if (!HoldsEntry()) return;
  const QString typed = ui_.TxtDocCYm->text();
  const QString storedBefore = QString::fromStdString(m_.Words(1, DocNo));
  if (const std::optional<EntryRefusal> refusal = SetMeaning(m_, DocNo, typed.toStdString())) {
    if (refusal->reason == RefusalReason::TooLarge) {
      toolkit::MsgBox(this, QString::fromStdString(Describe(*refusal, m_)));
    } else {
      toolkit::Beep();
    }
  }
  const QString stored = QString::fromStdString(m_.Words(1, DocNo));
  // Each change of the meaning goes to the answer log, as an answer does, rather than saving the
  // dictionary at every key.
  if (storedBefore != stored) session_.MeaningChanged(DocNo);
  if (typed == stored) return;
  const int cursor = ui_.TxtDocCYm->cursorPosition() - (typed.size() - stored.size());
  ui_.TxtDocCYm->setText(stored);
  ui_.TxtDocCYm->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(stored.size())));
}

// The close is never refused. A refused save has changed neither file, and a pending one may not
// have reached English.dat yet; either way the tables remember that English.dat is behind, so the
// main window's next save writes both again.
void FomDoc::Form_QueryUnload() { TellSaved(session_.SaveDictionaryAndRecords()); }

void FomDoc::TellSaved(const SaveOutcome& saved) {
  for (const DataError& told : saved.Told()) Say(told);
}

void FomDoc::Say(const DataError& error) {
  toolkit::MsgBox(this, QString::fromStdString(Describe(error)));
}
