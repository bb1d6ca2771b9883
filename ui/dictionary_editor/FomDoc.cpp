#include "ui/dictionary_editor/FomDoc.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DataFiles.h"
#include "core/Entries.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/Sound.h"

using toolkit::TwipsRect;

namespace {

const QColor kWindowNavy(0, 0, 64);
const QColor kPageNavy(0, 0, 128);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kPeach(255, 224, 192);

// Where an auto-size label starts; it takes the size of its caption.
QRect At(int left, int top) {
  return QRect(toolkit::TwipsToPixels(left), toolkit::TwipsToPixels(top), 0, 0);
}

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A label that shows learner's text, which must never be taken for markup.
QLabel* MakeTextLabel(QWidget* parent, QRect geometry, const QFont& font, QColor colour) {
  QLabel* label = toolkit::MakeLabel(parent, geometry, QString(), font, colour);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A text as the data files will give it back, or why it cannot be stored.
struct ForStoring {
  std::string text;
  std::optional<EntryRefusal> refusal;
};
ForStoring ToStore(const QString& text) {
  StorableText storable = ToStorable(text.toStdString());
  if (!storable.text) return {{}, EntryRefusal{RefusalReason::Unstorable, storable.refused}};
  return {std::move(*storable.text), std::nullopt};
}

}  // namespace

FomDoc::FomDoc(ModVokaro2& m, std::function<void(const DictionaryChange&)> dictionaryChanged)
    : m_(m), dictionaryChanged_(std::move(dictionaryChanged)) {
  setWindowTitle(QStringLiteral("辞書編集"));
  setWindowIcon(toolkit::ProgramIcon());
  setFont(toolkit::PGothic(9));
  toolkit::SetBackground(this, kWindowNavy);
  resize(toolkit::TwipsToPixels(9705), toolkit::TwipsToPixels(7530));

  const QFont title = toolkit::PGothic(21.75, true);
  const QFont caption = toolkit::PGothic(12, true);
  const QFont box = toolkit::PGothic(12);
  const QFont button = font();
  // Buttons keep the desktop's own face, not the navy their pages lend to their children.
  const QColor face = QApplication::palette().color(QPalette::Button);

  Named(toolkit::MakeLabel(this, At(240, 120), QStringLiteral("辞書編集"), title, kWhite),
        QStringLiteral("Label1(0)"));
  PicDocA = Named(toolkit::MakePanel(this, TwipsRect(700, 700, 7155, 5415), kPageNavy),
                  QStringLiteral("PicDocA"));
  PicDocB = Named(toolkit::MakePanel(this, TwipsRect(700, 700, 7035, 5175), kPageNavy),
                  QStringLiteral("PicDocB"));
  PicDocC = Named(toolkit::MakePanel(this, TwipsRect(700, 700, 6675, 4935), kPageNavy),
                  QStringLiteral("PicDocC"));

  // Page A: look-up.
  Named(toolkit::MakeLabel(PicDocA, At(1560, 1560), QStringLiteral("編集英単語"), caption, kWhite),
        QStringLiteral("Label1(1)"));
  TxtDocA = Named(toolkit::MakeTextBox(PicDocA, TwipsRect(3120, 1500, 3015, 375), box),
                  QStringLiteral("TxtDocA"));
  const QString captionsA[] = {QStringLiteral("OK"), QStringLiteral("キャンセル"),
                               QStringLiteral("閲覧編集"), QStringLiteral("辞書の初期値化")};
  const QRect placesA[] = {TwipsRect(1680, 2220, 1935, 435), TwipsRect(3900, 2220, 1935, 435),
                           TwipsRect(1680, 3180, 1935, 435), TwipsRect(3900, 3180, 1935, 435)};
  for (int i = 0; i < 4; ++i) {
    ComDocA[i] = Named(toolkit::MakeButton(PicDocA, placesA[i], captionsA[i], button, face),
                       QStringLiteral("ComDocA(%1)").arg(i));
    connect(ComDocA[i], &QPushButton::clicked, this, [this, i] { ComDocA_Click(i); });
  }
  setTabOrder(TxtDocA, ComDocA[0]);
  setTabOrder(ComDocA[0], ComDocA[1]);
  setTabOrder(ComDocA[1], ComDocA[2]);
  setTabOrder(ComDocA[2], ComDocA[3]);

  // Page B: register or delete.
  LblMsg = Named(MakeTextLabel(PicDocB, At(660, 840), caption, kWhite), QStringLiteral("LblMsg"));
  Named(toolkit::MakeLabel(PicDocB, At(720, 1500), QStringLiteral("編集英単語"), caption, kWhite),
        QStringLiteral("Label1(4)"));
  LblDocBSpl = Named(MakeTextLabel(PicDocB, TwipsRect(2340, 1440, 2835, 315),
                                   toolkit::PGothic(15.75, true), kYellow),
                     QStringLiteral("LblDocBSpl"));
  Named(toolkit::MakeLabel(PicDocB, At(720, 2100), QStringLiteral("意味(修正可)"), caption, kWhite),
        QStringLiteral("Label1(5)"));
  TxtDocBYm = Named(toolkit::MakeTextBox(PicDocB, TwipsRect(2280, 2040, 4335, 375), box),
                    QStringLiteral("TxtDocBYm"));
  toolkit::SetBoxBackground(TxtDocBYm, kPeach);
  const QString captionsB[] = {QStringLiteral("登録"), QStringLiteral("キャンセル"),
                               QStringLiteral("消去")};
  const QRect placesB[] = {TwipsRect(720, 2700, 1335, 435), TwipsRect(4200, 2700, 1335, 435),
                           TwipsRect(2400, 2700, 1335, 435)};
  for (const int i : {0, 2, 1}) {
    ComDocB[i] = Named(toolkit::MakeButton(PicDocB, placesB[i], captionsB[i], button, face),
                       QStringLiteral("ComDocB(%1)").arg(i));
    connect(ComDocB[i], &QPushButton::clicked, this, [this, i] { ComDocB_Click(i); });
  }
  setTabOrder(TxtDocBYm, ComDocB[0]);
  setTabOrder(ComDocB[0], ComDocB[1]);
  setTabOrder(ComDocB[1], ComDocB[2]);

  // Page C: browse and correct meanings.
  Named(toolkit::MakeLabel(PicDocC, At(300, 420), QStringLiteral("閲覧修正"),
                           toolkit::PGothic(20.25, true), kWhite),
        QStringLiteral("Label1(7)"));
  Named(toolkit::MakeLabel(PicDocC, At(540, 1740), QStringLiteral("編集英単語"), caption, kWhite),
        QStringLiteral("Label1(8)"));
  LblDocCSpl = Named(MakeTextLabel(PicDocC, TwipsRect(2400, 1680, 2835, 315),
                                   toolkit::PGothic(14.25, true), kYellow),
                     QStringLiteral("LblDocCSpl"));
  Named(
      toolkit::MakeLabel(PicDocC, At(480, 2340), QStringLiteral("意味（修正可）"), caption, kWhite),
      QStringLiteral("Label1(9)"));
  TxtDocCYm = Named(toolkit::MakeTextBox(PicDocC, TwipsRect(2340, 2340, 4035, 375), box),
                    QStringLiteral("TxtDocCYm"));
  toolkit::SetBoxBackground(TxtDocCYm, kPeach);
  connect(TxtDocCYm, &QLineEdit::textChanged, this, &FomDoc::TxtDocCYm_Change);
  const QString captionsC[] = {QStringLiteral("←"), QStringLiteral("→"), QStringLiteral("新規登録"),
                               QStringLiteral("←×１０"), QStringLiteral("×１０→")};
  const QRect placesC[] = {TwipsRect(1680, 3600, 855, 495), TwipsRect(2760, 3600, 855, 495),
                           TwipsRect(5580, 3540, 855, 495), TwipsRect(660, 3600, 855, 495),
                           TwipsRect(3780, 3600, 855, 495)};
  for (const int i : {3, 0, 1, 4, 2}) {
    ComDocC[i] = Named(toolkit::MakeButton(PicDocC, placesC[i], captionsC[i], button, face),
                       QStringLiteral("ComDocC(%1)").arg(i));
    connect(ComDocC[i], &QPushButton::clicked, this, [this, i] { ComDocC_Click(i); });
  }
  setTabOrder(ComDocC[0], TxtDocCYm);
  setTabOrder(TxtDocCYm, ComDocC[1]);
  setTabOrder(ComDocC[1], ComDocC[2]);
  setTabOrder(ComDocC[2], ComDocC[3]);
  setTabOrder(ComDocC[3], ComDocC[4]);

  setAcceptDrops(true);
  Form_Load();
}

void FomDoc::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  event->accept();
}

void FomDoc::Form_Load() {
  toolkit::CentreOnScreen(this);
  PicDocA->show();
  PicDocB->hide();
  PicDocC->hide();
  TxtDocA->clear();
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
      PicDocC->show();
      PicDocA->hide();
      DocNo = 1;
      ShowEntry();
      return;
    case 3:
      Reinitialise();
      return;
  }
}

void FomDoc::LookUp() {
  if (TxtDocA->text().isEmpty()) {
    toolkit::Beep();
    return;
  }
  // Stored words went through code page 932, so the typed one must too: an input method's 〜 then
  // finds the stored ～. A word that cannot be stored cannot be in the dictionary.
  const StorableText typed = ToStorable(TxtDocA->text().toStdString());
  if (const std::int16_t k = typed.text ? FindEntry(m_, *typed.text) : 0) {
    DocNo = k;
    OpenPageB(true);
  } else {
    OpenPageB(false);
  }
}

void FomDoc::OpenPageB(bool found) {
  if (found) {
    PicDocB->show();
    PicDocA->hide();
    LblMsg->setText(QStringLiteral("該当英単語がありました。消去と意味の修正が可能です。"));
    LblDocBSpl->setText(QString::fromStdString(m_.Words(0, DocNo)));
    TxtDocBYm->setText(QString::fromStdString(m_.Words(1, DocNo)));
    ComDocB[2]->show();
  } else {
    LblMsg->setText(QStringLiteral("該当英単語がありませんでした。新規登録になります。"));
    LblDocBSpl->setText(TxtDocA->text());
    TxtDocBYm->clear();
    PicDocB->show();
    PicDocA->hide();
    ComDocB[2]->hide();
  }
  LblMsg->adjustSize();
}

void FomDoc::Reinitialise() {
  const int answer = toolkit::MsgBox(
      QStringLiteral("すべての記録が初期化されてしまいます。\r辞書を初期化しても良いですか？"),
      toolkit::MsgButtons::OkCancel, QStringLiteral("辞書の初期化"));
  if (answer != toolkit::kMsgOk) return;

  if (const auto error = ReinitialiseDictionary(m_)) {
    toolkit::MsgBox(QString::fromStdString(Describe(*error)));
    return;
  }
  dictionaryChanged_({DictionaryChange::Kind::Reloaded});
}

void FomDoc::ComDocB_Click(int index) {
  switch (index) {
    case 0:
      Register();
      return;
    case 1:
      BackToPageA(PicDocB);
      return;
    case 2:
      RemoveEntry(m_, DocNo);
      BackToPageA(PicDocB);
      dictionaryChanged_({DictionaryChange::Kind::Removed, DocNo});
      return;
  }
}

// On a page opened for a word that was found, "登録" corrects that entry's meaning; otherwise
// it adds the word as a new entry.
void FomDoc::Register() {
  if (TxtDocBYm->text().isEmpty()) {
    toolkit::Beep();
    return;
  }
  const bool found = !ComDocB[2]->isHidden();
  if (!found && m_.WordCount >= m_.MaxWords) {
    toolkit::MsgBox(
        QString::fromStdString(Describe(EntryRefusal{RefusalReason::DictionaryFull, {}}, m_)));
    return;
  }
  const ForStoring spelling = ToStore(LblDocBSpl->text());
  const ForStoring meaning = ToStore(TxtDocBYm->text());
  if (const auto& refusal = spelling.refusal ? spelling.refusal : meaning.refusal) {
    toolkit::MsgBox(QString::fromStdString(Describe(*refusal, m_)));
    return;
  }
  // The page and the question show what the files will hold, where the encoding turned a
  // look-alike into its code page 932 form.
  LblDocBSpl->setText(QString::fromStdString(spelling.text));
  TxtDocBYm->setText(QString::fromStdString(meaning.text));

  const QString question = QStringLiteral("英単語　") + LblDocBSpl->text() + QChar('\r') +
                           QStringLiteral("和訳　") + TxtDocBYm->text() + QChar('\r') +
                           QStringLiteral("を、登録していいですか？");
  if (toolkit::MsgBox(question, toolkit::MsgButtons::OkCancel, QStringLiteral("確認")) !=
      toolkit::kMsgOk) {
    return;
  }
  [[maybe_unused]] const std::optional<EntryRefusal> refusal =
      found ? SetMeaning(m_, DocNo, meaning.text) : AppendEntry(m_, spelling.text, meaning.text);
  assert(!refusal && "checked before asking");
  BackToPageA(PicDocB);
  if (!found) dictionaryChanged_({DictionaryChange::Kind::Appended});
}

void FomDoc::BackToPageA(QWidget* page) {
  TxtDocA->clear();
  PicDocA->show();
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
      PicDocA->show();
      PicDocC->hide();
      TxtDocA->clear();
      return;
  }
  ShowEntry();
}

bool FomDoc::HoldsEntry() const { return DocNo >= 1 && DocNo <= m_.WordCount; }

// In an empty dictionary page C shows blank texts, offers no arrow and takes no typing, so that
// nothing is ever written into a row that holds no entry.
void FomDoc::ShowEntry() {
  const bool entry = HoldsEntry();
  LblDocCSpl->setText(entry ? QString::fromStdString(m_.Words(0, DocNo)) : QString());
  TxtDocCYm->setReadOnly(!entry);
  TxtDocCYm->setText(entry ? QString::fromStdString(m_.Words(1, DocNo)) : QString());
  ComDocC[0]->setVisible(DocNo > 1);
  ComDocC[3]->setVisible(DocNo > 1);
  ComDocC[1]->setVisible(DocNo < m_.WordCount);
  ComDocC[4]->setVisible(DocNo < m_.WordCount);
}

// A text the files cannot carry is not stored: the entry keeps its last meaning and the box goes
// back to it, the cursor staying where the refused characters were put in.
void FomDoc::TxtDocCYm_Change() {
  if (!HoldsEntry()) return;
  const QString typed = TxtDocCYm->text();
  const ForStoring meaning = ToStore(typed);
  if (meaning.refusal) {
    toolkit::Beep();
  } else {
    [[maybe_unused]] const std::optional<EntryRefusal> refusal =
        SetMeaning(m_, DocNo, meaning.text);
    assert(!refusal && "checked above");
  }
  const QString stored = QString::fromStdString(m_.Words(1, DocNo));
  if (typed == stored) return;
  const int cursor = TxtDocCYm->cursorPosition() - (typed.size() - stored.size());
  TxtDocCYm->setText(stored);
  TxtDocCYm->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(stored.size())));
}

// The close is never refused. A refused save has changed neither file, and the tables remember
// that English.dat is behind, so the main window's next save writes both again.
void FomDoc::Form_QueryUnload() {
  if (const auto error = SaveDictionaryAndRecords(m_)) {
    toolkit::MsgBox(QString::fromStdString(Describe(*error)));
  }
}
