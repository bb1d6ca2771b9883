#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <QWidget>

#include "core/Entries.h"
#include "core/ModVokaro2.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The dictionary editor: looks words up (page A), registers or deletes them (page B), and
// browses the dictionary correcting meanings in place (page C). It works on the shared tables
// directly and writes the dictionary and the records, as one, whenever it closes.
class FomDoc : public QWidget {
  Q_OBJECT

 public:
  // `dictionaryChanged` hears of every entry appended or removed and of every reinitialisation,
  // so that the main window can keep its question on the same word and redraw its scores.
  FomDoc(ModVokaro2& m, std::function<void(const DictionaryChange&)> dictionaryChanged);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A word list file dropped on the window is registered, all of it or nothing.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Form_Load();
  void ComDocA_Click(int index);
  void ComDocB_Click(int index);
  void ComDocC_Click(int index);
  void TxtDocCYm_Change();
  void Form_QueryUnload();
  void ShowEntry();

  void LookUp();
  void OpenPageB(bool found);
  void Register();
  void Reinitialise();
  void BackToPageA(QWidget* page);
  bool HoldsEntry() const;
  void ImportList(const QString& path);

  ModVokaro2& m_;
  std::function<void(const DictionaryChange&)> dictionaryChanged_;

  // The entry page C shows, and on page B the entry "消去" deletes.
  std::int16_t DocNo = 0;

  QFrame* PicDocA;
  QFrame* PicDocB;
  QFrame* PicDocC;
  QLineEdit* TxtDocA;
  std::array<QPushButton*, 4> ComDocA;
  QLabel* LblMsg;
  QLabel* LblDocBSpl;
  QLineEdit* TxtDocBYm;
  std::array<QPushButton*, 3> ComDocB;
  QLabel* LblDocCSpl;
  QLineEdit* TxtDocCYm;
  std::array<QPushButton*, 5> ComDocC;
};
