// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "Base/Settings.h"
#include "Items/ClipboardItem.h"

class DispatchQueue;

// Saves a copy of every newly captured image and file item into a folder the user chose. The
// capture path hands each new history item to exportIfEnabled once it is saved; the work runs on
// the exporter's own serial queue and every outcome is a "[AutoExporter] " line of the debug log
// (category clipboard); a failure (the folder gone or unusable, a file that could not be
// written) is also told to the user through the installed failure reporter. While the history
// is locked nothing is written: the new items wait in memory and are exported after the next
// unlock.
//
// Files only ever appear inside the export folder: generated and copied names never carry a
// folder part, each file is written as a file without a name in the folder and then given its
// name without replacing anything that is already there (a process killed meanwhile leaves
// nothing; where the folder's file system needs a hidden temporary file, the next export into
// the folder removes the ones left).
class AutoExporter {
 public:
  enum class ExportableContentType { clipboardImage, file };

  static inline const QString kQueueLabel = QStringLiteral("com.zelkora.autoexport");
  static inline const QString kDefaultPrefix = QStringLiteral("Zelkora");
  static constexpr int maxHashCacheSize = 100;

  // What the folder panel shows; the user interface presents it.
  struct FolderPanel {
    QString title;
    QString message;
    QString startDirectory;  // empty: the panel's own default
  };
  // Shows the panel without blocking and calls `done` on the main thread with the chosen folder,
  // or nothing when the user cancelled.
  using FolderPanelPresenter =
      std::function<void(const FolderPanel&, std::function<void(std::optional<QString>)> done)>;

  // Created on first use, alive for the whole process.
  static AutoExporter& shared();
  // Lets the shared exporter (when created) finish its queued jobs and forget its recent exports
  // and told failures, and removes the installed folder panel presenter and failure reporter. The test harness calls it between cases.
  static void resetShared();

  AutoExporter();
  // Jobs still queued do nothing once their exporter is gone.
  ~AutoExporter();
  AutoExporter(const AutoExporter&) = delete;
  AutoExporter& operator=(const AutoExporter&) = delete;

  // Decides on the calling thread whether and what to export and queues the jobs.
  void exportIfEnabled(const ClipboardItemPtr& item);
  std::optional<ExportableContentType> detectContentType(const ClipboardItem& item) const;
  // "clipboardImage" or "file".
  static QString caseName(ExportableContentType type);

  // Main thread. Shows the folder panel and reports whether a folder was stored.
  void selectExportFolder(std::function<void(bool)> completion);
  // The panel's result: stores the folder's bookmark and path (true), or nothing (false) when
  // there is no folder or it cannot be bookmarked.
  bool setExportFolder(const std::optional<QString>& folderPath);
  // Installed by the user interface; without one the panel reports a cancel.
  static void setFolderPanelPresenter(FolderPanelPresenter presenter);
  // Tells the user that an export failed ("A copied image could not be saved into /media/x:
  // No space left on device"). Installed and called on the main thread; the same failure is
  // told again only after ten minutes.
  using FailureReporter = std::function<void(const QString& message)>;
  static void setFailureReporter(FailureReporter reporter);

  // prefix + "_" + timestamp + "." + extension (lower case, "jpeg" as "jpg", "heif" as "heic").
  // A "/" of the prefix becomes "_".
  static QString generateFilename(const QString& extension);
  // The stored prefix as file names use it ("Zelkora" when never written).
  static QString filenamePrefix();

  // Blocks until every job queued so far has run (tests and shutdown).
  void waitUntilIdle();

 private:
  struct Core;
  std::shared_ptr<Core> m_core;
  std::unique_ptr<DispatchQueue> m_queue;
  // The held exports' owner at the history gate: they go with it.
  std::unique_ptr<QObject> m_gateContext;
};
