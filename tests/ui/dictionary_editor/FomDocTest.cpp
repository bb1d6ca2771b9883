#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "core/books/BookSession.h"
#include "core/books/Books.h"
#include "core/files/FileIo.h"
#include "core/folder/AnswerLog.h"
#include "core/folder/DataFiles.h"
#include "core/format/DataError.h"
#include "core/format/DataFormat.h"
#include "core/format/FileNames.h"
#include "core/tables/Entries.h"
#include "core/text/Utf8Path.h"
#include "core/wordlist/WordListFile.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UnrenameableFile.h"
#include "tests/ui/support/Drop.h"
#include "tests/ui/support/Screenshot.h"
#include "ui/dictionary_editor/FomDoc.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/ScriptedDesktop.h"

using namespace core;

using toolkit::kMsgCancel;
using toolkit::kMsgNo;
using toolkit::kMsgOk;
using toolkit::kMsgYes;
using toolkit::MsgButtons;

namespace {

// The look-up's result stands in a label on page B, not in a message box, so these two texts are
// compared with LblMsg.
const QString kFoundMessage = "該当英単語がありました。消去と意味の修正が可能です。";
const QString kNotFoundMessage = "該当英単語がありませんでした。新規登録になります。";
const QString kReinitQuestion =
    "すべての記録が初期化されてしまいます。\r辞書を初期化しても良いですか？";

// The tables and test entries hold UTF-8 in std::string, while the widgets give QString; this
// converts for comparisons between the two.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Builds the whole question, with the full-width blank after each label and \r between its lines,
// since the tests compare the text exactly.
QString RegisterQuestion(const QString& word, const QString& meaning) {
  return "英単語　" + word + "\r和訳　" + meaning + "\rを、登録していいですか？";
}

QString DeleteQuestion(const QString& word, const QString& meaning) {
  return "英単語　" + word + "\r和訳　" + meaning + "\rを、学習の記録ごと消去していいですか？";
}

QString CaseQuestion(const QString& typed, const QString& stored) {
  return "「" + typed + "」は登録されていませんが、大文字と小文字だけが違う「" + stored +
         "」が登録されています。\r"
         "はい：「" +
         stored +
         "」を開きます。\r"
         "いいえ：「" +
         typed + "」を新しく登録します。";
}

const QString kTooLargeMessage =
    "辞書のファイル「English.dat」が 256 MiB を超えて次の起動で読み込めなくなるため、"
    "保存できません。\r長い意味を短くするか、使わない単語を消去してください。";

// The four numbers are the states of modes 1 to 4. They differ from entry to entry, so a record
// that ends up beside the wrong word shows: after "apple" is deleted, row 1 must hold {1, 1, 2,
// 2}, not {3, 2, 1, 0}.
const std::vector<TestEntry> kFruit = {
    {"apple", "りんご", {3, 2, 1, 0}},
    {"banana", "バナナ", {1, 1, 2, 2}},
    {"Grape", "ぶどう", {2, 3, 0, 1}},
};

}  // namespace

class FomDocTest : public QObject {
  Q_OBJECT

  std::unique_ptr<toolkit::ScriptedDesktop> desktop_;
  std::unique_ptr<ProgramDir> dir_;
  std::unique_ptr<ModVokaro2> m_;
  std::unique_ptr<BookSession> session_;
  // Turns null by itself when the editor is deleted, which is how the tests see that a close has
  // gone through.
  QPointer<FomDoc> editor_;
  // The changes the editor told the main window of, and how many of them were reloads.
  std::vector<DictionaryChange> changes_;
  // Stays 0 when a reinitialisation is cancelled or fails, and is 1 after one that took effect.
  int refreshes_ = 0;

  // Writes the program's files, starts up on them and opens the editor as the main window does.
  void Open(const std::vector<TestEntry>& entries, int maxWords = 100,
            const std::vector<TestEntry>& factory = {}) {
    dir_->WriteSjis(kSettingsFile, SettingsText(maxWords));
    dir_->WriteSjis(kDictionaryFile, DictionaryText(entries));
    dir_->WriteSjis(kRecordsFile, RecordsText(7, entries));
    dir_->WriteSjis(kFactoryFile, DictionaryText(factory));
    session_->Hold(dir_->StartUp(*m_));
    ShowEditor();
  }

  void ShowEditor() {
    toolkit::ShowModeless(editor_, [this] {
      auto* editor = new FomDoc(*session_);
      connect(editor, &FomDoc::dictionaryChanged, this, [this](const DictionaryChange& change) {
        changes_.push_back(change);
        if (change.kind == DictionaryChange::Kind::Reloaded) ++refreshes_;
      });
      return editor;
    });
    QVERIFY(QTest::qWaitForWindowExposed(editor_));
  }

  // Reads through editor_, so it may be used only while the editor is open.
  const FomDoc::Controls& ui() const { return editor_->Ui(); }

  // The pages that can be seen; exactly one of "A", "B", "C" while the editor is open.
  QString Page() {
    // The letters are joined rather than the first hit returned, so two pages showing at once give
    // "AB" and none gives an empty text; both fail a comparison with one letter.
    QString pages;
    if (ui().PicDocA->isVisible()) pages += "A";
    if (ui().PicDocB->isVisible()) pages += "B";
    if (ui().PicDocC->isVisible()) pages += "C";
    return pages;
  }

  // Clicks the visible button with this caption, wherever it is.
  void Click(const QString& caption) {
    // Visibility has to be checked along with the caption, since a caption such as "キャンセル" works
    // on page A, where it closes the editor, and on page B, where it leads back to page A.
    for (QPushButton* button : editor_->findChildren<QPushButton*>()) {
      if (button->isVisible() && button->text() == caption) {
        QTest::mouseClick(button, Qt::LeftButton);
        // Leaves at once, because the click may have changed the page or closed the editor; going
        // on could press a button of the same caption that has just appeared.
        return;
      }
    }
    // QFAIL leaves this helper, not the test that called it, so by default the test's later checks
    // may fail as well; the first failure names the cause.
    QFAIL(qPrintable("no visible button " + caption));
  }

  // Types as the learner does: plain letters by key, anything else through the input method.
  static void Type(QWidget* box, const QString& text) {
    // One character from 0x80 up sends the whole text through the input method, as with "さくらんぼ,
    // 桜桃". An empty text counts as plain and types nothing.
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
      // Plain text arrives key by key, so the box changes once for each letter.
      QTest::keyClicks(box, text);
      return;
    }
    // The commit string goes in as one change at the cursor, replacing any selection. Tests of
    // write-through depend on this: a refused commit is refused as a whole.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
  }

  // Needs page A with an empty box, because Type adds to what the box already holds.
  void LookUp(const QString& word) {
    Type(ui().TxtDocA, word);
    Click("OK");
  }

  // "消去" of the entry page B shows, confirmed.
  void Delete() {
    desktop_->AnswerNext(kMsgOk);
    Click("消去");
  }

  void CloseByCloseBox() {
    // Sends the event to the native window, the way the window system reports a click on the close
    // box, rather than calling close() on the widget.
    QCloseEvent close;
    QApplication::sendEvent(editor_->windowHandle(), &close);
    // The editor is deleted some time after the event has been handled, so the pointer has to be
    // waited for. Files are compared after this, when the save on closing has been made.
    QTRY_VERIFY(!editor_);
  }

  std::vector<TestEntry> EntriesInTables() {
    std::vector<TestEntry> entries;
    // Entries count from 1, for row 0 holds the headings and the total. Column 0 of Kiroku is the
    // entry's number, so the four states start at column 1.
    for (int i = 1; i <= m_->WordCount; ++i) {
      entries.push_back({m_->Words(0, i),
                         m_->Words(1, i),
                         {m_->Kiroku(1, i), m_->Kiroku(2, i), m_->Kiroku(3, i), m_->Kiroku(4, i)}});
    }
    return entries;
  }

  // Writes a list file of these bytes into the program directory and gives its path.
  QString ListFile(const std::string& name, const std::string& bytes) {
    dir_->Write(name, bytes);
    return QString::fromStdString(dir_->Path(name));
  }

  // What the messages said, for a compact comparison.
  QStringList MessageTexts() {
    // Holds the messages since init(), which makes a new desktop for each test, so an earlier
    // click in the same test still counts.
    QStringList texts;
    for (const auto& message : desktop_->Messages()) texts << message.text;
    return texts;
  }

  // The controls that Tab visits from `first` round to it again.
  static QWidgetList TabRound(QWidget* first) {
    // Focus moves only in an active window, so the caller must have waited for activation.
    first->setFocus();
    QWidgetList visited;
    do {
      visited << QApplication::focusWidget();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && visited.size() < 20);
    // The limit of 20 ends the loop when Tab never comes back to the first control; the list then
    // differs from the expected one and the test fails instead of hanging.
    return visited;
  }

 private slots:
  // Runs once before the tests, so that the widgets are made under the program's own application
  // settings.
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void init() {
    desktop_ = std::make_unique<toolkit::ScriptedDesktop>();
    dir_ = std::make_unique<ProgramDir>();
    m_ = std::make_unique<ModVokaro2>();
    session_ = std::make_unique<BookSession>(*m_, dir_->Path());
    changes_.clear();
    refreshes_ = 0;
  }

  // The run's answer log ends before the folder it writes to goes, as the program's does.
  void cleanup() {
    delete editor_;
    session_.reset();
    desktop_.reset();
  }

  void opensCentredOnPageA() {
    // No file holds the page or the box's text, so a newly opened editor has to start on page A
    // with nothing typed.
    Open(kFruit);
    QCOMPARE(editor_->windowTitle(), QString("辞書編集"));
    QCOMPARE(editor_->size(), QSize(647, 502));
    // Centred with its frame, once the frame is known.
    QTRY_COMPARE(editor_->frameGeometry().center(), editor_->screen()->geometry().center());
    QCOMPARE(Page(), QString("A"));
    QCOMPARE(ui().TxtDocA->text(), QString());
  }

  // Showing the open editor again keeps its page; opening it after a close starts over.
  void reopensOnPageAWithEmptyBox() {
    Open(kFruit);
    // Page B is used because it is not where a new editor starts: if ShowEditor replaced the open
    // editor, the page would read "A".
    LookUp("banana");
    ShowEditor();
    QCOMPARE(Page(), QString("B"));
    Click("キャンセル");
    Type(ui().TxtDocA, "half typed");
    Click("キャンセル");
    // Without this wait ShowEditor could find the old editor still there and show it again, with
    // its half typed text.
    QTRY_VERIFY(!editor_);
    ShowEditor();
    QCOMPARE(Page(), QString("A"));
    QCOMPARE(ui().TxtDocA->text(), QString());
  }

  void tabOrder() {
    Open(kFruit);
    // Keyboard focus follows the active window, and TabRound reads the application's focus widget.
    editor_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor_));
    QCOMPARE(TabRound(ui().TxtDocA), (QWidgetList{ui().TxtDocA, ui().ComDocA[0], ui().ComDocA[1],
                                                  ui().ComDocA[2], ui().ComDocA[3]}));
    // A found word is needed here, because the delete button ComDocB[2] is hidden for an unknown
    // word and would be missing from the round.
    LookUp("banana");
    QCOMPARE(TabRound(ui().TxtDocBYm),
             (QWidgetList{ui().TxtDocBYm, ui().ComDocB[0], ui().ComDocB[1], ui().ComDocB[2]}));
    Click("キャンセル");
    Click("閲覧編集");
    // Moves to entry 2 of 3. From the middle both directions are open, so all four arrow buttons
    // are visible and take part in the round; from entry 1 the two backward ones would be skipped.
    Click("→");
    QCOMPARE(TabRound(ui().ComDocC[0]),
             (QWidgetList{ui().ComDocC[0], ui().TxtDocCYm, ui().ComDocC[1], ui().ComDocC[2],
                          ui().ComDocC[3], ui().ComDocC[4]}));
  }

  void lookUp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<bool>("deletable");
    QTest::addRow("found") << "banana" << kFoundMessage << "バナナ" << true;
    QTest::addRow("found, capitalised") << "Grape" << kFoundMessage << "ぶどう" << true;
    QTest::addRow("not found") << "cherry" << kNotFoundMessage << "" << false;
    QTest::addRow("trailing blank") << "banana " << kNotFoundMessage << "" << false;
    QTest::addRow("full-width letters") << "ｂａｎａｎａ" << kNotFoundMessage << "" << false;
  }
  void lookUp() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, meaning);
    QFETCH(bool, deletable);
    Open(kFruit);
    LookUp(typed);
    QCOMPARE(Page(), QString("B"));
    QCOMPARE(ui().LblMsg->text(), message);
    QCOMPARE(ui().LblDocBSpl->text(), typed);
    QCOMPARE(ui().TxtDocBYm->text(), meaning);
    QCOMPARE(ui().ComDocB[2]->isVisible(), deletable);
    QCOMPARE(desktop_->Messages().size(), 0);
  }

  // A look-up that finds its word only in another case of its letters says so first, and opens
  // the word found, a page for a new word, or neither.
  void lookUpInAnotherCase_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("spelling");
    QTest::addRow("はい: the word found") << kMsgYes << "B" << kFoundMessage << "banana";
    QTest::addRow("いいえ: a new word") << kMsgNo << "B" << kNotFoundMessage << "BANANA";
    QTest::addRow("キャンセル: back to the look-up") << kMsgCancel << "A" << QString() << QString();
  }
  void lookUpInAnotherCase() {
    QFETCH(int, answer);
    QFETCH(QString, page);
    QFETCH(QString, message);
    QFETCH(QString, spelling);
    Open(kFruit);
    desktop_->AnswerNext(answer);
    LookUp("BANANA");
    QCOMPARE(MessageTexts(), QStringList{CaseQuestion("BANANA", "banana")});
    QVERIFY(desktop_->Messages()[0].buttons == MsgButtons::YesNoCancel);
    QCOMPARE(Page(), page);
    if (page == "A") {
      QCOMPARE(ui().TxtDocA->text(), QString("BANANA"));
      return;
    }
    QCOMPARE(ui().LblMsg->text(), message);
    QCOMPARE(ui().LblDocBSpl->text(), spelling);
    QCOMPARE(ui().ComDocB[2]->isVisible(), answer == kMsgYes);
  }

  // The meaning box draws its own light peach, not the desktop's white.
  void meaningBoxIsPeach() {
    Open(kFruit);
    // An unknown word leaves the meaning box empty, so no letters can lie under the pixel looked
    // at.
    LookUp("cherry");
    const QImage picture = ui().TxtDocBYm->grab().toImage();
    // Four pixels in from the right edge and halfway down, clear of the frame.
    QCOMPARE(picture.pixelColor(picture.width() - 4, picture.height() / 2), QColor(255, 224, 192));
  }

  // The wave dash an input method types finds the ～ the dictionary holds.
  void lookUpGoesThroughCodePage932() {
    Open({{"A～Z", "から"}});
    // The two signs are different Unicode characters, U+301C typed and U+FF5E stored, so comparing
    // them as typed would find nothing; they meet in code page 932.
    LookUp("A〜Z");
    QCOMPARE(ui().LblMsg->text(), kFoundMessage);
    QCOMPARE(ui().TxtDocBYm->text(), QString("から"));
  }

  void lookUpOfEmptyBoxBeeps() {
    Open(kFruit);
    Click("OK");
    QCOMPARE(desktop_->Beeps(), 1);
    QCOMPARE(Page(), QString("A"));
  }

  // The look-up opens the lower of two entries with one spelling, and "消去" removes that one.
  void duplicateSpellingOpensLowerEntry() {
    Open({{"bat", "コウモリ"}, {"ball", "ボール"}, {"bat", "バット"}});
    LookUp("bat");
    QCOMPARE(ui().TxtDocBYm->text(), QString("コウモリ"));
    desktop_->AnswerNext(kMsgOk);
    Click("消去");
    QCOMPARE(m_->WordCount, 2);
    QCOMPARE(m_->Words(0, 2), "bat");
    QCOMPARE(m_->Words(1, 2), "バット");
  }

  void registerNewWord() {
    Open(kFruit);
    LookUp("cherry");
    Type(ui().TxtDocBYm, "さくらんぼ");
    // Queued before the click, since Click returns only after the question has been answered.
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    QCOMPARE(desktop_->Messages().size(), 1);
    QCOMPARE(desktop_->Messages()[0].text, RegisterQuestion("cherry", "さくらんぼ"));
    QCOMPARE(desktop_->Messages()[0].title, QString("確認"));
    QVERIFY(desktop_->Messages()[0].buttons == MsgButtons::OkCancel);
    // The new word goes to the end: three fruits make it entry 4, and column 0 of its record holds
    // that number.
    QCOMPARE(m_->WordCount, 4);
    QCOMPARE(m_->Words(0, 4), "cherry");
    QCOMPARE(m_->Words(1, 4), "さくらんぼ");
    QCOMPARE(m_->Kiroku(0, 4), 4);
    // A new word has no history, so it starts as StateNew in each of the four modes.
    for (int mode = 1; mode <= 4; ++mode) QCOMPARE(m_->Kiroku(mode, 4), StateNew);
    QCOMPARE(Page(), QString("A"));
    QCOMPARE(ui().TxtDocA->text(), QString());
  }

  void registrationCancelledThenConfirmed() {
    Open(kFruit);
    LookUp("cherry");
    Type(ui().TxtDocBYm, "さくらんぼ");
    // Cancel must leave page B just as it was, typed meaning included, so that the same click with
    // OK registers the word without anything being typed again.
    desktop_->AnswerNext(kMsgCancel);
    Click("登録");
    QCOMPARE(Page(), QString("B"));
    QCOMPARE(ui().LblDocBSpl->text(), QString("cherry"));
    QCOMPARE(ui().TxtDocBYm->text(), QString("さくらんぼ"));
    QCOMPARE(m_->WordCount, 3);
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    // Counts both questions, the cancelled one and the confirmed one.
    QCOMPARE(desktop_->Messages().size(), 2);
    QCOMPARE(m_->WordCount, 4);
    QCOMPARE(Page(), QString("A"));
  }

  void registrationWithEmptyMeaningBeeps() {
    Open(kFruit);
    LookUp("cherry");
    // The beep takes the place of the question, so no answer is queued and the learner stays on
    // page B to type a meaning.
    Click("登録");
    QCOMPARE(desktop_->Beeps(), 1);
    QCOMPARE(desktop_->Messages().size(), 0);
    QCOMPARE(Page(), QString("B"));
    QCOMPARE(m_->WordCount, 3);
  }

  // On a page opened for a found word, "登録" corrects that entry's meaning in place.
  void registrationOfFoundWordCorrectsItsMeaning() {
    Open(kFruit);
    LookUp("banana");
    // The box opens with the stored meaning in it; selecting it makes the typed text replace that
    // meaning rather than add to it.
    ui().TxtDocBYm->selectAll();
    Type(ui().TxtDocBYm, "芭蕉の実");
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    QCOMPARE(MessageTexts(), QStringList{RegisterQuestion("banana", "芭蕉の実")});
    // Still three entries, and the record is untouched: state 2 in mode 3 is the value "banana"
    // started with in kFruit.
    QCOMPARE(m_->WordCount, 3);
    QCOMPARE(m_->Words(1, 2), "芭蕉の実");
    QCOMPARE(m_->Kiroku(3, 2), 2);
    QCOMPARE(Page(), QString("A"));
  }

  // Every entry number a 16-bit count can give in use: the look-up searches them all.
  void fullDictionaryRefusesNewWordsOnly() {
    // Fills the dictionary to 32767 entries, the largest count allowed, with the limit in the
    // settings raised to match.
    Open(NumberedEntries(kMax16), kMax16);
    LookUp("cherry");
    Type(ui().TxtDocBYm, "さくらんぼ");
    // This OK is for the message that refuses the word; the register question is not reached.
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    QCOMPARE(MessageTexts(),
             QStringList{"辞書がいっぱいです（最大 32767 語）。\rこれ以上登録できません。"});
    QCOMPARE(m_->WordCount, kMax16);
    QCOMPARE(Page(), QString("B"));

    Click("キャンセル");
    // The last entry can still be corrected, because a correction needs no new row.
    LookUp("w32767");
    ui().TxtDocBYm->setText("林檎");
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    QCOMPARE(m_->Words(1, kMax16), "林檎");
  }

  void registrationRefusesWhatTheFilesCannotCarry_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("refused");
    // The third column is how the message names the refused character: the character itself where
    // it can be shown, a word for a line break, a code for the other control characters.
    QTest::addRow("quote in the meaning") << "cherry"
                                          << "さく\"らんぼ"
                                          << "\"";
    QTest::addRow("quote in the spelling") << "che\"rry"
                                           << "さくらんぼ"
                                           << "\"";
    QTest::addRow("emoji in the meaning") << "cherry"
                                          << "🍒"
                                          << "🍒";
    QTest::addRow("accent in the spelling") << "café"
                                            << "喫茶店"
                                            << "é";
    QTest::addRow("line break in the meaning") << "cherry"
                                               << "さくらんぼ\n桜桃"
                                               << "改行";
    // Control characters are named by their codes, for they do not show.
    QTest::addRow("escape in the meaning") << "cherry"
                                           << "\x1b[31mさくらんぼ"
                                           << "制御文字 U+001B";
    // The length is given because a C string would end at the NUL. It counts bytes: nine for さくら,
    // one for the NUL and six for んぼ make 16.
    QTest::addRow("NUL in the meaning")
        << "cherry" << QString::fromUtf8("さくら\0んぼ", 16) << "制御文字 U+0000";
    QTest::addRow("DEL in the meaning") << "cherry"
                                        << "さくらんぼ\x7f"
                                        << "制御文字 U+007F";
    QTest::addRow("bell in the spelling") << "チェリー\a"
                                          << "さくらんぼ"
                                          << "制御文字 U+0007";
  }
  void registrationRefusesWhatTheFilesCannotCarry() {
    QFETCH(QString, word);
    QFETCH(QString, meaning);
    QFETCH(QString, refused);
    Open(kFruit);
    LookUp(word);
    // insert() puts the text in without key events, so that line breaks and control characters
    // reach the box as they are.
    ui().TxtDocBYm->insert(meaning);
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    // A single message means that the refusal comes instead of the register question, not after
    // it.
    QCOMPARE(MessageTexts(), QStringList{"「" + refused +
                                         "」は辞書に保存できない文字です。\r"
                                         "ほかの文字に置き換えてください。"});
    QCOMPARE(m_->WordCount, 3);
    QCOMPARE(Page(), QString("B"));
    // The refused text stays in the box for the learner to correct.
    QCOMPARE(ui().TxtDocBYm->text(), meaning);
  }

  // Four bytes short of the dictionary file that the next start reads back, as a long list could
  // have left it: a new word, or a correction that grows by more, is refused and says why.
  void growthBeyondTheReadableDictionaryFileIsRefused() {
    Open(kFruit);
    const std::size_t room = 4;
    // Lengthens the stored meaning in the table itself, behind the editor's back. Typing or
    // pasting that much would be far too slow for a test.
    std::string& grape = m_->Words(1, 3);
    // The letter 'a' takes one byte in the file, so adding the limit less 4 less the present size
    // leaves exactly four bytes free.
    grape.append(kMaxFileBytes - room - DictionaryBytes(m_->Words, m_->WordCount)->size(), 'a');
    LookUp("cherry");
    // The spelling alone takes six bytes and the meaning ten more, well over the four that are
    // free.
    Type(ui().TxtDocBYm, "さくらんぼ");
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    QCOMPARE(MessageTexts(), QStringList{kTooLargeMessage});
    QCOMPARE(m_->WordCount, 3);
    QCOMPARE(Page(), QString("B"));

    // りんご takes six bytes; a letter more fits, two kana more do not.
    Click("キャンセル");
    Click("閲覧編集");
    QLineEdit* box = ui().TxtDocCYm;
    box->end(false);
    // One byte, leaving three free, so it is written through to the table without a word.
    QTest::keyClick(box, 'X');
    QCOMPARE(m_->Words(1, 1), "りんごX");
    desktop_->AnswerNext(kMsgOk);
    // Two kana take four bytes and three are free. The commit is one change, so both are refused
    // together and the box returns to "りんごX".
    Type(box, "ああ");
    QCOMPARE(MessageTexts(), (QStringList{kTooLargeMessage, kTooLargeMessage}));
    QCOMPARE(box->text(), QString("りんごX"));
    QCOMPARE(m_->Words(1, 1), "りんごX");
    // Lack of room is explained by a message; the beep is kept for characters that cannot be
    // stored.
    QCOMPARE(desktop_->Beeps(), 0);
  }

  // A look-alike typed by an input method is asked about, and stored, in its code page 932 form.
  void registrationShowsTheStoredFormOfLookAlikes() {
    Open(kFruit);
    LookUp("wave");
    Type(ui().TxtDocBYm, "波〜");
    // One answer is enough: the look-alike is converted, not refused, so the register question is
    // the only message.
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    QCOMPARE(MessageTexts(), QStringList{RegisterQuestion("wave", "波～")});
    QCOMPARE(m_->Words(1, 4), "波～");
  }

  void deleteMovesLaterEntriesDown_data() {
    QTest::addColumn<int>("entry");
    QTest::addRow("first") << 1;
    QTest::addRow("middle") << 2;
    QTest::addRow("last") << 3;
  }
  void deleteMovesLaterEntriesDown() {
    QFETCH(int, entry);
    Open(kFruit);
    LookUp(Q(kFruit[entry - 1].word));
    desktop_->AnswerNext(kMsgOk);
    Click("消去");
    QCOMPARE(MessageTexts(),
             QStringList{DeleteQuestion(Q(kFruit[entry - 1].word), Q(kFruit[entry - 1].meaning))});
    QCOMPARE(desktop_->Messages()[0].title, QStringLiteral("確認"));
    std::vector<TestEntry> expected = kFruit;
    expected.erase(expected.begin() + entry - 1);
    QCOMPARE(EntriesInTables().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      QCOMPARE(EntriesInTables()[i].word, expected[i].word);
      QCOMPARE(EntriesInTables()[i].meaning, expected[i].meaning);
      QCOMPARE(EntriesInTables()[i].states, expected[i].states);
    }
    QCOMPARE(Page(), QString("A"));
    QCOMPARE(ui().TxtDocA->text(), QString());
  }

  // A slip of the mouse on "消去" costs nothing: the question names the word as the dictionary
  // holds it, whatever the box shows, and キャンセル leaves it, its records and page B as they
  // were.
  void deletionCancelledKeepsTheWord() {
    Open(kFruit);
    LookUp("banana");
    ui().TxtDocBYm->setText("芭蕉");
    desktop_->AnswerNext(kMsgCancel);
    Click("消去");
    QCOMPARE(MessageTexts(), QStringList{DeleteQuestion("banana", "バナナ")});
    QCOMPARE(m_->WordCount, 3);
    QCOMPARE(EntriesInTables()[1].states, kFruit[1].states);
    QCOMPARE(Page(), QString("B"));
    QCOMPARE(ui().TxtDocBYm->text(), QString("芭蕉"));
    QVERIFY(changes_.empty());
  }

  void browseBounds_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    const QString next = "→", previous = "←", back10 = "←×１０", forward10 = "×１０→";
    QTest::addRow("1 entry") << 1 << QStringList{} << 1 << false << false;
    QTest::addRow("2 entries, first") << 2 << QStringList{} << 1 << false << true;
    QTest::addRow("2 entries, second") << 2 << QStringList{next} << 2 << true << false;
    QTest::addRow("2 entries, back") << 2 << QStringList{next, previous} << 1 << false << true;
    // Three steps lead from 1 to 4; ten back from there would be below the first entry, so it
    // stops at 1.
    QTest::addRow("30, back 10 from 4 stops at 1")
        << 30 << QStringList{next, next, next, back10} << 1 << false << true;
    QTest::addRow("30, forward 10 from 5")
        << 30 << QStringList{next, next, next, next, forward10} << 15 << true << true;
    // Two jumps lead from 1 to 11 and 21, six steps to 27; ten more would be 37, so the last jump
    // stops at 30.
    QTest::addRow("30, forward 10 from 27 stops at 30")
        << 30 << QStringList{forward10, forward10, next, next, next, next, next, next, forward10}
        << 30 << true << false;
    // The jumps go 1, 11, 21 and then 30 instead of 31; ten back from 30 gives 20, in the middle,
    // where both directions are open.
    QTest::addRow("30, back 10 from 30")
        << 30 << QStringList{forward10, forward10, forward10, back10} << 20 << true << true;
  }
  void browseBounds() {
    QFETCH(int, entries);
    QFETCH(QStringList, clicks);
    QFETCH(int, shown);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    const std::vector<TestEntry> dictionary = NumberedEntries(entries);
    Open(dictionary);
    // Browsing starts at entry 1, from which the clicks of the row are counted.
    Click("閲覧編集");
    for (const QString& caption : clicks) Click(caption);
    QCOMPARE(Page(), QString("C"));
    QCOMPARE(ui().LblDocCSpl->text(), Q(dictionary[shown - 1].word));
    QCOMPARE(ui().TxtDocCYm->text(), Q(dictionary[shown - 1].meaning));
    // Buttons 0 and 3 lead back, 1 and 4 forward. The jump by ten appears together with the single
    // step, even when fewer than ten entries remain, because it stops at the end.
    QCOMPARE(ui().ComDocC[0]->isVisible(), back);
    QCOMPARE(ui().ComDocC[3]->isVisible(), back);
    QCOMPARE(ui().ComDocC[1]->isVisible(), forward);
    QCOMPARE(ui().ComDocC[4]->isVisible(), forward);
    // Page C writes changes of the box into the table, so moving between entries, which changes
    // the box too, must not carry one entry's meaning into another.
    QCOMPARE(EntriesInTables().size(), dictionary.size());
    QCOMPARE(m_->Words(1, shown), dictionary[shown - 1].meaning);
  }

  void browsingEmptyDictionaryOffersNothingToEdit() {
    // A dictionary of the header alone, with room for no words; page C then has no entry to show
    // or to write to.
    Open({}, 0);
    Click("閲覧編集");
    QCOMPARE(Page(), QString("C"));
    QCOMPARE(ui().LblDocCSpl->text(), QString());
    QCOMPARE(ui().TxtDocCYm->text(), QString());
    for (const int arrow : {0, 1, 3, 4})
      QVERIFY(!ui().ComDocC[static_cast<std::size_t>(arrow)]->isVisible());
    // With no entry behind the box, typed text would have no row to go to, so the box takes none.
    QVERIFY(ui().TxtDocCYm->isReadOnly());
    Type(ui().TxtDocCYm, "x");
    QCOMPARE(ui().TxtDocCYm->text(), QString());
    Click("新規登録");
    QCOMPARE(Page(), QString("A"));
    Click("キャンセル");
    QTRY_VERIFY(!editor_);
    // Closing writes the empty dictionary back as its header record, and the records keep their
    // total of 7.
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), std::string(kHeaderRecord));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, {}));
  }

  void newWordButtonReturnsToEmptyLookUp() {
    Open(kFruit);
    // Text left in the look-up box must be gone on return, or the next word would be added to it.
    Type(ui().TxtDocA, "left over");
    Click("閲覧編集");
    Click("新規登録");
    QCOMPARE(Page(), QString("A"));
    QCOMPARE(ui().TxtDocA->text(), QString());
  }

  // Every change of the box reaches the table at once; an emptied meaning is stored and saved.
  void meaningWriteThrough() {
    Open(kFruit);
    Click("閲覧編集");
    Click("→");
    QLineEdit* box = ui().TxtDocCYm;
    // Puts the cursor at the end with nothing selected, so that X is added to the meaning.
    box->end(false);
    QTest::keyClick(box, 'X');
    QCOMPARE(m_->Words(1, 2), "バナナX");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // Empty is accepted here without a beep, unlike on page B, where "登録" refuses an empty
    // meaning.
    QCOMPARE(m_->Words(1, 2), "");
    QCOMPARE(desktop_->Beeps(), 0);
    CloseByCloseBox();
    std::vector<TestEntry> expected = kFruit;
    expected[1].meaning = "";
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(expected));
  }

  // Hiding page A hands the focus on to the meaning box; a key typed then adds to the meaning
  // instead of replacing it.
  void openingPageCSelectsNothing() {
    Open(kFruit);
    // Without an active window the application has no focus widget to compare.
    QVERIFY(QTest::qWaitForWindowActive(editor_));
    Click("閲覧編集");
    // The focus arrives without a click in the box. Were the text selected on arrival, the X below
    // would wipe out りんご in the box and, by write-through, in the table.
    QCOMPARE(QApplication::focusWidget(), ui().TxtDocCYm);
    QVERIFY(!ui().TxtDocCYm->hasSelectedText());
    QTest::keyClick(QApplication::focusWidget(), 'X');
    QCOMPARE(m_->Words(1, 1), "りんごX");
  }

  // A refused character beeps and vanishes again, the cursor staying where it was typed.
  void writeThroughKeepsLastStorableMeaning() {
    Open(kFruit);
    Click("閲覧編集");
    QLineEdit* box = ui().TxtDocCYm;
    // A cursor inside the word shows whether the position is restored; at the end of the text a
    // misplaced cursor could go unnoticed.
    box->setCursorPosition(1);
    QTest::keyClick(box, '"');
    QCOMPARE(desktop_->Beeps(), 1);
    QCOMPARE(box->text(), QString("りんご"));
    QCOMPARE(box->cursorPosition(), 1);
    // Typed at position 1, it turns りんご into りんんご and leaves the cursor at 2, the position the
    // next refusal must return to.
    Type(box, "ん");
    QCOMPARE(m_->Words(1, 1), "りんんご");
    // The apple sign cannot be stored, and 赤い goes with it: one insertion is taken or refused as a
    // whole.
    box->insert("赤い🍎");
    QCOMPARE(desktop_->Beeps(), 2);
    QCOMPARE(box->text(), QString("りんんご"));
    QCOMPARE(box->cursorPosition(), 2);
    box->insert("\n");
    QCOMPARE(desktop_->Beeps(), 3);
    QCOMPARE(m_->Words(1, 1), "りんんご");
    box->insert("\x1b[31m");
    QCOMPARE(desktop_->Beeps(), 4);
    QCOMPARE(m_->Words(1, 1), "りんんご");
    box->end(false);
    // A look-alike is no refusal: it is replaced by its stored form in the box as well as in the
    // table, without a beep.
    Type(box, "〜");
    QCOMPARE(desktop_->Beeps(), 4);
    QCOMPARE(box->text(), QString("りんんご～"));
    QCOMPARE(m_->Words(1, 1), "りんんご～");
  }

  void reinitialise() {
    const std::vector<TestEntry> factory = {{"one", "一"}, {"two", "二"}};
    Open(kFruit, 100, factory);
    desktop_->AnswerNext(kMsgOk);
    Click("辞書の初期値化");
    QCOMPARE(desktop_->Messages().size(), 1);
    QCOMPARE(desktop_->Messages()[0].text, kReinitQuestion);
    QCOMPARE(desktop_->Messages()[0].title, QString("辞書の初期化"));
    QVERIFY(desktop_->Messages()[0].buttons == MsgButtons::OkCancel);
    // The main window is told once that everything was reloaded, so that it can drop what it shows
    // of the old words.
    QCOMPARE(refreshes_, 1);
    QCOMPARE(Page(), QString("A"));
    QCOMPARE(m_->WordCount, 2);
    QCOMPARE(m_->Words(0, 0), "英単語");
    QCOMPARE(EntriesInTables()[1].word, "two");
    // Starts at row 0, so that the total, 7 before, is checked to be zero along with the two
    // factory words.
    for (int i = 0; i <= 2; ++i) {
      for (int c = 1; c <= 4; ++c) QCOMPARE(m_->Kiroku(c, i), 0);
    }
    // Both files at once: the zeroed records belong to the factory words, never to the old ones.
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(0, factory));
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(factory));
    // Closing saves again; the files must still hold the factory state, not anything left from
    // before.
    Click("キャンセル");
    QTRY_VERIFY(!editor_);
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(factory));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(0, factory));
  }

  void reinitialisationCancelled() {
    Open(kFruit, 100, {{"one", "一"}});
    desktop_->AnswerNext(kMsgCancel);
    Click("辞書の初期値化");
    QCOMPARE(refreshes_, 0);
    QCOMPARE(EntriesInTables().size(), kFruit.size());
    QCOMPARE(EntriesInTables()[2].states, kFruit[2].states);
    // The total is still 7 in memory; the file is checked now and again after closing, whose save
    // must also leave everything as it was.
    QCOMPARE(m_->Kiroku(1, 0), 7);
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, kFruit));
    CloseByCloseBox();
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(kFruit));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, kFruit));
  }

  void reinitialisationFromTooLargeFactoryChangesNothing() {
    // Two words in use, room for three and a factory dictionary of four, so the factory file is
    // refused while the present one is fine.
    Open(NumberedEntries(2), 3, NumberedEntries(4));
    // One OK for the question and one for the message that reports the failure.
    desktop_->AnswerNext(kMsgOk);
    desktop_->AnswerNext(kMsgOk);
    Click("辞書の初期値化");
    // The header and three entries fit; the fourth entry, on line 5, does not.
    QCOMPARE(MessageTexts(),
             QStringList({kReinitQuestion,
                          "「English.bac」を読み込めません。\r"
                          "5 行目：単語の数が最大登録可能単語数 3 を超えています。"}));
    QCOMPARE(refreshes_, 0);
    QCOMPARE(EntriesInTables().size(), 2u);
    QCOMPARE(m_->Kiroku(1, 0), 7);
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, NumberedEntries(2)));
  }

  // When the zeroed records cannot be written, the dictionary stays as it was as well.
  void reinitialisationWithUnwritableRecordsChangesNothing() {
    Open(kFruit, 100, {{"one", "一"}});
    // Set after Open, which has to write the file first. The dictionary stays writable, so it is
    // the records alone that hold the change back.
    dir_->MakeReadOnly(kRecordsFile);
    desktop_->AnswerNext(kMsgOk);
    desktop_->AnswerNext(kMsgOk);
    Click("辞書の初期値化");
    QCOMPARE(desktop_->Messages().size(), 2);
    QVERIFY(desktop_->Messages()[1].text.startsWith("「Kiroku.dat」に書き込めませんでした。"));
    QCOMPARE(refreshes_, 0);
    QCOMPARE(EntriesInTables().size(), kFruit.size());
    QCOMPARE(EntriesInTables()[0].word, "apple");
    QCOMPARE(EntriesInTables()[0].states, kFruit[0].states);
  }

  // A line edit holds 32767 characters unless told otherwise: a longer stored meaning must come
  // back from browsing and saving whole.
  void longMeaningSurvivesBrowsingAndSaving() {
    std::vector<TestEntry> stored = {{"long", {}}, kFruit[0]};
    // 40000 characters lie above the line edit's standard limit, so any cut would show in the
    // length and in the saved file.
    for (int i = 0; i < 40000; ++i) stored[0].meaning += "長";
    Open(stored);
    Click("閲覧編集");
    QCOMPARE(ui().TxtDocCYm->text().size(), 40000);
    // Leaves the long entry and comes back, which fills the box anew; with write-through a
    // shortened text would end up in the table.
    Click("→");
    Click("←");
    CloseByCloseBox();
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(stored));
  }

  // Both ways of closing write the dictionary and the records from the tables, byte for byte.
  void closeSavesBothFiles_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::addRow("close box") << true;
    QTest::addRow("キャンセル") << false;
  }
  void closeSavesBothFiles() {
    QFETCH(bool, closeBox);
    Open(kFruit);
    LookUp("cherry");
    Type(ui().TxtDocBYm, "さくらんぼ, 桜桃");
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    LookUp("apple");
    Delete();
    Click("閲覧編集");
    QTest::keyClick(ui().TxtDocCYm, Qt::Key_End);
    Type(ui().TxtDocCYm, "（果物）");
    if (closeBox) {
      CloseByCloseBox();
    } else {
      Click("新規登録");
      Click("キャンセル");
      QTRY_VERIFY(!editor_);
    }
    const std::vector<TestEntry> expected = {
        {"banana", "バナナ（果物）", kFruit[1].states}, kFruit[2], {"cherry", "さくらんぼ, 桜桃"}};
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(expected));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, expected));
    QCOMPARE(desktop_->Messages().size(), 2);
  }

  // A save that cannot begin the answer log anew is told of, as the main window tells it: the
  // changes after it are then in memory only.
  void aLogThatCannotBeBegunIsToldOf() {
    Open(kFruit);
    std::filesystem::create_directory(Utf8Path(dir_->Path("Kiroku.log")));
    LookUp("banana");
    desktop_->AnswerNext(kMsgOk);  // 消去 asks first
    desktop_->AnswerNext(kMsgOk);
    Click("消去");
    QCOMPARE(MessageTexts().size(), 2);
    QVERIFY2(MessageTexts()[1].startsWith(
                 QStringLiteral("解答の記録「Kiroku.log」に書き込めませんでした。")),
             qPrintable(MessageTexts()[1]));
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText({kFruit[0], kFruit[2]}));
  }

  // What the editor does is kept as it is done, without a close: a deletion and a registration in
  // the files, each meaning typed in the answer log, which a start after a crash applies.
  void everyChangeIsKeptWithoutAClose() {
    Open(kFruit);
    LookUp("banana");
    Delete();
    const std::vector<TestEntry> removed = {kFruit[0], kFruit[2]};
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(removed));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, removed));
    LookUp("cherry");
    Type(ui().TxtDocBYm, QStringLiteral("さくらんぼ"));
    desktop_->AnswerNext(kMsgOk);
    Click("登録");
    QCOMPARE(dir_->ReadSjis(kDictionaryFile),
             DictionaryText({kFruit[0], kFruit[2], {"cherry", "さくらんぼ"}}));
    Click("閲覧編集");
    Type(ui().TxtDocCYm, QStringLiteral("（赤）"));
    Type(ui().TxtDocCYm, QStringLiteral("！"));
    const QString corrected = QString::fromStdString(kFruit[0].meaning) + "（赤）！";
    QCOMPARE(ui().TxtDocCYm->text(), corrected);
    QCOMPARE(dir_->ReadSjis(kDictionaryFile),
             DictionaryText({kFruit[0], kFruit[2], {"cherry", "さくらんぼ"}}));
    session_->WaitUntilLogged();

    // The disk as a crash would leave it, started on elsewhere.
    ProgramDir crashed;
    dir_->CopyFilesTo(crashed);
    ModVokaro2 restarted;
    const Start start = crashed.StartUp(restarted);
    QCOMPARE(start.replay.corrections, 2);
    QCOMPARE(DescribeReplay(start.replay),
             std::string("前回保存されていなかった辞書の修正 2 件を復元しました。"));
    QCOMPARE(QString::fromStdString(restarted.Words(1, 1)), corrected);
    QCOMPARE(restarted.Words(0, 3), "cherry");
    QCOMPARE(
        QString::fromStdString(crashed.ReadSjis(kDictionaryFile)),
        QString::fromStdString(DictionaryText(
            {{kFruit[0].word, corrected.toStdString()}, kFruit[2], {"cherry", "さくらんぼ"}})));
  }

  // A dictionary that cannot be written is reported, and the records are kept as they were so
  // that the two files still agree; the editor closes all the same. The records saved later, as
  // by "終了", are refused too until the dictionary can go with them.
  void saveFailureIsShownAndCloseProceeds() {
    Open(kFruit);
    dir_->MakeReadOnly(kDictionaryFile);
    LookUp("banana");
    desktop_->AnswerNext(kMsgOk);
    Delete();
    desktop_->AnswerNext(kMsgOk);
    CloseByCloseBox();
    // Told as the deletion is saved, and again as the close tries once more.
    const QString refused =
        "「English.dat」に書き込めませんでした。\r"
        "書き込みや読み込みが許可されていません（読み取り専用の可能性があります）。\r"
        "「English.dat」も「Kiroku.dat」も変更されていません。";
    QCOMPARE(MessageTexts(), QStringList({DeleteQuestion("banana", "バナナ"), refused, refused}));
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(kFruit));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, kFruit));

    QVERIFY(session_->SaveRecords().error.has_value());
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, kFruit));

    dir_->MakeWritable(kDictionaryFile);
    QCOMPARE(session_->SaveRecords().error, std::nullopt);
    const std::vector<TestEntry> expected = {kFruit[0], kFruit[2]};
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(expected));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, expected));
  }

  // A save whose records file cannot be replaced yet is made all the same: the learner is told it
  // will be completed, the editor goes on with the change, and the next save puts it in the files.
  void pendingSaveKeepsTheChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addRow("reinitialisation") << "reinitialise";
    QTest::addRow("dropped list") << "import";
    QTest::addRow("close after a deletion") << "close";
  }
  void pendingSaveKeepsTheChange() {
    QFETCH(QString, change);
    const std::vector<TestEntry> factory = {{"one", "一"}};
    Open(kFruit, 100, factory);
    std::vector<TestEntry> expected = {kFruit[0], kFruit[2]};
    int total = 7;
    if (change == "close") {
      LookUp("banana");
      Delete();
    }
    {
      const UnrenameableFile held(dir_->Path(kRecordsFile));
      if (change == "import") desktop_->AnswerNext(kMsgNo);
      desktop_->AnswerNext(kMsgOk);
      desktop_->AnswerNext(kMsgOk);
      if (change == "reinitialise") {
        Click("辞書の初期値化");
        expected = factory;
        total = 0;
        QCOMPARE(refreshes_, 1);
      } else if (change == "import") {
        desktop_->AnswerNext(kMsgOk);
        QVERIFY(DropFiles(editor_, {ListFile("list.tsv", "cherry\tさくらんぼ\n")}));
        expected = kFruit;
        expected.push_back({"cherry", "さくらんぼ"});
        QCOMPARE(changes_.size(), 1u);
      } else {
        CloseByCloseBox();
      }
      QCOMPARE(MessageTexts().last(),
               Q(Describe({std::string(kRecordsFile), 0, DataProblem::CommitUnfinished,
                           UnrenameableFile::Error()})));
      QCOMPARE(EntriesInTables().size(), expected.size());
      QCOMPARE(EntriesInTables().back().word, expected.back().word);
    }
    if (editor_) {
      CloseByCloseBox();
    } else {
      QCOMPARE(session_->SaveRecords().error, std::nullopt);
    }
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(expected));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(total, expected));
  }

  // The editor and a stand-in main window end the program only when both have closed, also when
  // the dictionary was reinitialised after the main window had gone.
  void programEndsWithItsLastWindow() {
    Open(kFruit, 100, {{"one", "一"}});
    // Deletes itself on closing, as set below; the pointer then turns null.
    QPointer<QWidget> main = new QWidget;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    QSignalSpy ended(qApp, &QGuiApplication::lastWindowClosed);
    bool survivedEditorClose = false;
    // Runs once exec() has started, for the end of the program can be seen only inside the event
    // loop. The references stay valid because exec() returns before this function does.
    QTimer::singleShot(0, this, [&] {
      editor_->close();
      // Another turn of the loop after the editor has closed. If that close had ended the program,
      // this would not run and survivedEditorClose would stay false.
      QTimer::singleShot(0, this, [&] {
        survivedEditorClose = true;
        ShowEditor();
        main->close();
        // From here the editor is the one window left, and the reinitialisation, question
        // included, must work without the main window.
        desktop_->AnswerNext(kMsgOk);
        Click("辞書の初期値化");
        editor_->close();
      });
    });
    QTimer guard;
    guard.setSingleShot(true);
    // If the program does not end by itself within ten seconds, this ends it with 1, and the
    // comparison with 0 fails instead of the test hanging.
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(survivedEditorClose);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(refreshes_, 1);
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText({{"one", "一"}}));
  }

  void dragTakesOneListFile_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("taken");
    QTest::addRow("csv") << QStringList{"words.csv"} << true;
    // The ending is compared without regard to letter case.
    QTest::addRow("tsv in capitals") << QStringList{"WORDS.TSV"} << true;
    QTest::addRow("txt") << QStringList{"words.txt"} << true;
    QTest::addRow("other kind") << QStringList{"words.xlsx"} << false;
    QTest::addRow("two lists") << QStringList{"a.csv", "b.csv"} << false;
  }
  void dragTakesOneListFile() {
    QFETCH(QStringList, names);
    QFETCH(bool, taken);
    Open(kFruit);
    QStringList paths;
    for (const QString& name : names) paths << ListFile(name.toStdString(), "cherry,さくらんぼ\n");
    // Cancel at the first question ends the import, so a list that is taken gives exactly one
    // message and one that is not gives none.
    desktop_->AnswerNext(kMsgCancel);
    QCOMPARE(DropFiles(editor_, paths), taken);
    QCOMPARE(desktop_->Messages().size(), taken ? 1 : 0);
  }

  // A header, a word already there, a word with another meaning and two new ones: the question
  // counts them all and names the row whose meaning differs, OK registers the new ones at the
  // end, saved at once with their records, and the editor says how many came in.
  void droppedListIsRegisteredOnOk() {
    Open(kFruit);
    // Row 1 is the header, row 2 is in the dictionary already, row 3 is new, row 4 has another
    // meaning and row 5 is new, its meaning quoted for the comma in it. That gives two new words
    // and one skipped row of each kind.
    const QString path = ListFile("teacher.csv",
                                  "英単語,意味\napple,りんご\ncherry,さくらんぼ\n"
                                  "banana,芭蕉\n\"date\",\"なつめ, 棗\"\n");
    // No chooses the open book, the first OK confirms the registration and the second closes the
    // report.
    desktop_->AnswerNext(kMsgNo);
    desktop_->AnswerNext(kMsgOk);
    desktop_->AnswerNext(kMsgOk);
    QVERIFY(DropFiles(editor_, {path}));
    // Leaves out the first message, the question which book to use; droppedListMakesABookOfItsOwn
    // checks its text.
    QCOMPARE(MessageTexts().mid(1), (QStringList{"2 語を登録しますか？\r"
                                                 "登録済みのため、とばす行：1 行\r"
                                                 "意味が違うため、とばす行：1 行\r"
                                                 "4 行目：banana「芭蕉」（辞書では「バナナ」）",
                                                 "2 語を登録しました。"}));
    QCOMPARE(desktop_->Messages()[1].title, QString("一覧の登録"));
    QVERIFY(desktop_->Messages()[1].buttons == MsgButtons::OkCancel);
    QVERIFY(desktop_->Messages()[2].buttons == MsgButtons::Ok);
    std::vector<TestEntry> expected = kFruit;
    expected.push_back({"cherry", "さくらんぼ"});
    expected.push_back({"date", "なつめ, 棗"});
    QCOMPARE(EntriesInTables().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      QCOMPARE(EntriesInTables()[i].word, expected[i].word);
      QCOMPARE(EntriesInTables()[i].meaning, expected[i].meaning);
      QCOMPARE(EntriesInTables()[i].states, expected[i].states);
    }
    // Compared while the editor is still open: an import is saved at once, unlike a single
    // registered word, which waits for a save.
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(expected));
    QCOMPARE(dir_->ReadSjis(kRecordsFile), RecordsText(7, expected));
    QCOMPARE(changes_.size(), 1u);
    QVERIFY(changes_[0].kind == DictionaryChange::Kind::Appended);
  }

  // The import is saved even when the backup before it cannot be written, and the learner is told.
  void droppedListIsSavedWhenTheBackupCannotBeWritten() {
    Open(kFruit);
    // A plain file takes the name of the backup folder, so the folder cannot be made and the
    // backup fails.
    dir_->Write("backup", "a file where the backups belong");
    const QString path = ListFile("teacher.csv", "cherry,さくらんぼ\n");
    desktop_->AnswerNext(kMsgNo);
    // One for the registration, one for the warning about the backup and one for the report.
    for (int answer = 0; answer < 3; ++answer) desktop_->AnswerNext(kMsgOk);
    QVERIFY(DropFiles(editor_, {path}));
    QCOMPARE(desktop_->Messages().size(), 4);
    QVERIFY(desktop_->Messages()[2].text.endsWith("\rバックアップなしで保存を続けます。"));
    QCOMPARE(desktop_->Messages()[3].text, QString("1 語を登録しました。"));
    std::vector<TestEntry> expected = kFruit;
    expected.push_back({"cherry", "さくらんぼ"});
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(expected));
  }

  void droppedListCancelledChangesNothing() {
    Open(kFruit);
    desktop_->AnswerNext(kMsgNo);
    // The first question is answered, so this cancels the registration itself, after the counts
    // have been shown.
    desktop_->AnswerNext(kMsgCancel);
    QVERIFY(DropFiles(editor_, {ListFile("list.tsv", "cherry\tさくらんぼ\n")}));
    QCOMPARE(MessageTexts().mid(1), QStringList{"1 語を登録しますか？\r"
                                                "登録済みのため、とばす行：0 行\r"
                                                "意味が違うため、とばす行：0 行"});
    QCOMPARE(m_->WordCount, 3);
    QCOMPARE(changes_.size(), 0u);
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(kFruit));
  }

  void droppedListWithNothingNewOnlySaysSo() {
    Open(kFruit);
    desktop_->AnswerNext(kMsgNo);
    // With nothing to register there is nothing to confirm, so the second message has an OK button
    // alone.
    desktop_->AnswerNext(kMsgOk);
    QVERIFY(DropFiles(editor_, {ListFile("list.csv", "apple,りんご\nbanana,芭蕉\n")}));
    QCOMPARE(MessageTexts().mid(1), QStringList{"新しく登録する単語はありません。\r"
                                                "登録済みのため、とばす行：1 行\r"
                                                "意味が違うため、とばす行：1 行\r"
                                                "2 行目：banana「芭蕉」（辞書では「バナナ」）"});
    QVERIFY(desktop_->Messages()[1].buttons == MsgButtons::Ok);
    QCOMPARE(m_->Words(1, 2), "バナナ");
    QCOMPARE(changes_.size(), 0u);
  }

  // Each row whose meaning differs is named with the meaning kept, the dictionary's or an earlier
  // row's; past ten the rest are counted.
  void droppedListNamesTheRowsItSkips_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("named");
    // Row 2 is new and becomes the meaning kept for cherry, so row 3 is measured against row 2,
    // not against the dictionary.
    QTest::addRow("the dictionary's and an earlier row's")
        << QByteArray("Grape,葡萄\ncherry,さくらんぼ\ncherry,桜桃\n")
        << "意味が違うため、とばす行：2 行\r"
           "1 行目：Grape「葡萄」（辞書では「ぶどう」）\r"
           "3 行目：cherry「桜桃」（2 行目では「さくらんぼ」）";
    QByteArray many = "cherry,さくらんぼ\n";
    QString tenShown = "意味が違うため、とばす行：12 行";
    for (int line = 2; line <= 13; ++line) {
      many += "cherry,桜" + QByteArray::number(line) + "\n";
      if (line <= 11)
        tenShown += QString("\r%1 行目：cherry「桜%1」（1 行目では「さくらんぼ」）").arg(line);
    }
    QTest::addRow("ten shown") << many << tenShown + "\rほか 2 行";
  }
  void droppedListNamesTheRowsItSkips() {
    QFETCH(QByteArray, list);
    QFETCH(QString, named);
    Open(kFruit);
    desktop_->AnswerNext(kMsgNo);
    // The text of the question is all that is looked at, so the registration is cancelled.
    desktop_->AnswerNext(kMsgCancel);
    QVERIFY(DropFiles(editor_, {ListFile("list.csv", list.toStdString())}));
    QCOMPARE(MessageTexts().mid(1),
             QStringList{"1 語を登録しますか？\r登録済みのため、とばす行：0 行\r" + named});
  }

  void droppedListWithRefusedRowsShowsThemAndRegistersNothing_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("message");
    // Row 1 could be registered, yet it is not: one refused row keeps out the whole list, and the
    // message names each refused row with its reason.
    QTest::addRow("each refusal")
        << QByteArray("cherry,さくらんぼ\ncafé,喫茶店\nbird\n")
        << "「list.csv」には登録できない行があるため、何も登録しません。\r"
           "2 行目：「é」は辞書に保存できない文字です。\r"
           "3 行目：意味がありません。";
    QByteArray many;
    QString tenShown = "「list.csv」には登録できない行があるため、何も登録しません。";
    // Twelve words without a meaning; ten are named and two counted.
    for (int line = 1; line <= 12; ++line) {
      many += "word" + QByteArray::number(line) + "\n";
      if (line <= 10) tenShown += QString("\r%1 行目：意味がありません。").arg(line);
    }
    QTest::addRow("ten shown") << many << tenShown + "\rほか 2 行";
  }
  void droppedListWithRefusedRowsShowsThemAndRegistersNothing() {
    QFETCH(QByteArray, list);
    QFETCH(QString, message);
    Open(kFruit);
    // One answer will do, since the refusal comes before any question about the book.
    desktop_->AnswerNext(kMsgOk);
    QVERIFY(DropFiles(editor_, {ListFile("list.csv", list.toStdString())}));
    QCOMPARE(MessageTexts(), QStringList{message});
    QVERIFY(desktop_->Messages()[0].buttons == MsgButtons::Ok);
    QCOMPARE(m_->WordCount, 3);
    QCOMPARE(changes_.size(), 0u);
    QCOMPARE(dir_->ReadSjis(kDictionaryFile), DictionaryText(kFruit));
  }

  // A list goes into a book of its own, named after the file, holding just the list's words, each
  // new, though the open book has one of them; the open book is left as it was. The book opens
  // only when the learner says so.
  void droppedListMakesABookOfItsOwn_data() {
    QTest::addColumn<int>("openNow");
    QTest::addRow("opened now") << kMsgOk;
    QTest::addRow("left for later") << kMsgCancel;
  }
  void droppedListMakesABookOfItsOwn() {
    QFETCH(int, openNow);
    Open(kFruit);
    const QString path =
        ListFile("teacher.csv", "apple,りんご\ncat,猫\negg,卵\ncat,ねこ\negg,卵\n");
    // Taken after the list file is written, which lies in the same directory and would otherwise
    // count as a change.
    const std::map<std::string, std::string> before = dir_->Snapshot();
    QSignalSpy opened(editor_.data(), &FomDoc::bookOpenAsked);
    desktop_->AnswerNext(kMsgYes);
    desktop_->AnswerNext(kMsgOk);
    // Answers the last question, whether to open the new book now; the book has been made by then
    // in both cases.
    desktop_->AnswerNext(openNow);

    QVERIFY(DropFiles(editor_, {path}));
    QCOMPARE(MessageTexts(), (QStringList{"「teacher.csv」の単語を、どちらに登録しますか？\r"
                                          "はい：新しい単語帳「teacher」を作って登録します。\r"
                                          "いいえ：開いている単語帳に登録します。",
                                          "新しい単語帳「teacher」を作り、3 語を登録しますか？\r"
                                          "登録済みのため、とばす行：1 行\r"
                                          "意味が違うため、とばす行：1 行\r"
                                          "4 行目：cat「ねこ」（2 行目では「猫」）",
                                          "単語帳「teacher」を作り、3 語を登録しました。\r"
                                          "この単語帳をいま開きますか？"}));
    QVERIFY(desktop_->Messages()[0].buttons == MsgButtons::YesNoCancel);
    // The editor does not open the book itself but asks for it by this signal, giving the book's
    // name.
    QCOMPARE(opened.count(), openNow == kMsgOk ? 1 : 0);
    if (openNow == kMsgOk) QCOMPARE(opened[0][0].toString(), QString("teacher"));

    // Starts up on the new book's folder with separate tables, which shows that the files written
    // there are complete and can be read.
    ModVokaro2 book;
    QCOMPARE(StartUp(book, BookFolder(dir_->Path(), "teacher")).outcome, StartOutcome::Run);
    QCOMPARE(book.WordCount, 3);
    for (const auto& [row, word] : {std::pair{1, "apple"}, {2, "cat"}, {3, "egg"}}) {
      QCOMPARE(book.Words(0, row), word);
      for (int mode = 1; mode <= 4; ++mode) QCOMPARE(book.Kiroku(mode, row), StateNew);
    }
    std::map<std::string, std::string> after = dir_->Snapshot();
    // Taking out the one new entry must leave the directory exactly as it was, the open book's
    // files included.
    QCOMPARE(after.erase("books"), 1u);
    QVERIFY(after == before);
    QCOMPARE(EntriesInTables().size(), kFruit.size());
    QCOMPARE(changes_.size(), 0u);
  }

  // A book of the file's name is there already, or the name can be no book's: the learner is told
  // why, and the list can go into the open book only.
  void droppedListOffersTheOpenBookOnly_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("why");
    QTest::addRow("book there")
        << "teacher.csv"
        << "単語帳「teacher」はすでにあるため、開いている単語帳に登録します。";
    // Without its ending .csv the name is "list.", and its last dot is what the second line of the
    // message refuses.
    QTest::addRow("name refused")
        << "list..csv"
        << "「list..csv」の名前では単語帳を作れないため、開いている単語帳に"
           "登録します。\r単語帳の名前の最後に「.」や空白は使えません。";
  }
  void droppedListOffersTheOpenBookOnly() {
    QFETCH(QString, file);
    QFETCH(QString, why);
    Open(kFruit);
    // Makes the book that "teacher.csv" would be named after; for "list..csv" it has no effect.
    QCOMPARE(MakeBook(dir_->Path(), "teacher", ParseListFile("one,一\n")), std::nullopt);
    // One OK for the registration and one for the report, with no Yes or No before them.
    desktop_->AnswerNext(kMsgOk);
    desktop_->AnswerNext(kMsgOk);
    QVERIFY(DropFiles(editor_, {ListFile(file.toStdString(), "cherry,さくらんぼ\n")}));
    QCOMPARE(MessageTexts(), (QStringList{why + "\r1 語を登録しますか？\r"
                                                "登録済みのため、とばす行：0 行\r"
                                                "意味が違うため、とばす行：0 行",
                                          "1 語を登録しました。"}));
    QVERIFY(desktop_->Messages()[0].buttons == MsgButtons::OkCancel);
    QCOMPARE(m_->Words(0, 4), "cherry");
  }

  // More new words than a book has room for: the rows left over are named, and no book is made.
  void droppedListTooLargeForANewBookMakesNone() {
    // The limit of two words holds for the new book too: cat and egg fill it, and fig in row 3 is
    // left over.
    Open({kFruit[0]}, 2);
    desktop_->AnswerNext(kMsgYes);
    desktop_->AnswerNext(kMsgOk);
    QVERIFY(DropFiles(editor_, {ListFile("big.csv", "cat,猫\negg,卵\nfig,無花果\n")}));
    QCOMPARE(desktop_->Messages().size(), 2);
    QVERIFY2(desktop_->Messages()[1].text.startsWith(
                 "「big.csv」には登録できない行があるため、何も登録しません。\r3 行目："),
             qPrintable(desktop_->Messages()[1].text));
    QVERIFY(!dir_->Exists("books/big"));
  }

  // Browsing an empty dictionary, a list dropped brings its words onto page C at once.
  void pageCShowsTheWordsAListBrings() {
    // Page C starts without an entry, its box read-only and its arrows hidden, so the list has to
    // bring all three to life.
    Open({}, 10);
    Click("閲覧編集");
    desktop_->AnswerNext(kMsgNo);
    desktop_->AnswerNext(kMsgOk);
    desktop_->AnswerNext(kMsgOk);
    QVERIFY(DropFiles(editor_, {ListFile("list.csv", "apple,りんご\nbanana,バナナ\n")}));
    QCOMPARE(ui().LblDocCSpl->text(), QString("apple"));
    QCOMPARE(ui().TxtDocCYm->text(), QString("りんご"));
    QVERIFY(!ui().TxtDocCYm->isReadOnly());
    QVERIFY(ui().ComDocC[1]->isVisible());
    // Moves on to the second word, so the page knows the new count as well as the first new entry.
    Click("→");
    QCOMPARE(ui().LblDocCSpl->text(), QString("banana"));
  }

  void screenshots() {
    Open(kFruit);
    Type(ui().TxtDocA, "banana");
    // Checked after the editor has been opened and typed into, so that much runs even without the
    // variable, which asks for the pictures.
    if (qEnvironmentVariableIsEmpty("PROVOKARO_SCREENSHOTS"))
      QSKIP("PROVOKARO_SCREENSHOTS is not set");
    SaveScreenshot(editor_, "editor_page_a");
    // The word typed for the first picture is still in the box, so clicking OK is enough here and
    // LookUp would type it twice.
    Click("OK");
    SaveScreenshot(editor_, "editor_page_b_found");
    Click("キャンセル");
    LookUp("cherry");
    SaveScreenshot(editor_, "editor_page_b_not_found");
    Click("キャンセル");
    Click("閲覧編集");
    Click("→");
    SaveScreenshot(editor_, "editor_page_c");
  }
};

// Makes the QApplication that the widgets need and runs the slots. The moc include below is needed
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(FomDocTest)
#include "FomDocTest.moc"
