/*
 * Plays the part of a file manager that drags files onto a widget and drops them, through the real
 * X server. The calling thread encodes the paths, starts a Source on a second thread with its own
 * connection, and keeps its event loop running so that the widget can answer. The Source announces
 * the drag, then reacts to what comes back: it serves the list on request, drops or leaves on the
 * first status, and ends on the finish message. The outcome and the stop flag are what the two
 * threads exchange while both run.
 */
#include "tests/ui/support/x11/XdndDrop.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace {

constexpr std::uint32_t kVersion = 5;
// A drop that asks the learner questions is answered in a few seconds; a stalled one never is.
constexpr int kMilliseconds = 60000;

enum class Outcome { Running, Taken, Refused, Stalled };

// The other X client: a window of its own that owns the drag's selection and speaks XDND to the
// target's window, on a connection and a thread of its own.
class Source {
 public:
  Source(xcb_window_t target, QPoint at, QByteArray uris)
      : target_(target), at_(at), uris_(std::move(uris)) {}

  // The thread's whole life: connect, announce the drag, then handle events until an outcome is
  // set. The connection, the window and the atoms are used on this thread alone.
  void Run() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
      Finish(Outcome::Stalled);
      xcb_disconnect(connection_);
      return;
    }
    // A name looked up in atoms_ later has to stand in this list, as the map would quietly give 0
    // for one that does not.
    for (const char* name :
         {"XdndEnter", "XdndPosition", "XdndStatus", "XdndDrop", "XdndFinished", "XdndLeave",
          "XdndSelection", "XdndActionCopy", "text/uri-list", "TARGETS", "ATOM"}) {
      Intern(name);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                      &overrideRedirect);
    // Owned before the drag is announced, because the target may ask for the list as soon as the
    // drag enters.
    xcb_set_selection_owner(connection_, window_, atoms_["XdndSelection"], XCB_CURRENT_TIME);

    xcb_translate_coordinates_reply_t* root = xcb_translate_coordinates_reply(
        connection_,
        xcb_translate_coordinates(connection_, target_, screen->root, at_.x(), at_.y()), nullptr);
    // XDND wants the root position in one word, x in the upper 16 bits and y in the lower: (100,
    // 50) becomes 100 * 65536 + 50 = 6553650.
    const std::uint32_t rootAt = root ? (std::uint32_t(root->dst_x) << 16 | root->dst_y) : 0;
    free(root);

    // The version goes in the top byte of the second word. Its lowest bit stays clear, which says
    // that the types offered all fit in this message.
    Send("XdndEnter", {window_, kVersion << 24, atoms_["text/uri-list"], 0, 0});
    Send("XdndPosition", {window_, 0, rootAt, XCB_CURRENT_TIME, atoms_["XdndActionCopy"]});
    xcb_flush(connection_);

    bool dropped = false;
    const int fd = xcb_get_file_descriptor(connection_);
    while (outcome_ == Outcome::Running) {
      if (stop_) {
        Finish(Outcome::Stalled);
        break;
      }
      pollfd wait{fd, POLLIN, 0};
      // Events may already have been read off the socket while a reply was awaited, and poll would
      // not wake for those, so the queue is looked at first. The 50 ms bound how long a Stop can
      // go unnoticed.
      if (!xcb_poll_for_queued_event(connection_)) poll(&wait, 1, 50);
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        Handle(event, dropped);
        free(event);
      }
      if (xcb_connection_has_error(connection_)) Finish(Outcome::Stalled);
    }
    xcb_destroy_window(connection_, window_);
    xcb_disconnect(connection_);
  }

  Outcome Result() const { return outcome_; }
  void Stop() { stop_ = true; }

 private:
  void Intern(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    atoms_[name] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
  }

  void Send(const char* type, std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target_;
    message.type = atoms_[type];
    std::memcpy(message.data.data32, data.data(), sizeof message.data.data32);
    // With an empty event mask, the server delivers the message to the client that created the
    // window.
    xcb_send_event(connection_, 0, target_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
  }

  void Handle(const xcb_generic_event_t* event, bool& dropped) {
    // The top bit marks events sent by another client, as XDND's are: a client message, 33,
    // arrives as 161 and is masked back to 33.
    switch (event->response_type & 0x7f) {
      case XCB_SELECTION_REQUEST:
        Serve(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
        break;
      case XCB_CLIENT_MESSAGE: {
        const auto& message = *reinterpret_cast<const xcb_client_message_event_t*>(event);
        // Only the first status decides between drop and leave; the flag keeps a later one from
        // sending a second drop.
        if (message.type == atoms_["XdndStatus"] && !dropped) {
          dropped = true;
          if (message.data.data32[1] & 1) {
            Send("XdndDrop", {window_, 0, XCB_CURRENT_TIME, 0, 0});
          } else {
            Send("XdndLeave", {window_, 0, 0, 0, 0});
            Finish(Outcome::Refused);
          }
          xcb_flush(connection_);
        } else if (message.type == atoms_["XdndFinished"]) {
          // In version 5 the lowest bit of the second word says whether the target accepted the
          // drop.
          Finish(message.data.data32[1] & 1 ? Outcome::Taken : Outcome::Refused);
        }
        break;
      }
    }
  }

  // The list, as the target asks for it (at the drag's entry and again at its drop).
  void Serve(const xcb_selection_request_event_t& request) {
    // Older clients may name no property; the convention is then to use the target atom as the
    // property.
    xcb_atom_t property = request.property ? request.property : request.target;
    if (request.target == atoms_["text/uri-list"]) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          atoms_["text/uri-list"], 8, static_cast<std::uint32_t>(uris_.size()),
                          uris_.constData());
    } else if (request.target == atoms_["TARGETS"]) {
      const std::uint32_t targets[] = {atoms_["TARGETS"], atoms_["text/uri-list"]};
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          atoms_["ATOM"], 32, 2, targets);
    } else {
      // A notification without a property tells the requestor that this type cannot be had.
      property = XCB_ATOM_NONE;
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // Sent after the property is written, since the requestor reads the property once it is
    // notified.
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection_);
  }

  void Finish(Outcome outcome) { outcome_ = outcome; }

  const xcb_window_t target_;
  const QPoint at_;
  const QByteArray uris_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = 0;
  std::map<std::string, xcb_atom_t> atoms_;
  std::atomic<Outcome> outcome_ = Outcome::Running;
  std::atomic<bool> stop_ = false;
};

}  // namespace

bool XdndDropFiles(QWidget* widget, const QList<QString>& paths) {
  QByteArray uris;
  for (const QString& path : paths) uris += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
  QWidget* window = widget->window();
  // The messages go to the top-level window, so the widget's centre is given in that window's
  // coordinates.
  Source source(static_cast<xcb_window_t>(window->winId()),
                widget->mapTo(window, widget->rect().center()), uris);
  std::thread talking([&source] { source.Run(); });
  const QDeadlineTimer deadline(kMilliseconds);
  while (source.Result() == Outcome::Running && !deadline.hasExpired()) QTest::qWait(10);
  // Changes nothing once an outcome is set, as the loop in Run has that as its condition;
  // otherwise the drag ends as Stalled. The join has to come before `source` goes out of scope,
  // because the thread uses it by reference.
  source.Stop();
  talking.join();
  if (source.Result() == Outcome::Stalled) qFatal("the drop was never finished");
  return source.Result() == Outcome::Taken;
}
