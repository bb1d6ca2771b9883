/*
 * Puts the core's restore question in a message box that has no parent window; only OK counts as
 * yes.
 */
#include "ui/main_window/StartOrRestore.h"

#include <QString>

#include "ui/toolkit/MessageBox.h"

using namespace core;

Start OfferRestore(ModVokaro2& m, Start start) {
  return OfferRestore(m, std::move(start), [](const std::string& question) {
    return toolkit::MsgBox(nullptr, QString::fromStdString(question),
                           toolkit::MsgButtons::OkCancel) == toolkit::kMsgOk;
  });
}
