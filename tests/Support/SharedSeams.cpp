#include "Support/SharedSeams.h"

#include "Managers/CloudKitDebugHelper.h"
#include "Managers/CloudKitDeletionManager.h"
#include "Managers/ConcealedContentCipher.h"
#include "Managers/CoreDataStack.h"
#include "Managers/ItemActionPrompts.h"
#include "Managers/RevealGate.h"
#include "Managers/SnippetCreator.h"
#include "Managers/ToastPresenter.h"
#include "Platform/Clock.h"
#include "Platform/KeystrokeSender.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Platform/LinkMetadataFetcher.h"
#include "Platform/Memory/MemoryDefaultsStorage.h"
#include "Platform/MemoryPressureSource.h"
#include "Platform/Pasteboard.h"
#include "Platform/SecretStore.h"
#include "Platform/SoundPlayer.h"
#include "Platform/UserDefaults.h"
#include "Platform/WindowSystem.h"
#include "Services/AppTrackingService.h"
#include "Utilities/AppColorRegistry.h"
#include "Utilities/ClickDebugLogger.h"
#include "Utilities/DebugLogCapture.h"
#include "Utilities/LinkDetector.h"

namespace SharedSeams {

void useCaseSettings() {
  // Kept until the program ends: work a test left running may still read them.
  UserDefaults::setStandard(new UserDefaults(std::make_unique<JsonDefaultsStorage>()));
}

void restoreDefaults() {
  Clock::setShared(nullptr);
  MemoryPressureSource::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  SecretStore::setShared(nullptr);
  Pasteboard::setGeneral(nullptr);
  SoundPlayer::setShared(nullptr);
  WindowSystem::setShared(nullptr);
  KeystrokeSender::setShared(nullptr);
  LinkMetadataFetcher::setShared(nullptr);
  LinkDetector::setShared(nullptr);
  AppTrackingService::setShared(nullptr);
  ToastPresenter::setShared(nullptr);
  SnippetCreator::setShared(nullptr);
  ItemActionPrompts::setShared(nullptr);
  RevealGate::setShared(nullptr);
  CoreDataStack::setShared(nullptr);
  AppColorRegistry::setIconSource(std::nullopt);
  // The content key belongs to the secret store and key file of the test that loaded it.
  ConcealedContentCipher::shared().reset();
  CloudKitDeletionManager::setSharedDatabase(nullptr);
  CloudKitDebugHelper& debugHelper = CloudKitDebugHelper::shared();
  debugHelper.setDatabaseProvider({});
  debugHelper.setDeletionJournalProvider({});
  debugHelper.setHistoryStateProvider({});

  // The debug logs start switched off and empty. Switching the capture off stores the setting:
  // into settings of their own, not the program's settings file.
  UserDefaults scratch(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&scratch);
  DebugLogCapture::shared().setEnabled(false);
  UserDefaults::setStandard(nullptr);
  ClickDebugLogger::shared().setEnabled(false);
  ClickDebugLogger::shared().clear();
}

}  // namespace SharedSeams
