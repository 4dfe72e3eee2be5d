// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewCollapseState.h"

#include "Diagnostics/DebugLog.h"

// Carries one collapse from request to finish: triggerCollapse stores the completion before it
// signals, so a slot that finishes at once still finds it; completeCollapse runs it at most once,
// and reset readies the object for the next collapse.
void CopyPreviewCollapseState::triggerCollapse(std::function<void()> completion) {
  DebugLog::debug(DebugConfig::LogType::window, "🔍 [COLLAPSE] Triggering collapse animation");
  m_onCollapseComplete = std::move(completion);
  setShouldCollapse(true);
}

void CopyPreviewCollapseState::completeCollapse() {
  DebugLog::debug(DebugConfig::LogType::window,
                  "🔍 [COLLAPSE] Animation complete, calling completion handler");
  // The completion may reset this object; take it out first.
  std::function<void()> completion = std::move(m_onCollapseComplete);
  m_onCollapseComplete = nullptr;
  if (completion) completion();
}

void CopyPreviewCollapseState::reset() {
  setShouldCollapse(false);
  m_onCollapseComplete = nullptr;
}

void CopyPreviewCollapseState::setShouldCollapse(bool value) {
  // A second triggerCollapse before reset therefore swaps the completion without signalling again.
  if (m_shouldCollapse == value) return;
  m_shouldCollapse = value;
  emit shouldCollapseChanged(value);
}
