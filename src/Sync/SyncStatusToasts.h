// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

#include "Base/NotificationCenter.h"
#include "Store/MirrorEvent.h"

class HistoryStore;

// Toasts for the mirror's set-up, import and export events while Settings::enableSyncNotifications is on.
// The store switches the observer on and off together with its other cloud observers. Running
// events of one kind make at most one loading toast per 2 seconds; finishing toasts are never
// held back. Main thread only.
class SyncStatusToasts : public QObject {
  Q_OBJECT
 public:
  static constexpr double kLoadingToastInterval = 2.0;

  // Created on first use, alive for the whole process.
  static SyncStatusToasts& shared();

  explicit SyncStatusToasts(QObject* parent = nullptr);
  // Registers and removes the shared observer together with `stack`'s cloud observers.
  static void installOn(HistoryStore& stack);
  ~SyncStatusToasts() override;

  // Observes the mirror's event notification; does nothing when already observing.
  void setupCloudToastObserver();
  // Stops observing (when observing) and resets the rate limit, in every case.
  void removeCloudToastObserver();

  // The observer's body.
  void showCloudEventToast(const Notification& notification);
  // True when a loading toast of `type` may show at `now`; then records it.
  bool shouldShowCloudLoadingToast(MirrorEvent::Type type, const QDateTime& now);

  std::optional<NotificationObserverToken> syncToastObserver;
  QDateTime lastCloudLoadingToastDate;  // invalid: the distant past
  std::optional<QString> lastCloudLoadingToastTypeKey;
};
