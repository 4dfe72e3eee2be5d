// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/SyncImportForcer.h"

#include <QPointer>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/SyncLogging.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudStoreMirror.h"

namespace {
void console(const QString& message) {
  syncConsoleLog(message, DebugConfig::LogType::sync);
}
}  // namespace

SyncImportForcer& SyncImportForcer::shared() {
  static SyncImportForcer* forcer = new SyncImportForcer(HistoryStore::shared());
  return *forcer;
}

SyncImportForcer::SyncImportForcer(HistoryStore& stack, QObject* parent)
    : QObject(parent), stack_(stack) {}

void SyncImportForcer::forceImportCycle() {
  const bool syncEnabled = UserDefaults::standard().isCloudSyncEnabled();
  console(QStringLiteral("CloudImportForcer forceImportCycle invoked importEnabled=") +
          (ENABLE_CLOUD_IMPORT ? QStringLiteral("true") : QStringLiteral("false")) +
          QStringLiteral(" syncEnabled=") +
          (syncEnabled ? QStringLiteral("true") : QStringLiteral("false")));
  const QDateTime now = Clock::shared().now();
  if (lastForceTime_.isValid() && lastForceTime_.msecsTo(now) <= qint64(minimumInterval * 1000)) {
    consoleLine(QStringLiteral("[CloudImportForcer] Skipping - too soon since last force"));
    console(
        QStringLiteral("CloudImportForcer skipped because minimum interval has not elapsed"));
    return;
  }
  if (!syncEnabled) {
    console(QStringLiteral("CloudImportForcer skipped because sync is disabled"));
    return;
  }
  lastForceTime_ = now;
  consoleLine(QStringLiteral("[CloudImportForcer] 🔄 Forcing cloud database import cycle..."));
  console(QStringLiteral("CloudImportForcer creating temporary change to trigger import"));

  QPointer<SyncImportForcer> self(this);
  stack_.runBackgroundTask([self](StoreConnection& context) {
    StoredClipboardItem temporary;
    temporary.id = QUuid::createUuid();
    temporary.content = QString::fromLatin1(CloudMirrorRecordCoding::kPlaceholderContent);
    temporary.date = Clock::shared().now().toUTC();
    temporary.isPinned = false;
    temporary.sourceApp = QString::fromLatin1(CloudMirrorRecordCoding::kPlaceholderSourceApp);
    context.insert(temporary);
    context.remove(temporary);
    QString error;
    const bool saved = context.save(&error);
    if (!saved) context.rollback();
    Dispatch::mainAsync([self, saved, error] {
      if (!saved) {
        consoleLine(QStringLiteral("[CloudImportForcer] ❌ Failed to force import: ") + error);
        console(QStringLiteral("CloudImportForcer failed to save temporary change error=") +
                error);
      } else {
        consoleLine(QStringLiteral(
            "[CloudImportForcer] ✅ Created and deleted temp item to force import"));
        console(QStringLiteral("CloudImportForcer saved temporary change successfully"));
        if (CloudStoreMirror* mirror = CloudStoreMirror::current()) {
          // A setup that failed (a server that was down) is asked again first.
          mirror->retryAccountStatus(QStringLiteral("forced"));
          mirror->requestImport(QStringLiteral("forced"));
        }
        Clock::shared().callAfter(kFollowUpDelayMs, self, [] {
          consoleLine(
              QStringLiteral("[CloudImportForcer] 📥 Import should be processing now..."));
          console(QStringLiteral("CloudImportForcer expects import processing to be underway"));
        });
      }
      if (self) emit self->temporaryChangeFinished(saved);
    });
  });
}
