// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootScreenWatch.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Ui/Root/ClipboardRootView.h"

namespace {

// The layout is measured again a moment after the screen's parameters change.
auto parametersChangedLater(ClipboardRootView* root) {
  QPointer<ClipboardRootView> self(root);
  return [self] {
    Clock::shared().callAfter(ClipboardRootView::kScreenParametersDelayMs, self, [self] {
      if (self) self->handleScreenParametersChange();
    });
  };
}

}  // namespace

RootScreenWatch::RootScreenWatch(ClipboardRootView& root) : m_root(root) {}

void RootScreenWatch::watch(QScreen* screen) {
  const auto later = parametersChangedLater(&m_root);
  m_connections.append(QObject::connect(screen, &QScreen::geometryChanged, &m_root, later));
  m_connections.append(QObject::connect(screen, &QScreen::availableGeometryChanged, &m_root, later));
}

void RootScreenWatch::start() {
  stop();
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!gui) return;
  const auto parametersChanged = parametersChangedLater(&m_root);
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  m_connections.append(QObject::connect(gui, &QGuiApplication::screenAdded, &m_root,
                                        [this, parametersChanged](QScreen* screen) {
                                          watch(screen);
                                          parametersChanged();
                                        }));
  m_connections.append(
      QObject::connect(gui, &QGuiApplication::screenRemoved, &m_root, parametersChanged));
  m_connections.append(
      QObject::connect(gui, &QGuiApplication::primaryScreenChanged, &m_root, parametersChanged));
  // The session reports the machine waking (the screens come back on).
  QPointer<ClipboardRootView> self(&m_root);
  m_wakeObserver = NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("screensDidWake"), &m_root, [self](const Notification&) {
        Clock::shared().callAfter(ClipboardRootView::kScreenWakeDelayMs, self, [self] {
          if (self) self->handleScreenWake();
        });
      });
}

void RootScreenWatch::stop() {
  for (const QMetaObject::Connection& connection : std::as_const(m_connections))
    QObject::disconnect(connection);
  m_connections.clear();
  if (m_wakeObserver) NotificationCenter::defaultCenter().removeObserver(*m_wakeObserver);
  m_wakeObserver.reset();
}
