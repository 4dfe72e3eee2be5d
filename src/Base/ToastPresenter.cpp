// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/ToastPresenter.h"

#include <QCoreApplication>
#include <atomic>

namespace {
// Keeps the shared presenter in an atomic pointer, null until setShared() stores one, and turns a
// sync failure into an error toast handed to the virtual show().
std::atomic<ToastPresenter*> sharedPresenter{nullptr};
}

ToastPresenter* ToastPresenter::shared() { return sharedPresenter.load(); }

void ToastPresenter::setShared(ToastPresenter* presenter) { sharedPresenter.store(presenter); }

void ToastPresenter::showSyncError(const QString& message) {
  show(ToastMessage::make(
      QCoreApplication::translate("ToastPresenter", "Sync failed: %1").arg(message),
      QStringLiteral("exclamationmark.icloud"), ToastMessage::ToastType::error, 4.0));
}
