// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/SharedSeams.h"

#include <memory>
#include <vector>

#include "Actions/ItemActionPrompts.h"
#include "Actions/RevealGate.h"
#include "Actions/SnippetCreator.h"
#include "Base/Clock.h"
#include "Base/FileBookmark.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Capture/AppTrackingService.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Diagnostics/DebugLogger.h"
#include "Export/AutoExporter.h"
#include "History/ClipboardManager.h"
#include "History/HistorySync.h"
#include "Items/AppColorRegistry.h"
#include "Items/ClipboardItem.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Platform/AppDirectory.h"
#include "Platform/FileManager.h"
#include "Platform/KeystrokeSender.h"
#include "Platform/LinkMetadataFetcher.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Platform/MediaPlayback.h"
#include "Platform/MemoryPressureSource.h"
#include "Platform/Pasteboard.h"
#include "Platform/SecretStore.h"
#include "Platform/SoundPlayer.h"
#include "Platform/WindowSystem.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Support/TestEnvironment.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/SyncDeletionManager.h"
#include "Text/LinkDetector.h"
#include "Vault/AuthenticationManager.h"
#include "Vault/HistoryGate.h"

namespace SharedSeams {

void useCaseSettings() {
  // Kept until the program ends, never destroyed: work a test left running may still read them.
  // Held by a list that is never destroyed either, so that the leak checker sees them kept.
  static auto* const kept = new std::vector<std::unique_ptr<UserDefaults>>();
  kept->push_back(std::make_unique<UserDefaults>(std::make_unique<JsonDefaultsStorage>()));
  UserDefaults::setStandard(kept->back().get());
  // The history's gate remembers whether it was open when it last looked (and heard the setting
  // change only from the settings of the case that made it): it reads the new case's state now,
  // so that a lock in this case closes the windows even after a case that left the gate shut.
  HistoryGate::shared().refresh();
}

void restoreDefaults() {
  // First, while the case's seams are still installed: the exporter's queued jobs read them. It
  // then forgets the exports it remembers.
  AutoExporter::resetShared();
  Clock::setShared(nullptr);
  MemoryPressureSource::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  SecretStore::setShared(nullptr);
  Pasteboard::setGeneral(nullptr);
  SoundPlayer::setShared(nullptr);
  MediaPlaybackFactory::setShared(nullptr);
  AudioPlayerManager::setShared(nullptr);
  AudioMetadataService::setShared(nullptr);
  WindowSystem::setShared(nullptr);
  KeystrokeSender::setShared(nullptr);
  FileManager::setShared(nullptr);
  LinkMetadataFetcher::setShared(nullptr);
  LinkDetector::setShared(nullptr);
  AppTrackingService::setShared(nullptr);
  AppDirectory::setShared(nullptr);
  ToastPresenter::setShared(nullptr);
  SnippetCreator::setShared(nullptr);
  ItemActionPrompts::setShared(nullptr);
  RevealGate::setShared(nullptr);
  AuthenticationManager::setShared(nullptr);
  HistoryStore::setShared(nullptr);
  AppColorRegistry::setIconSource(std::nullopt);
  // The content key belongs to the secret store and key file of the test that loaded it.
  ConcealedContentCipher::shared().reset();
  SyncDeletionManager::setSharedDatabase(nullptr);
  SyncDebugHelper& debugHelper = SyncDebugHelper::shared();
  debugHelper.setDatabaseProvider({});
  debugHelper.setDeletionJournalProvider({});
  debugHelper.setHistoryStateProvider({});
  HistorySync::setForceImportCycle({});
  ClipboardItem::setLocalHostNameOverride(std::nullopt);
  DebugLogger::setSink({});
  using Level = DebugLogger::LogLevel;
  DebugLogger::setEnabledLevels({Level::debug, Level::info, Level::warning, Level::error,
                                 Level::trace});
  DebugLogger::setTracingEnabled(false);

  // The holders that outlive a case forget what it left in them: the access counts of file
  // bookmarks, the debug log (off and empty, reading its setting again when next used).
  FileBookmark::resetAccessCounts();
  DebugLogCapture::resetShared();
  ClickDebugLogger::shared().setEnabled(false);
  ClickDebugLogger::shared().clear();
  // Debug logging turned off by a case (or by the reset above) leaves the lines on for the next.
  TestEnvironment::showProgramLogLines();
}

}  // namespace SharedSeams
