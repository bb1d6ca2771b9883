#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QWidget>

#include "core/books/BookSession.h"
#include "core/folder/SaveOutcome.h"
#include "core/tables/Entries.h"
#include "core/tables/ModVokaro2.h"
#include "core/wordlist/WordListFile.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The dictionary editor (its names are explained in docs/NAMES.md): looks words up (page A),
// registers or deletes them (page B), and browses the dictionary correcting meanings in place
// (page C). It works on the shared tables directly and writes the dictionary and the records, as
// one, whenever it closes. A word list dropped on it goes into the open book or into a new book.
class FomDoc : public QWidget {
  Q_OBJECT

 public:
  // The controls, named as the layout names them; each button array keeps its indices.
  struct Controls {
    QFrame* PicDocA = nullptr;
    QFrame* PicDocB = nullptr;
    QFrame* PicDocC = nullptr;

    QLineEdit* TxtDocA = nullptr;
    std::array<QPushButton*, 4> ComDocA{};

    QLabel* LblMsg = nullptr;
    QLabel* LblDocBSpl = nullptr;
    QLineEdit* TxtDocBYm = nullptr;
    std::array<QPushButton*, 3> ComDocB{};

    QLabel* LblDocCSpl = nullptr;
    QLineEdit* TxtDocCYm = nullptr;
    std::array<QPushButton*, 5> ComDocC{};
  };

  // Edits the open book of `session`; new books are made under its main book.
  explicit FomDoc(core::BookSession& session);

  const Controls& Ui() const { return ui_; }

 signals:
  // Every entry appended or removed and every reinitialisation, so that the main window can keep
  // its question on the same word and redraw its scores.
  void dictionaryChanged(const core::DictionaryChange& change);
  // A book made from a dropped list is to be opened now.
  void bookOpenAsked(const QString& name);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A word list file dropped on the window is registered, all of it or nothing.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildWindow();
  void BuildPageA();
  void BuildPageB();
  void BuildPageC();

  void Form_Load();
  void ComDocA_Click(int index);
  void ComDocB_Click(int index);
  void ComDocC_Click(int index);
  void TxtDocCYm_Change();
  void Form_QueryUnload();
  // Tells of a backup that the save had to do without, of what kept it from being done, and of a
  // history it could not bring up to date.
  void TellSaved(const core::SaveOutcome& saved);
  void Say(const core::DataError& error);
  void ShowEntry();

  void LookUp();
  void OpenPageB(bool found);
  void Register();
  bool ConfirmDeletion();
  void Reinitialise();
  void BackToPageA(QWidget* page);
  bool HoldsEntry() const;
  void ImportList(const QString& path);
  // `note` leads the question: why no new book is offered, when that is why the list comes here.
  void ImportIntoOpenBook(const QString& file, core::ListContent list, const QString& note);
  void ImportIntoNewBook(const QString& file, const std::string& name, core::ListContent list);

  core::BookSession& session_;
  core::ModVokaro2& m_;
  const std::string dataFolder_;

  // The entry page C shows, and on page B the entry "消去" deletes.
  std::int16_t DocNo = 0;

  Controls ui_;
};
