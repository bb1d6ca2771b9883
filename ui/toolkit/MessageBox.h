#pragma once

#include <QString>

class QWidget;

namespace toolkit {

enum class MsgButtons { Ok, OkCancel, YesNoCancel };

// The answers, numbered as Visual Basic numbers them.
inline constexpr int kMsgOk = 1;
inline constexpr int kMsgCancel = 2;
inline constexpr int kMsgYes = 6;
inline constexpr int kMsgNo = 7;

// The program's message box: no icon, lines broken with CR, modal for the whole program, over the
// window it speaks for (`parent`, none before the first window). Given no title it shows
// "ProVokaro2". Returns the answer of the button clicked; closing a box with キャンセル counts as
// キャンセル, closing an OK box as OK.
int MsgBox(QWidget* parent, const QString& text, MsgButtons buttons = MsgButtons::Ok,
           const QString& title = {});

}  // namespace toolkit
