// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/SyncStatusToasts.h"

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Store/HistoryStore.h"

#include <QCoreApplication>

namespace {

using Type = MirrorEvent::Type;
using ToastType = ToastMessage::ToastType;

ToastMessage runningToast(Type type) {
  switch (type) {
    case Type::setup:
      return ToastMessage::make(
          QCoreApplication::translate("SyncStatusToasts", "Setting up sync..."),
          QStringLiteral("gear.circle"), ToastType::loading, 3.0);
    case Type::import:
      return ToastMessage::make(
          QCoreApplication::translate("SyncStatusToasts", "Downloading from the cloud database..."),
          QStringLiteral("arrow.down.to.line.compact"), ToastType::loading, 3.0);
    case Type::export_:
      return ToastMessage::make(
          QCoreApplication::translate("SyncStatusToasts", "Uploading to the cloud database..."),
          QStringLiteral("arrow.up.to.line.compact"), ToastType::loading, 3.0);
  }
  return {};
}

ToastMessage finishedToast(Type type, bool succeeded) {
  const bool isImport = type == Type::import;
  if (succeeded)
    return ToastMessage::make(
        isImport
            ? QCoreApplication::translate("SyncStatusToasts", "Cloud database download completed")
            : QCoreApplication::translate("SyncStatusToasts", "Cloud database upload completed"),
        QStringLiteral("checkmark.icloud"), ToastType::success, 2.0);
  return ToastMessage::make(
      isImport ? QCoreApplication::translate("SyncStatusToasts", "Cloud database download failed")
               : QCoreApplication::translate("SyncStatusToasts", "Cloud database upload failed"),
      QStringLiteral("exclamationmark.icloud"), ToastType::error, 3.0);
}

}  // namespace

SyncStatusToasts& SyncStatusToasts::shared() {
  static SyncStatusToasts* instance = new SyncStatusToasts();
  return *instance;
}

SyncStatusToasts::SyncStatusToasts(QObject* parent) : QObject(parent) {}

void SyncStatusToasts::installOn(HistoryStore& stack) {
  stack.setCloudToastObserverHooks(
      [](HistoryStore&) { shared().setupCloudToastObserver(); },
      [](HistoryStore&) { shared().removeCloudToastObserver(); });
}

SyncStatusToasts::~SyncStatusToasts() { removeCloudToastObserver(); }

void SyncStatusToasts::setupCloudToastObserver() {
  if (syncToastObserver) return;
  syncToastObserver = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(MirrorEvent::kEventChangedNotification), this,
      [this](const Notification& notification) { showCloudEventToast(notification); });
}

void SyncStatusToasts::removeCloudToastObserver() {
  if (syncToastObserver) {
    NotificationCenter::defaultCenter().removeObserver(*syncToastObserver);
    syncToastObserver.reset();
  }
  lastCloudLoadingToastDate = QDateTime();
  lastCloudLoadingToastTypeKey.reset();
}

void SyncStatusToasts::showCloudEventToast(const Notification& notification) {
  const auto event = MirrorEvent::fromVariant(
      notification.userInfo.value(QString::fromLatin1(MirrorEvent::kEventUserInfoKey)));
  if (!event) return;
  const bool enabled = Settings::enableSyncNotifications.get();
  ToastPresenter* presenter = ToastPresenter::shared();
  if (event->type == Type::setup) {
    if (event->isFinished()) {
      // The end of a set-up clears whatever toast is showing, whether toasts are on or off.
      if (presenter) presenter->hide();
      return;
    }
    if (enabled && shouldShowCloudLoadingToast(event->type, Clock::shared().now()) && presenter)
      presenter->show(runningToast(event->type));
    return;
  }
  if (!event->isFinished()) {
    if (enabled && shouldShowCloudLoadingToast(event->type, Clock::shared().now()) && presenter)
      presenter->show(runningToast(event->type));
    return;
  }
  if (enabled && presenter) presenter->show(finishedToast(event->type, event->succeeded));
}

bool SyncStatusToasts::shouldShowCloudLoadingToast(MirrorEvent::Type type,
                                                      const QDateTime& now) {
  const QString key = MirrorEvent::typeName(type);
  if (lastCloudLoadingToastTypeKey && *lastCloudLoadingToastTypeKey == key &&
      lastCloudLoadingToastDate.isValid() &&
      double(lastCloudLoadingToastDate.msecsTo(now)) / 1000.0 < kLoadingToastInterval)
    return false;
  lastCloudLoadingToastTypeKey = key;
  lastCloudLoadingToastDate = now;
  return true;
}
