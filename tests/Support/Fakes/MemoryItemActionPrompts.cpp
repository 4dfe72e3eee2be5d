// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryItemActionPrompts.h"

void MemoryItemActionPrompts::hideVisibleHistoryWindow() {
  ++hideHistoryWindowCount;
  visibleHistoryWindows = 0;
}

int MemoryItemActionPrompts::showAlert(const Alert& alert) {
  alerts.append(alert);
  return alertAnswer;
}

void MemoryItemActionPrompts::deliverNotification(const QString& title, const QString& body) {
  notifications.append({title, body});
}

void MemoryItemActionPrompts::showSavePanel(const SavePanel& panel,
                                            SavePanelCompletion completion) {
  savePanels.append(panel);
  if (savePanelAnswer) {
    completion(*savePanelAnswer);
    return;
  }
  m_openPanels.append(std::move(completion));
}

void MemoryItemActionPrompts::answerSavePanel(const std::optional<QString>& path) {
  if (m_openPanels.isEmpty()) return;
  SavePanelCompletion completion = m_openPanels.takeFirst();
  completion(path);
}

bool MemoryItemActionPrompts::openUrl(const QUrl& url) {
  openedUrls.append(url);
  return openSucceeds;
}
