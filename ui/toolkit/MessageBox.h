#pragma once

#include <QString>

class QWidget;

namespace toolkit {

enum class MsgButtons { Ok, OkCancel };

inline constexpr int kMsgOk = 1;
inline constexpr int kMsgCancel = 2;

// The program's message box: no icon, lines broken with CR, modal for the whole program, over the
// window it speaks for (`parent`, none before the first window). Given no title it shows
// "ProVokaro2". Returns kMsgOk or kMsgCancel; closing an OK and Cancel box counts as Cancel,
// closing an OK box as OK.
int MsgBox(QWidget* parent, const QString& text, MsgButtons buttons = MsgButtons::Ok,
           const QString& title = {});

}  // namespace toolkit
