// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <optional>

#include "Base/ToastPresenter.h"

// A presenter without a view: it keeps the current toast and a record of every call, for tests
// and headless runs.
class MemoryToastPresenter : public ToastPresenter {
 public:
  void show(const ToastMessage& toast) override;
  void hide() override;

  const std::optional<ToastMessage>& currentToast() const { return current_; }
  // Every toast shown, oldest first.
  const QList<ToastMessage>& shownToasts() const { return shown_; }
  int hideCount() const { return hideCount_; }
  void reset();

 private:
  std::optional<ToastMessage> current_;
  QList<ToastMessage> shown_;
  int hideCount_ = 0;
};
