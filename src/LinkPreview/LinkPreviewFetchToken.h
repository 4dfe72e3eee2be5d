// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMutex>
#include <functional>

// The handle of one requested link preview. cancel() may be called from any thread; only the
// first call has an effect.
class LinkPreviewFetchToken {
 public:
  explicit LinkPreviewFetchToken(std::function<void()> cancelHandler);

  void cancel();

 private:
  mutable QMutex m_lock;
  bool m_hasCancelled = false;
  const std::function<void()> m_cancelHandler;
};
