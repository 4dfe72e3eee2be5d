// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11WindowSystem.h"

#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

struct X11WindowSystem::Connection {
  xcb_connection_t* xcb = nullptr;
  xcb_ewmh_connection_t ewmh{};
  bool valid = false;
  int screen = 0;
  QList<PanelStrut> struts;
  QList<QRect> panels;  // panels that keep no strut
  QElapsedTimer strutsAge;

  ~Connection() {
    if (valid) xcb_ewmh_connection_wipe(&ewmh);
    if (xcb) xcb_disconnect(xcb);
  }
};

X11WindowSystem::X11WindowSystem() : d(std::make_unique<Connection>()) {
  d->xcb = xcb_connect(nullptr, &d->screen);
  if (!d->xcb || xcb_connection_has_error(d->xcb)) return;
  xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(d->xcb, &d->ewmh);
  if (!xcb_ewmh_init_atoms_replies(&d->ewmh, cookies, nullptr)) return;
  d->valid = true;
}

bool X11WindowSystem::isValid() const { return d->valid; }

std::optional<WindowSystem::WindowId> X11WindowSystem::activeWindow() {
  if (!d->valid) return std::nullopt;
  xcb_window_t window = XCB_NONE;
  if (!xcb_ewmh_get_active_window_reply(&d->ewmh, xcb_ewmh_get_active_window(&d->ewmh, d->screen),
                                        &window, nullptr) ||
      window == XCB_NONE)
    return std::nullopt;
  return window;
}

std::optional<qint64> X11WindowSystem::windowPid(WindowId window) {
  if (!d->valid) return std::nullopt;
  uint32_t pid = 0;
  if (!xcb_ewmh_get_wm_pid_reply(&d->ewmh, xcb_ewmh_get_wm_pid(&d->ewmh, window), &pid, nullptr))
    return std::nullopt;
  return qint64(pid);
}

std::optional<QPair<QString, QString>> X11WindowSystem::windowClass(WindowId window) {
  if (!d->valid) return std::nullopt;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      d->xcb, xcb_get_property(d->xcb, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024),
      nullptr);
  if (!reply) return std::nullopt;
  const int length = xcb_get_property_value_length(reply);
  const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)), length);
  std::free(reply);
  if (value.isEmpty()) return std::nullopt;
  const QList<QByteArray> parts = value.split('\0');
  const QString instance = QString::fromLocal8Bit(parts.value(0));
  const QString className = QString::fromLocal8Bit(parts.value(1));
  return qMakePair(instance, className);
}

QList<WindowSystem::WindowType> X11WindowSystem::windowTypes(WindowId window) {
  QList<WindowType> types;
  if (!d->valid) return {WindowType::normal};
  xcb_ewmh_get_atoms_reply_t atoms;
  if (xcb_ewmh_get_wm_window_type_reply(&d->ewmh, xcb_ewmh_get_wm_window_type(&d->ewmh, window),
                                        &atoms, nullptr)) {
    const xcb_ewmh_connection_t& e = d->ewmh;
    const std::pair<xcb_atom_t, WindowType> known[] = {
        {e._NET_WM_WINDOW_TYPE_NORMAL, WindowType::normal},
        {e._NET_WM_WINDOW_TYPE_DIALOG, WindowType::dialog},
        {e._NET_WM_WINDOW_TYPE_UTILITY, WindowType::utility},
        {e._NET_WM_WINDOW_TYPE_TOOLBAR, WindowType::toolbar},
        {e._NET_WM_WINDOW_TYPE_MENU, WindowType::menu},
        {e._NET_WM_WINDOW_TYPE_DROPDOWN_MENU, WindowType::menu},
        {e._NET_WM_WINDOW_TYPE_POPUP_MENU, WindowType::menu},
        {e._NET_WM_WINDOW_TYPE_SPLASH, WindowType::splash},
        {e._NET_WM_WINDOW_TYPE_DOCK, WindowType::dock},
        {e._NET_WM_WINDOW_TYPE_DESKTOP, WindowType::desktop},
        {e._NET_WM_WINDOW_TYPE_NOTIFICATION, WindowType::notification},
    };
    for (uint32_t i = 0; i < atoms.atoms_len; ++i) {
      WindowType type = WindowType::other;
      for (const auto& [atom, knownType] : known) {
        if (atoms.atoms[i] == atom) {
          type = knownType;
          break;
        }
      }
      types.append(type);
    }
    xcb_ewmh_get_atoms_reply_wipe(&atoms);
  }
  if (types.isEmpty()) types.append(WindowType::normal);
  return types;
}

WindowSystem::WindowState X11WindowSystem::windowState(WindowId window) {
  WindowState state;
  if (!d->valid) return state;
  xcb_ewmh_get_atoms_reply_t atoms;
  if (xcb_ewmh_get_wm_state_reply(&d->ewmh, xcb_ewmh_get_wm_state(&d->ewmh, window), &atoms,
                                  nullptr)) {
    for (uint32_t i = 0; i < atoms.atoms_len; ++i) {
      const xcb_atom_t a = atoms.atoms[i];
      if (a == d->ewmh._NET_WM_STATE_SKIP_TASKBAR) state.skipTaskbar = true;
      if (a == d->ewmh._NET_WM_STATE_ABOVE) state.above = true;
      if (a == d->ewmh._NET_WM_STATE_HIDDEN) state.hidden = true;
      if (a == d->ewmh._NET_WM_STATE_FULLSCREEN) state.fullscreen = true;
    }
    xcb_ewmh_get_atoms_reply_wipe(&atoms);
  }
  return state;
}

std::optional<QRect> X11WindowSystem::windowFrame(WindowId window) {
  if (!d->valid) return std::nullopt;
  const xcb_screen_t* screen = d->ewmh.screens ? d->ewmh.screens[d->screen] : nullptr;
  if (!screen) return std::nullopt;
  const xcb_get_window_attributes_cookie_t attributesCookie =
      xcb_get_window_attributes(d->xcb, window);
  const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(d->xcb, window);
  const xcb_translate_coordinates_cookie_t originCookie =
      xcb_translate_coordinates(d->xcb, window, screen->root, 0, 0);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(d->xcb, attributesCookie, nullptr);
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(d->xcb, geometryCookie, nullptr);
  xcb_translate_coordinates_reply_t* origin =
      xcb_translate_coordinates_reply(d->xcb, originCookie, nullptr);
  std::optional<QRect> frame;
  if (attributes && geometry && origin && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
    frame = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
  std::free(attributes);
  std::free(geometry);
  std::free(origin);
  return frame;
}

QSize X11WindowSystem::rootSize() {
  if (!d->valid) return {};
  const xcb_screen_t* screen = d->ewmh.screens ? d->ewmh.screens[d->screen] : nullptr;
  return screen ? QSize(screen->width_in_pixels, screen->height_in_pixels) : QSize();
}

QList<WindowSystem::PanelStrut> X11WindowSystem::panelStruts() {
  refreshPanels();
  return d->struts;
}

QList<QRect> X11WindowSystem::panelsWithoutStruts() {
  refreshPanels();
  return d->panels;
}

void X11WindowSystem::refreshPanels() {
  if (!d->valid) return;
  if (d->strutsAge.isValid() && d->strutsAge.elapsed() < 1000) return;
  d->strutsAge.start();
  d->struts.clear();
  d->panels.clear();
  const QSize root = rootSize();
  const xcb_screen_t* screen = d->ewmh.screens ? d->ewmh.screens[d->screen] : nullptr;
  QList<WindowId> clients;
  xcb_ewmh_get_windows_reply_t windows;
  if (xcb_ewmh_get_client_list_reply(&d->ewmh, xcb_ewmh_get_client_list(&d->ewmh, d->screen),
                                     &windows, nullptr)) {
    for (uint32_t i = 0; i < windows.windows_len; ++i) clients.append(windows.windows[i]);
    xcb_ewmh_get_windows_reply_wipe(&windows);
  }
  // Ask for every window's struts and type at once, then read the answers.
  struct Questions {
    WindowId window;
    xcb_get_property_cookie_t partial, whole, type;
  };
  QList<Questions> questions;
  for (WindowId window : clients)
    questions.append({window, xcb_ewmh_get_wm_strut_partial(&d->ewmh, window),
                      xcb_ewmh_get_wm_strut(&d->ewmh, window),
                      xcb_ewmh_get_wm_window_type(&d->ewmh, window)});
  QList<WindowId> strutless;
  for (const Questions& q : questions) {
    xcb_ewmh_wm_strut_partial_t partial{};
    xcb_ewmh_get_extents_reply_t whole{};
    const bool hasPartial =
        xcb_ewmh_get_wm_strut_partial_reply(&d->ewmh, q.partial, &partial, nullptr);
    const bool hasWhole = xcb_ewmh_get_wm_strut_reply(&d->ewmh, q.whole, &whole, nullptr);
    bool dock = false;
    xcb_ewmh_get_atoms_reply_t types;
    if (xcb_ewmh_get_wm_window_type_reply(&d->ewmh, q.type, &types, nullptr)) {
      for (uint32_t i = 0; i < types.atoms_len; ++i)
        if (types.atoms[i] == d->ewmh._NET_WM_WINDOW_TYPE_DOCK) dock = true;
      xcb_ewmh_get_atoms_reply_wipe(&types);
    }
    PanelStrut strut;
    if (hasPartial) {
      strut = {int(partial.left), int(partial.right), int(partial.top), int(partial.bottom),
               int(partial.left_start_y), int(partial.left_end_y), int(partial.right_start_y),
               int(partial.right_end_y), int(partial.top_start_x), int(partial.top_end_x),
               int(partial.bottom_start_x), int(partial.bottom_end_x)};
    } else if (hasWhole) {
      // A strut without stretches covers its whole edge.
      const int lastX = root.width() - 1, lastY = root.height() - 1;
      strut = {int(whole.left), int(whole.right), int(whole.top), int(whole.bottom), 0, lastY, 0,
               lastY, 0, lastX, 0, lastX};
    }
    if (strut.left > 0 || strut.right > 0 || strut.top > 0 || strut.bottom > 0)
      d->struts.append(strut);
    else if (dock)
      strutless.append(q.window);
  }
  if (strutless.isEmpty() || !screen) return;
  // Where each of those panels stands on the root window, if it is mapped at all.
  struct Place {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t origin;
  };
  QList<Place> places;
  for (WindowId window : strutless)
    places.append({xcb_get_window_attributes(d->xcb, window), xcb_get_geometry(d->xcb, window),
                   xcb_translate_coordinates(d->xcb, window, screen->root, 0, 0)});
  for (const Place& place : places) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(d->xcb, place.attributes, nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(d->xcb, place.geometry, nullptr);
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(d->xcb, place.origin, nullptr);
    if (attributes && geometry && origin && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
        geometry->width > 0 && geometry->height > 0)
      d->panels.append(QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height));
    std::free(attributes);
    std::free(geometry);
    std::free(origin);
  }
}

QList<WindowSystem::WindowId> X11WindowSystem::clientListStacking() {
  QList<WindowId> list;
  if (!d->valid) return list;
  xcb_ewmh_get_windows_reply_t windows;
  if (xcb_ewmh_get_client_list_stacking_reply(
          &d->ewmh, xcb_ewmh_get_client_list_stacking(&d->ewmh, d->screen), &windows, nullptr)) {
    for (uint32_t i = 0; i < windows.windows_len; ++i) list.append(windows.windows[i]);
    xcb_ewmh_get_windows_reply_wipe(&windows);
  }
  return list;
}

bool X11WindowSystem::isProcessAlive(qint64 pid) {
  if (pid <= 0) return false;
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

qint64 X11WindowSystem::ownPid() { return qint64(::getpid()); }

bool X11WindowSystem::activateWindow(WindowId window) {
  if (!d->valid || window == XCB_NONE) return false;
  // Source indication 2 (a pager or task bar acting for the user): window managers honour it
  // without their focus-stealing rules, as the user asked for the switch.
  constexpr xcb_ewmh_client_source_type_t kSourcePager = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;
  const std::optional<WindowId> current = activeWindow();
  xcb_ewmh_request_change_active_window(&d->ewmh, d->screen, window, kSourcePager, XCB_CURRENT_TIME,
                                        current.value_or(XCB_NONE));
  return xcb_flush(d->xcb) > 0 && !xcb_connection_has_error(d->xcb);
}

bool X11WindowSystem::setWindowLevel(WindowId window, WindowLevel level, bool allDesktops) {
  if (!d->valid || window == XCB_NONE) return false;
  constexpr xcb_ewmh_client_source_type_t kSource = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;
  const auto change = [this, window](bool on, xcb_atom_t first, xcb_atom_t second) {
    xcb_ewmh_request_change_wm_state(&d->ewmh, d->screen, window,
                                     on ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE, first,
                                     second, kSource);
  };
  change(level != WindowLevel::normal, d->ewmh._NET_WM_STATE_ABOVE, XCB_NONE);
  change(allDesktops, d->ewmh._NET_WM_STATE_STICKY, XCB_NONE);
  change(true, d->ewmh._NET_WM_STATE_SKIP_TASKBAR, d->ewmh._NET_WM_STATE_SKIP_PAGER);
  uint32_t desktop = 0xFFFFFFFF;
  if (!allDesktops &&
      !xcb_ewmh_get_current_desktop_reply(
          &d->ewmh, xcb_ewmh_get_current_desktop(&d->ewmh, d->screen), &desktop, nullptr))
    desktop = 0;
  xcb_ewmh_request_change_wm_desktop(&d->ewmh, d->screen, window, desktop, kSource);
  return xcb_flush(d->xcb) > 0 && !xcb_connection_has_error(d->xcb);
}

// ---- active window changes ---------------------------------------------------------------------

// A connection of its own that listens for property changes on the root window; the requests
// of the other connection stay synchronous and never see these events.
struct X11WindowSystem::Watch {
  xcb_connection_t* xcb = nullptr;
  xcb_atom_t activeWindow = XCB_ATOM_NONE;
  std::unique_ptr<QSocketNotifier> notifier;
  QList<QPair<QPointer<QObject>, std::function<void()>>> watchers;

  ~Watch() {
    notifier.reset();
    if (xcb) xcb_disconnect(xcb);
  }

  bool open() {
    int screenNumber = 0;
    xcb = xcb_connect(nullptr, &screenNumber);
    if (!xcb || xcb_connection_has_error(xcb)) return false;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) return false;
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, 0, sizeof(name) - 1, name), nullptr);
    if (!atom) return false;
    activeWindow = atom->atom;
    std::free(atom);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (xcb_generic_error_t* error = xcb_request_check(
            xcb, xcb_change_window_attributes_checked(xcb, it.data->root, XCB_CW_EVENT_MASK,
                                                      &mask))) {
      std::free(error);
      return false;
    }
    notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb),
                                                 QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [this] { readEvents(); });
    return true;
  }

  void readEvents() {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
      if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
          reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == activeWindow)
        changed = true;
      std::free(event);
    }
    if (!changed) return;
    watchers.removeIf([](const auto& watcher) { return !watcher.first; });
    const auto current = watchers;
    for (const auto& watcher : current)
      if (watcher.first) watcher.second();
  }
};

bool X11WindowSystem::watchActiveWindow(QObject* context, std::function<void()> changed) {
  if (!d->valid || !context || !changed) return false;
  if (!m_watch) {
    auto watch = std::make_unique<Watch>();
    if (!watch->open()) return false;
    m_watch = std::move(watch);
  }
  m_watch->watchers.append({QPointer<QObject>(context), std::move(changed)});
  return true;
}

X11WindowSystem::~X11WindowSystem() = default;
