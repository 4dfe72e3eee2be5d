// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMetaObject>
#include <optional>

class ClipboardRootView;
class QScreen;

// While the history surface is on screen: a screen added, removed or changed, the primary
// screen changed or the machine waking has the surface measure its layout again a moment later.
class RootScreenWatch {
 public:
  explicit RootScreenWatch(ClipboardRootView& root);

  void start();
  void stop();
  bool isWatching() const { return m_wakeObserver.has_value(); }

 private:
  void watch(QScreen* screen);

  ClipboardRootView& m_root;
  QList<QMetaObject::Connection> m_connections;
  std::optional<quint64> m_wakeObserver;
};
