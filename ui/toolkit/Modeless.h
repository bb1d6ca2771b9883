#pragma once

#include <QPointer>
#include <QWidget>

namespace toolkit {

// Shows the window that `window` holds, making it with `make` when it is not open. A window made
// here is deleted when it closes, so the next showing loads it anew; an open window only comes
// to the front, its state kept.
template <typename Window, typename Make>
Window* ShowModeless(QPointer<Window>& window, Make make) {
  if (!window) {
    window = make();
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace toolkit
