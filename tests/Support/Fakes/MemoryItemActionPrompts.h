// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "Actions/ItemActionPrompts.h"

// Prompts in memory for tests: records every request and answers with preset answers.
class MemoryItemActionPrompts : public ItemActionPrompts {
 public:
  struct Notification {
    QString title;
    QString body;
  };

  void closePopover() override { ++closePopoverCount; }
  int visibleHistoryWindowCount() override { return visibleHistoryWindows; }
  void hideVisibleHistoryWindow() override;
  int showAlert(const Alert& alert) override;
  void deliverNotification(const QString& title, const QString& body) override;
  void showSavePanel(const SavePanel& panel, SavePanelCompletion completion) override;
  bool openUrl(const QUrl& url) override;

  // Answers the oldest save panel still open.
  void answerSavePanel(const std::optional<QString>& path);

  int closePopoverCount = 0;
  int visibleHistoryWindows = 0;
  int hideHistoryWindowCount = 0;
  QList<Alert> alerts;
  int alertAnswer = 0;
  QList<Notification> notifications;
  QList<SavePanel> savePanels;
  // When set, every save panel is answered at once with this; otherwise panels stay open until
  // answerSavePanel().
  std::optional<std::optional<QString>> savePanelAnswer;
  QList<QUrl> openedUrls;
  bool openSucceeds = true;

 private:
  QList<SavePanelCompletion> m_openPanels;
};
