// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Builds the plain-text bug report a user sends to support: the version, the system and desktop,
// the settings, the debug switches, the sync diagnostics and the program's own journal lines of
// the last five minutes. It never reads the history: item text, concealed or not, has no place
// in it, and a log line that quotes an item's text is withheld. Passwords of connection strings
// and key or token values are masked wherever they appear. Main thread.
class BugReportBuilder {
 public:
  // The program's journal lines written since `since`, oldest first, already formatted as
  // "[time] [category] message". The default reads the systemd journal of this process.
  using JournalReader = std::function<QStringList(const QDateTime& since, int limit)>;
  // Hands the sync diagnostic report to `done`, once, on the main thread.
  using SyncDiagnostics = std::function<void(std::function<void(const QString&)> done)>;

  struct Sources {
    QString version;
    QString build;
    std::optional<QString> buildDate;
    QString osReleasePath = QStringLiteral("/etc/os-release");
    QString dmiFolder = QStringLiteral("/sys/class/dmi/id");
    std::function<QString()> windowManagerName;
    std::function<QString()> trayHost;
    SyncDiagnostics syncDiagnostics;
    JournalReader journal;
    // The texts of the history's items (read only to withhold log lines quoting them).
    std::function<QStringList()> itemTexts;
    // The name the Settings window gives a stored key; empty for a key it shows nowhere.
    std::function<QString(const QString& key)> settingName;
    // A stored hotkey as the Settings window writes it ("Alt+Z"); without it a hotkey's key code
    // and modifiers are listed as the numbers they are stored as.
    std::function<QString(qint64 modifiers, qint64 keyCode)> hotkeyText;
  };

  static constexpr int kLogSeconds = 300;
  static constexpr int kLogLimit = 500;
  static constexpr const char* kNoLogsLine =
      "No recent logs available: the program wrote no lines to the system journal in the last "
      "five minutes. Settings > Help > Open Sync Debug Log records more while it is open.";

  // Collects the report and hands it to `done` (at once when no sync report is awaited).
  static void build(const Sources& sources, std::function<void(const QString& report)> done);

  // "Zelkora_BugReport_yyyy-MM-dd_HH-mm-ss.txt" for the given local time.
  static QString fileName(const QDateTime& when);
  // "<Documents>/Zelkora Bug Reports"; empty when there is no documents folder.
  static QString reportsFolder();
  // Writes the report into `folder` (created when missing), replacing a file of the same name.
  // The path on success; nullopt with `error` set otherwise.
  static std::optional<QString> save(const QString& report, const QString& folder,
                                     const QDateTime& when, QString* error);

  // Sections, public for their own tests.
  static QString systemLines(const Sources& sources);
  // The stored settings, one a line, each under the name the Settings window gives it (its key in
  // brackets); keys the Settings window shows nowhere are left out. A hotkey is one line, its
  // combination in `hotkeyText`'s words, under the name of its key code.
  static QString userSettingsLines(
      const std::function<QString(const QString& key)>& settingName,
      const std::function<QString(qint64 modifiers, qint64 keyCode)>& hotkeyText = {});
  static QString debugSettingsLines();
  static QString logLines(const Sources& sources);
  // Masks "password=…", "user:password@" and key/token/secret values.
  static QString maskSecrets(const QString& text);

  // The default journal reader: entries of this process with the program's subsystem.
  static QStringList readOwnJournal(const QDateTime& since, int limit);
  // The entries of process `processId` with the program's subsystem written since `since`, the
  // newest `limit` of them, oldest first, in the journal files of `directory` (the system's
  // journal when empty).
  static QStringList readJournal(const QString& directory, qint64 processId, const QDateTime& since,
                                 int limit);
};
