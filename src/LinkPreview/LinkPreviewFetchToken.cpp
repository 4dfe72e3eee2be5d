// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewFetchToken.h"

#include <QMutexLocker>

LinkPreviewFetchToken::LinkPreviewFetchToken(std::function<void()> cancelHandler)
    : m_cancelHandler(std::move(cancelHandler)) {}

void LinkPreviewFetchToken::cancel() {
  {
    QMutexLocker lock(&m_lock);
    if (m_hasCancelled) return;
    m_hasCancelled = true;
  }
  if (m_cancelHandler) m_cancelHandler();
}
