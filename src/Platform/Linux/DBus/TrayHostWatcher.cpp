// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/DBus/TrayHostWatcher.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QByteArray>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusServiceWatcher>
#include <QSocketNotifier>
#include <cstdlib>

// Tells whether a tray can show an icon, looking at both the X11 system tray selection and the
// StatusNotifier watcher on the session bus, and emits changed when either may have changed. The
// constructor opens an X connection of its own and subscribes on both sides; isHostPresent asks
// afresh on each call and caches nothing. X events reach drainX through a socket notifier, or
// through a queued call after isHostPresent has waited for a reply on the same connection. When X
// or the bus is unavailable, the other side still works alone.
struct TrayHostWatcher::X {
  xcb_connection_t* xcb = nullptr;
  uint8_t xfixesFirstEvent = 0;
  xcb_atom_t trayAtom = XCB_NONE;
  std::unique_ptr<QSocketNotifier> notifier;

  ~X() {
    // The notifier watches the connection's descriptor, so it must go before xcb_disconnect closes
    // it.
    notifier.reset();
    if (xcb) xcb_disconnect(xcb);
  }
};

TrayHostWatcher::TrayHostWatcher(QDBusConnection sessionBus, QObject* parent)
    : QObject(parent), m_x(std::make_unique<X>()), m_session(std::move(sessionBus)) {
  int screenNumber = 0;
  // xcb_connect returns an object even on failure, hence the error check below and the disconnect
  // in ~X.
  m_x->xcb = xcb_connect(nullptr, &screenNumber);
  xcb_connection_t* xcb = m_x->xcb;
  const xcb_query_extension_reply_t* xfixes =
      xcb && !xcb_connection_has_error(xcb) ? xcb_get_extension_data(xcb, &xcb_xfixes_id) : nullptr;
  if (xfixes && xfixes->present) {
    m_x->xfixesFirstEvent = xfixes->first_event;
    // The XFixes protocol expects a client to negotiate the version before its other requests.
    // Both requests go out before either reply is awaited, which saves a round trip.
    const xcb_xfixes_query_version_cookie_t version =
        xcb_xfixes_query_version(xcb, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION);
    // The selection is named per screen: screen 0 gives _NET_SYSTEM_TRAY_S0.
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber);
    // The 0 (only_if_exists off) creates the atom if need be, so a tray that starts later is
    // noticed too.
    const xcb_intern_atom_cookie_t atom =
        xcb_intern_atom(xcb, 0, uint16_t(name.size()), name.constData());
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    std::free(xcb_xfixes_query_version_reply(xcb, version, nullptr));
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(xcb, atom, nullptr);
    if (reply && screens.rem > 0) {
      m_x->trayAtom = reply->atom;
      // The three masks cover a tray taking the selection, its window being destroyed and its
      // client closing.
      xcb_xfixes_select_selection_input(xcb, screens.data->root, reply->atom,
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
      // No reply is awaited for the selection request, so without a flush it could sit in the
      // output buffer unsent.
      xcb_flush(xcb);
      m_x->notifier =
          std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb), QSocketNotifier::Read);
      connect(m_x->notifier.get(), &QSocketNotifier::activated, this, &TrayHostWatcher::drainX);
    }
    std::free(reply);
  }

  if (m_session.isConnected()) {
    m_watcher = new QDBusServiceWatcher(kStatusNotifierWatcher, m_session,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &TrayHostWatcher::changed);
    // A host (the panel's tray) registering with a watcher that was already there.
    m_session.connect(kStatusNotifierWatcher, QStringLiteral("/StatusNotifierWatcher"),
                      kStatusNotifierWatcher, QStringLiteral("StatusNotifierHostRegistered"), this,
                      SLOT(statusNotifierHostRegistered()));
  }
}

TrayHostWatcher::~TrayHostWatcher() {
  if (m_session.isConnected())
    m_session.disconnect(kStatusNotifierWatcher, QStringLiteral("/StatusNotifierWatcher"),
                         kStatusNotifierWatcher, QStringLiteral("StatusNotifierHostRegistered"),
                         this, SLOT(statusNotifierHostRegistered()));
}

void TrayHostWatcher::statusNotifierHostRegistered() { emit changed(); }

// Blocks for an X round trip, and for up to a second more on D-Bus when no X11 tray owns the
// selection.
bool TrayHostWatcher::isHostPresent() {
  xcb_connection_t* xcb = m_x->xcb;
  // trayAtom is set together with the notifier, so the drainX queued below has a notifier to work
  // with.
  if (m_x->trayAtom != XCB_NONE && !xcb_connection_has_error(xcb)) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(xcb, xcb_get_selection_owner(xcb, m_x->trayAtom), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    // Waiting for the reply may have read selection events off the socket, where the notifier
    // no longer sees them.
    QMetaObject::invokeMethod(this, &TrayHostWatcher::drainX, Qt::QueuedConnection);
    if (owned) return true;
  }
  return isStatusNotifierHostRegistered();
}

bool TrayHostWatcher::isStatusNotifierHostRegistered() const {
  // Asking for the name's registration first avoids a blocking call to a watcher that is not
  // there.
  if (!m_session.isConnected() || !m_session.interface() ||
      !m_session.interface()->isServiceRegistered(kStatusNotifierWatcher).value())
    return false;
  QDBusMessage get = QDBusMessage::createMethodCall(
      kStatusNotifierWatcher, QStringLiteral("/StatusNotifierWatcher"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kStatusNotifierWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
  // A mere question must not make the bus start the service.
  get.setAutoStartService(false);
  // A watcher that does not answer soon is taken for none.
  constexpr int kTimeoutMs = 1000;
  const QDBusMessage reply = m_session.call(get, QDBus::Block, kTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  // Properties.Get wraps its value in a variant, so the bool is unpacked from a QDBusVariant; a
  // reply of another type ends up as false.
  return qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toBool();
}

void TrayHostWatcher::drainX() {
  xcb_connection_t* xcb = m_x->xcb;
  bool trayChanged = false;
  while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
    // The top bit of response_type marks an event sent by SendEvent and is masked off: with a
    // first event of 87, both 87 and 215 (87 + 128) match.
    if ((event->response_type & 0x7f) == m_x->xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
      trayChanged = true;
    std::free(event);
  }
  // A broken connection's descriptor can stay readable, which would wake the notifier over and
  // over.
  if (xcb_connection_has_error(xcb)) m_x->notifier->setEnabled(false);
  // Emitted once after the loop, however many selection events were queued.
  if (trayChanged) emit changed();
}
