// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "Store/MirrorEvent.h"
#include "Sync/CloudDatabase/CloudDatabase.h"

class CloudStoreMirror;

// The import of CloudStoreMirror (see there for its rules): fetches the cloud's changes after
// the stored change token, writes each batch into the store on the mirror queue, and reads the
// whole cloud again when the token expired. It runs as a step of the mirror's cycle, on the main
// thread, and ends it (finishStep).
class CloudMirrorImport {
 public:
  explicit CloudMirrorImport(CloudStoreMirror& mirror);
  ~CloudMirrorImport();
  CloudMirrorImport(const CloudMirrorImport&) = delete;
  CloudMirrorImport& operator=(const CloudMirrorImport&) = delete;

  // Reads the change token and a reading of the whole cloud that did not finish from the store
  // (mirror queue, when the mirror starts).
  void readPositions();
  void startImport();
  // A reading of the whole cloud is under way: nothing is uploaded before it is over.
  bool isResyncing() const { return resync_.has_value(); }
  QDateTime importStartedAt() const { return importStartedAt_; }

 private:
  struct ImportOutcome;
  class ImportBatch;
  // A reading of the whole cloud after an expired change token: what the token named, the
  // export position at that moment, and the records the reading has listed so far.
  struct Resync {
    QString containerUuid;
    qint64 exportPosition = 0;
    QSet<QString> listed;
  };

  void fetchNextChanges(std::shared_ptr<MirrorEvent> event);
  void finishImport(std::shared_ptr<MirrorEvent> event, bool ok,
                    const std::optional<QString>& error);
  // Mirror queue; `journal` is deletionJournal(), read on the main thread.
  ImportOutcome applyChanges(const CloudChanges& changes, const QSet<QString>& journal);
  // The record names of the deletion tracker's journal (main thread: the tracker is its).
  QSet<QString> deletionJournal() const;
  // After a whole reading of the same container: the rows that were in the cloud (uploaded from
  // here, or brought in by an import), are no longer listed there, and did not change here
  // since the last export — deleted elsewhere while the deletions were pruned (mirror queue).
  std::optional<QStringList> rowsDeletedElsewhere(const Resync& resync);
  void startResync(CloudChangeToken expired);
  void deleteRecordsAgain(const QStringList& names);

  CloudStoreMirror& mirror_;
  CloudChangeToken changeToken_;
  std::optional<Resync> resync_;
  QDateTime importStartedAt_;
};
