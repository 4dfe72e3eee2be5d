// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/DesktopFacts.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Gathers two facts about the desktop, each over an X connection that lives for one call and is
// closed by its destructor. The window manager's name takes two reads: a property of the root
// window gives the id of a check window, and that window carries the name. The tray text joins a
// session bus lookup with the owner of an X selection, so one source can fail without hiding the
// other. ok() has to be true before root(), atom() or property() is used.
struct Connection {
  xcb_connection_t* xcb = nullptr;
  int screen = 0;
  Connection() { xcb = xcb_connect(nullptr, &screen); }
  ~Connection() {
    if (xcb) xcb_disconnect(xcb);
  }
  bool ok() const { return xcb && !xcb_connection_has_error(xcb); }
  // XCB has no lookup by screen number, so the iterator is stepped there: display ":0.1" gives
  // screen 1 and one step.
  xcb_window_t root() const {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (int i = 0; i < screen && screens.rem > 0; ++i) xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : XCB_NONE;
  }
  xcb_atom_t atom(const QByteArray& name) const {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, 0, uint16_t(name.size()), name.constData()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
  }
  QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(xcb, xcb_get_property(xcb, 0, window, name, type, 0, 1024), nullptr),
        &std::free);
    // A property that is not set still gets a reply, with type None.
    if (!reply || reply->type == XCB_NONE) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
  }
};

}  // namespace

QString DesktopFacts::windowManagerName() {
  Connection x;
  if (!x.ok()) return QString();
  const QByteArray check = x.property(x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  // The copy below reads four bytes, so a shorter value has to be turned away first.
  if (check.size() < 4) return QString();
  xcb_window_t wm = 0;
  std::memcpy(&wm, check.constData(), sizeof(wm));
  const QByteArray name = x.property(wm, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"));
  return QString::fromUtf8(name).trimmed();
}

QString DesktopFacts::trayHost() {
  QStringList hosts;
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
  if (bus && bus->isServiceRegistered(watcher)) {
    const QString owner = bus->serviceOwner(watcher);
    hosts << QStringLiteral("StatusNotifierWatcher (%1)").arg(owner);
  }
  Connection x;
  if (x.ok()) {
    // Each screen has a tray selection of its own: screen 0 asks for _NET_SYSTEM_TRAY_S0.
    const xcb_atom_t tray = x.atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(x.screen));
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(x.xcb, xcb_get_selection_owner(x.xcb, tray), nullptr),
        &std::free);
    if (owner && owner->owner != XCB_NONE) hosts << QStringLiteral("XEmbed system tray");
  }
  return hosts.isEmpty() ? QStringLiteral("none") : hosts.join(QStringLiteral(", "));
}
