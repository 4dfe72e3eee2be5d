// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/DisplayHangupWatcher.h"

#include <glib-unix.h>
#include <glib.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>

DisplayHangupWatcher::DisplayHangupWatcher(std::function<void()> hungUp)
    : m_hungUp(std::move(hungUp)) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // The main thread's glib dispatcher runs the default main context.
  if (!connection || xcb_connection_has_error(connection) || !dispatcher ||
      !dispatcher->inherits("QEventDispatcherGlib"))
    return;
  // Only a hang-up or an error wakes the source: readable data is Qt's reader thread's.
  GSource* source = g_unix_fd_source_new(xcb_get_file_descriptor(connection),
                                         GIOCondition(G_IO_HUP | G_IO_ERR));
  // Above Qt's X event source (default priority): in the loop turn that finds the socket hung
  // up, only sources of the highest ready priority are dispatched.
  g_source_set_priority(source, G_PRIORITY_HIGH);
  g_source_set_callback(source, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&dispatch)),
                        this, nullptr);
  g_source_attach(source, g_main_context_default());
  m_source = source;
}

DisplayHangupWatcher::~DisplayHangupWatcher() {
  if (!m_source) return;
  g_source_destroy(m_source);
  g_source_unref(m_source);
}

int DisplayHangupWatcher::dispatch(int, unsigned, void* self) {
  auto* watcher = static_cast<DisplayHangupWatcher*>(self);
  // Once: the hang-up stays.
  const std::function<void()> hungUp = std::move(watcher->m_hungUp);
  watcher->m_hungUp = nullptr;
  if (hungUp) hungUp();
  return G_SOURCE_REMOVE;
}
