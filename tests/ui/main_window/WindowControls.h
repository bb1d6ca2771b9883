#pragma once

#include <array>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

namespace toolkit {
class ClickArea;
}

// The main window's controls as a test reaches them: by the names the layout gives them
// (docs/NAMES.md), wherever in the window they lie. Arrays keep the layout's indices, so ComS[0]
// is unused.
struct WindowControls {
  std::array<QLabel*, 2> PicOruno{};
  QPushButton* ComR = nullptr;
  std::array<QLabel*, 5> PicP{};
  QTimer* TimA = nullptr;
  QFrame* PicFrNomal = nullptr;
  QFrame* PicFrEagy = nullptr;
  QFrame* PicFrKose = nullptr;
  toolkit::ClickArea* ImgCeacret = nullptr;

  std::array<QPushButton*, 5> ComS{};
  std::array<QLabel*, 14> Label1{};
  std::array<QLabel*, 5> LblP{};

  QPushButton* ComHint = nullptr;
  QFrame* PicNextQ = nullptr;
  std::array<QPushButton*, 2> ComH2{};
  QPushButton* ComH1 = nullptr;
  QLineEdit* TxtA1 = nullptr;
  QLabel* LblTit1 = nullptr;
  QLabel* LblQ1 = nullptr;

  QFrame* FraB = nullptr;
  std::array<QPushButton*, 2> ComB{};
  QLabel* LblA2 = nullptr;
  QPushButton* ComA = nullptr;
  QLabel* LblQ2 = nullptr;
  QLabel* LblTit2 = nullptr;

  QMenu* MnuF = nullptr;
  QMenu* MnuBook = nullptr;
  QAction* MnuEnd = nullptr;
  QAction* MnuReSet = nullptr;
  QMenu* MnuOp = nullptr;
  QAction* MnuDoc = nullptr;
  QAction* MnuSpeak = nullptr;
  QAction* MnuYure = nullptr;
  QAction* MnuReview = nullptr;
  QAction* MnuRireki = nullptr;
  QAction* MnuVer = nullptr;
};

// Every control of `window`; a test fails at once on one that it lacks.
WindowControls FindControls(const QWidget& window);
