// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "Store/MirrorEvent.h"
#include "Sync/CloudDatabase/CloudDatabase.h"

class CloudStoreMirror;

// The export of CloudStoreMirror (see there for its rules): plans on the mirror queue what the
// history names after the exported position, uploads it in batches (the cloud's newer records
// left alone), and keeps the position and this store's uploads once it went through. It runs
// as a step of the mirror's cycle, on the main thread, and ends it (finishStep).
class CloudMirrorExport {
 public:
  explicit CloudMirrorExport(CloudStoreMirror& mirror);
  ~CloudMirrorExport();
  CloudMirrorExport(const CloudMirrorExport&) = delete;
  CloudMirrorExport& operator=(const CloudMirrorExport&) = delete;

  void startExport();

 private:
  struct ExportPlan;
  class Planner;

  // Mirror queue.
  std::shared_ptr<ExportPlan> planExport();
  void exportPlanned(std::shared_ptr<ExportPlan> plan);
  void exportChunk(std::shared_ptr<ExportPlan> plan, int offset,
                   std::shared_ptr<MirrorEvent> event);
  void finishExport(std::shared_ptr<ExportPlan> plan, std::shared_ptr<MirrorEvent> event,
                    const std::optional<QString>& error, bool conflicts);
  // The rest of finishExport, once the export position is kept.
  void exportFinished(std::shared_ptr<ExportPlan> plan, std::shared_ptr<MirrorEvent> event,
                      const std::optional<QString>& error, bool conflicts);
  // The bookkeeping of an export that went through (main thread, on the mirror queue).
  void commitExport(const ExportPlan& plan);
  // Remembers records the cloud took from this store and forgets those it deleted (mirror
  // queue).
  void noteUploads(const QList<CloudRecord>& saved, const QStringList& deleted);

  CloudStoreMirror& mirror_;
  int conflictRuns_ = 0;
};
