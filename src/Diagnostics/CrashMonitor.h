// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "Diagnostics/CrashReport.h"
#include "Diagnostics/CrashReportPrompts.h"

class DispatchQueue;

// Tells at each launch whether the previous run ended without its clean-exit mark, and sends a
// crash report for such a run when the user asks for it.
//
// The session state lives in "CrashState.json" in the product folder: every launch replaces it
// with an open record (exitedCleanly false) after judging the previous one, and a clean exit
// closes it. All state work runs on the monitor's serial queue.
class CrashMonitor {
 public:
  using CrashReport = ::CrashReport;

  static constexpr const char* kStateFileName = "CrashState.json";
  static constexpr const char* kQueueLabel = "com.brellow.zelkora.CrashMonitor";
  static constexpr const char* kMailSubject = "Zelkora Crash Report";
  static constexpr const char* kNoCrashLogMessage =
      QT_TRANSLATE_NOOP("CrashMonitor", "No Crash Log Available");
  static constexpr const char* kNoCrashLogInformativeText = QT_TRANSLATE_NOOP(
      "CrashMonitor",
      "We couldn't find a crash log from your last session. The crash may have been a normal "
      "quit, or the system hasn't generated a report yet. If you continue experiencing issues, "
      "please "
      "try again later.");
  // How many of our own journal warnings and errors a report carries at most.
  static constexpr int kJournalTailLines = 100;
  // The most characters of report text that go into one program argument (the draft's body or
  // a mail link). Linux refuses any single argument over 128 KiB, and a mail link carries each
  // character as up to nine bytes; longer text is cut there (the whole text is attached and on
  // the clipboard).
  static constexpr qsizetype kMaxBodyArgumentLength = 10000;

  // The system report of a crashed run: the core dump's description and a copy to attach.
  struct SystemCrashReport {
    QString content;         // empty when no report was found
    QString attachmentPath;  // empty when there is no copy to attach
  };

  struct CommandResult {
    bool started = false;
    int exitCode = -1;
    QByteArray standardOutput;
  };

  // What the report flow needs of the system. Every program runs directly with an argument
  // list; nothing goes through a shell.
  struct Services {
    // Runs a program and waits for it (called on the monitor's queue).
    std::function<CommandResult(const QString& program, const QStringList& arguments)> runCommand;
    // Our logger's journal warnings and errors between two moments, the newest `maxLines`.
    std::function<QStringList(const QDateTime& since, const QDateTime& until, int maxLines)>
        journalLines;
    // Writes an attachment's text to a new private file whose name ends in `name`
    // ("coredump.txt"); its path, or empty on failure.
    std::function<QString(const QString& name, const QString& text)> writeAttachment;
    // Puts text on the clipboard (main thread).
    std::function<void(const QString& text)> writePasteboard;
    // Starts a program without waiting; false when it could not be started (main thread).
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // Opens a URL with the desktop's handler; false when it could not (main thread).
    std::function<bool(const QUrl& url)> openUrl;
    // The alerts; when absent they are only written to standard output. Not owned.
    CrashReportPrompts* prompts = nullptr;
    // The executable whose core dumps are looked up.
    QString executablePath;
    // Where reports are mailed; empty (no address set for the build): the report goes to the
    // clipboard only and no draft opens.
    QString supportAddress;

    // The real system.
    static Services system();
  };

  static CrashMonitor& shared();

  // A monitor over `productFolder` (created when missing), judging versions against
  // `runningVersion`. A state file in `legacyFolder` is copied over when the product folder has
  // none; no legacy folder, or the same folder, means nothing to migrate.
  explicit CrashMonitor(const QString& productFolder,
                        const QString& runningVersion = appVersionString(),
                        const QString& legacyFolder = QString(),
                        Services services = Services::system());
  ~CrashMonitor();
  CrashMonitor(const CrashMonitor&) = delete;
  CrashMonitor& operator=(const CrashMonitor&) = delete;

  DispatchQueue& queue();
  void setServices(Services services);

  // Judges the previous run and records this one as running; once per launch. The judgement
  // runs on the monitor's queue and is waited for; the record is written there after it returns.
  // A report comes back only for an unclean previous run of the same version string.
  std::optional<CrashReport> beginSession();

  // Records that this run ended cleanly. Waits until the record is on disk, so a clean quit is
  // never mistaken for a crash at the next launch. Does nothing before beginSession().
  void markCleanExit();

  // Sends a crash report for `report` (main thread): looks up the system's report of the
  // crash, puts the text on the clipboard and opens a mail draft; shows "No Crash Log
  // Available" when there is no system report.
  void share(const CrashReport& report);
  // Linux needs no folder grant to read core dumps.

  // The steps of share(), public for callers that drive them directly.
  // Queue: the newest core dump of our executable since `crashDate`.
  SystemCrashReport findSystemCrashReport(const QDateTime& crashDate);
  // Queue: writes the private attachment copy of `content`; empty on failure.
  QString prepareAttachment(const QString& content);
  // Queue: the whole flow after access was settled.
  void sendReport(const CrashReport& report);
  // The mail text. `journalTail` is what our logger reported as warnings and errors during the
  // crashed run.
  QString reportBody(const CrashReport& report, const QString& systemReport,
                     bool includeSystemReport, const QStringList& journalTail = {}) const;
  // Main: clipboard, then the mail draft when there is a support address.
  void presentReport(const QString& text, const SystemCrashReport& systemReport);
  // Main: a draft through xdg-email, else a mailto link without attachments. With xdg-email the
  // body goes into a private file attached first, and the draft's body only points to it.
  void composeEmail(const QString& recipient, const QString& subject, const QString& body,
                    const QStringList& attachmentPaths);
  // Main, modal.
  void showNoCrashLogAlert();

  // "<version> (<build>)", "Unknown" for a missing part.
  static QString appVersionString();
  static QString supportEmailAddress();

 private:
  struct CrashState {
    QUuid sessionId;
    QDateTime lastLaunchDate;
    bool exitedCleanly = false;
    QString appVersion;
  };

  void migrateLegacyState(const QString& legacyFolder);
  std::optional<CrashState> readState() const;
  bool writeState(const CrashState& state) const;
  static QByteArray encode(const CrashState& state);
  static std::optional<CrashState> decode(const QByteArray& json);

  QString stateFilePath_;
  QString runningVersion_;
  // Main-thread hops are dropped once the monitor is gone; destroyed after the queue drained.
  std::unique_ptr<QObject> context_;
  std::unique_ptr<DispatchQueue> queue_;
  Services services_;
  std::optional<CrashState> currentState_;
  bool sessionBegun_ = false;
};
