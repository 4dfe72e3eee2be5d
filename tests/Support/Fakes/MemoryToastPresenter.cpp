// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryToastPresenter.h"

// Keeps toasts in memory: showing one replaces the current toast and extends the record, while
// hiding clears only the current one.
void MemoryToastPresenter::show(const ToastMessage& toast) {
  current_ = toast;
  shown_.append(toast);
}

void MemoryToastPresenter::hide() {
  current_.reset();
  ++hideCount_;
}

void MemoryToastPresenter::reset() {
  current_.reset();
  shown_.clear();
  hideCount_ = 0;
}
