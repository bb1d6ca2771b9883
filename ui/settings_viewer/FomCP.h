#pragma once

#include <array>

#include <QWidget>

#include "core/format/KidouSlot.h"
#include "core/tables/ModVokaro2.h"

class QLineEdit;

// The settings viewer (its names are explained in docs/NAMES.md): the 18 startup values, one box
// each. It only shows them; nothing typed into a box is read, applied or saved.
class FomCP : public QWidget {
  Q_OBJECT

 public:
  explicit FomCP(const core::ModVokaro2& m);

 private:
  void Form_Load();

  const core::ModVokaro2& m_;
  std::array<QLineEdit*, core::kKidouSlots> TxtP;
};
