/*
 * Looks up the main window's controls by object name and type and gathers them in one struct for
 * the tests. FindControls() goes through the fields, using Find() for single controls and
 * FindArray() for numbered ones, which calls Find() for each index. The pointers are borrowed:
 * they hold only as long as the window lives.
 */
#include "tests/ui/main_window/WindowControls.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "ui/toolkit/ClickArea.h"

namespace {

// Searches the whole tree below the window. A control of another type counts as not found, and a
// name used twice fails as well, so a test cannot act on the wrong one of two.
template <typename Control>
Control* Find(const QWidget& window, const QString& name) {
  const QList<Control*> found = window.findChildren<Control*>(name);
  if (found.size() != 1) {
    qFatal("the main window has %lld controls named %s", static_cast<long long>(found.size()),
           qPrintable(name));
  }
  return found.front();
}

// Elements below `first` are left null. For ComS, with n = 5 and first = 1, it looks for "ComS(1)"
// to "ComS(4)" and ComS[0] stays empty.
template <typename Control, std::size_t n>
void FindArray(const QWidget& window, const char* name, std::array<Control*, n>& array,
               std::size_t first = 0) {
  for (std::size_t i = first; i < n; ++i) {
    array[i] = Find<Control>(window, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
  }
}

}  // namespace

// The window must have built its controls and menus already, as the first name not found ends the
// test run.
WindowControls FindControls(const QWidget& window) {
  WindowControls c;
  FindArray(window, "PicOruno", c.PicOruno);
  c.ComR = Find<QPushButton>(window, "ComR");
  FindArray(window, "PicP", c.PicP);
  c.TimA = Find<QTimer>(window, "TimA");
  c.PicFrNomal = Find<QFrame>(window, "PicFrNomal");
  c.PicFrEagy = Find<QFrame>(window, "PicFrEagy");
  c.PicFrKose = Find<QFrame>(window, "PicFrKose");
  c.ImgCeacret = Find<toolkit::ClickArea>(window, "ImgCeacret");
  FindArray(window, "ComS", c.ComS, 1);
  FindArray(window, "Label1", c.Label1);
  FindArray(window, "LblP", c.LblP);
  c.ComHint = Find<QPushButton>(window, "ComHint");
  c.PicNextQ = Find<QFrame>(window, "PicNextQ");
  FindArray(window, "ComH2", c.ComH2);
  c.ComH1 = Find<QPushButton>(window, "ComH1");
  c.TxtA1 = Find<QLineEdit>(window, "TxtA1");
  c.LblTit1 = Find<QLabel>(window, "LblTit1");
  c.LblQ1 = Find<QLabel>(window, "LblQ1");
  c.FraB = Find<QFrame>(window, "FraB");
  FindArray(window, "ComB", c.ComB);
  c.LblA2 = Find<QLabel>(window, "LblA2");
  c.ComA = Find<QPushButton>(window, "ComA");
  c.LblQ2 = Find<QLabel>(window, "LblQ2");
  c.LblTit2 = Find<QLabel>(window, "LblTit2");
  c.MnuF = Find<QMenu>(window, "MnuF");
  c.MnuBook = Find<QMenu>(window, "MnuBook");
  c.MnuEnd = Find<QAction>(window, "MnuEnd");
  c.MnuReSet = Find<QAction>(window, "MnuReSet");
  c.MnuOp = Find<QMenu>(window, "MnuOp");
  c.MnuDoc = Find<QAction>(window, "MnuDoc");
  c.MnuSpeak = Find<QAction>(window, "MnuSpeak");
  c.MnuYure = Find<QAction>(window, "MnuYure");
  c.MnuReview = Find<QAction>(window, "MnuReview");
  c.MnuRireki = Find<QAction>(window, "MnuRireki");
  c.MnuVer = Find<QAction>(window, "MnuVer");
  return c;
}
