/*
 * Stands in for real prompts by recording each request in memory and answering from preset values.
 * A save panel is answered at once when an answer is preset; otherwise its completion waits until
 * answerSavePanel is called.
 */
#include "Managers/ItemActionMemoryPrompts.h"

void ItemActionMemoryPrompts::hideVisibleHistoryWindow() {
  ++hideHistoryWindowCount;
  visibleHistoryWindows = 0;
}

int ItemActionMemoryPrompts::showAlert(const Alert& alert) {
  alerts.append(alert);
  return alertAnswer;
}

void ItemActionMemoryPrompts::deliverNotification(const QString& title, const QString& body) {
  notifications.append({title, body});
}

void ItemActionMemoryPrompts::showSavePanel(const SavePanel& panel,
                                            SavePanelCompletion completion) {
  savePanels.append(panel);
  if (savePanelAnswer) {
    completion(*savePanelAnswer);
    return;
  }
  m_openPanels.append(std::move(completion));
}

void ItemActionMemoryPrompts::answerSavePanel(const std::optional<QString>& path) {
  if (m_openPanels.isEmpty()) return;
  // Oldest panel first. It leaves the queue before its completion runs, so the completion may
  // itself open another panel.
  SavePanelCompletion completion = m_openPanels.takeFirst();
  completion(path);
}

bool ItemActionMemoryPrompts::openUrl(const QUrl& url) {
  openedUrls.append(url);
  return openSucceeds;
}
