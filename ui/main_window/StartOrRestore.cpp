#include "ui/main_window/StartOrRestore.h"

#include <QString>

#include "ui/toolkit/MessageBox.h"

Start OfferRestore(ModVokaro2& m, Start start) {
  const std::optional<std::string> backup = OfferableBackup(start, m);
  if (!backup) return start;
  const QString question = QString::fromStdString(RestoreQuestion(*start.error, *backup));
  if (toolkit::MsgBox(nullptr, question, toolkit::MsgButtons::OkCancel) != toolkit::kMsgOk) {
    // The learner has read the failure already; the start ends without telling it twice.
    return {StartOutcome::EndSilently, std::nullopt, std::move(start.lock)};
  }
  return RestoreAndStartUp(m, std::move(start), *backup, m.Now());
}
