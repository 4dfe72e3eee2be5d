// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

#include "Diagnostics/BugReportBuilder.h"
#include "Ui/DebugTools/BugReportViewerWindow.h"
#include "Ui/DebugTools/SupportMail.h"
#include "Ui/Settings/SettingsPage.h"

class HistoryFeed;
class QLabel;
class SyncDiagnosticsSheet;
class QPushButton;
class QWidget;

// The Help page: community links, support and crash-report prompts, bug reports, sync and
// general troubleshooting, guides, the version, the legal links and the click debugger. The
// bug-report state belongs to one appearance of the page. Main thread.
class HelpCenterPage : public SettingsPage {
  Q_OBJECT
 public:
  struct Services {
    std::function<void()> showWhatsNew;
    std::function<void()> showWelcome;
    // The report's sources; the version, build and date are filled in by the page.
    BugReportBuilder::Sources report;
    // Where reports are saved; empty means there is no documents folder.
    std::function<QString()> reportsFolder = &BugReportBuilder::reportsFolder;
    SupportMail mail = SupportMail::system();
    std::function<void(const QUrl&)> openUrl;
    std::function<void(const QString& path)> revealFile;
    BugReportViewerWindow::Services viewer;
    // The sync diagnostics sheet's services.
    SyncPageServices sync;
    // Puts the history window back where its dock position places it by default, once the
    // saved frames are forgotten; empty when the program has no history window.
    std::function<void()> resetHistoryWindow;
  };

  explicit HelpCenterPage(Services services, QWidget* parent = nullptr);
  // The page's services from what the Settings window was given; the report's item texts are
  // those of `history` (the window's history; may be null).
  static Services servicesFrom(const SettingsPageServices& settings, HistoryFeed* history);
  ~HelpCenterPage() override;

  // The text of the build date row and report: the executable's modification date.
  static std::optional<QString> buildDate();
  static QString version();
  // Whether the page has the row of `anchorId`: the link rows only with an address set.
  static bool showsRow(const QString& anchorId);
  static QString build();

  // Bug-report row.
  void generateBugReport();
  void deleteBugReport();
  bool emailBugReport();
  void revealBugReport();

  bool isGeneratingBugReport() const { return m_generating; }
  bool bugReportGenerated() const { return m_generated; }
  const std::optional<QString>& bugReportError() const { return m_error; }
  const QString& generatedReportContent() const { return m_content; }
  const std::optional<QString>& savedReportPath() const { return m_savedPath; }
  BugReportViewerWindow* viewer() const { return m_viewer; }
  void showViewer();

  // Troubleshooting repairs.
  void clearThumbnailCache();
  void resetWindowSizeAndPosition();
  // Opens the sync diagnostics sheet, or brings the open one forward.
  void showSyncDiagnostics();

 private:
  void finishBugReport(const QString& report);
  void updateBugReportRow();
  QWidget* buildCommunityGroup();
  QWidget* buildHelpGroup();
  QWidget* buildSyncGroup();
  QWidget* buildTroubleshootingGroup();
  QWidget* buildPhoneGroup();
  QWidget* buildGuideGroup();
  QWidget* buildVersionGroup();
  QWidget* buildLegalGroup();
  QWidget* buildClickDebugGroup();
  QPushButton* linkButton(const QString& icon, const QString& text, const QString& address);
  // `content` as a row of its group that settings search can point at.
  QWidget* anchored(const QString& anchorId, QWidget* content);
  void open(const QString& address);

  Services m_services;
  bool m_generating = false;
  bool m_generated = false;
  std::optional<QString> m_error;
  QString m_content;
  std::optional<QString> m_savedPath;
  // Which build's answer is awaited; an answer for an older page state is dropped.
  quint64 m_buildSerial = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  QPointer<BugReportViewerWindow> m_viewer;
  QPointer<SyncDiagnosticsSheet> m_sheet;

  QPushButton* m_generate = nullptr;
  QWidget* m_reportButtons = nullptr;
  QPushButton* m_openFolder = nullptr;
  QPushButton* m_delete = nullptr;
  QLabel* m_errorLine = nullptr;
  QPushButton* m_clearCache = nullptr;
  QPushButton* m_resetWindow = nullptr;
};
