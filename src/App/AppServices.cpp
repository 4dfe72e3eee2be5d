// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/AppServices.h"

#include <QPointer>

#include "Capture/AppIconCache.h"
#include "Capture/AppIconLookup.h"
#include "Capture/AppTrackingService.h"
#include "Categories/CategoryManager.h"
#include "Export/AutoExporter.h"
#include "History/ClipboardManager.h"
#include "History/HistoryEditing.h"
#include "History/HistoryLoader.h"
#include "Items/AppColorRegistry.h"
#include "LinkPreview/LinkPreviewCapture.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "Media/HistoryImageText.h"
#include "Media/VideoThumbnailExtractor.h"
#include "Platform/AppDirectory.h"
#include "Sync/SyncDebugHelper.h"
#include "Text/TransformationManager.h"
#include "Text/URLTrackingCleaner.h"

namespace AppServices {

// Builds the callback tables through which the history, the capture, cloud pushes and the app
// colours reach the rest of the program. Most callbacks look up a shared() object when they run,
// so they hold no state of their own and follow later changes to it. The others capture an object
// given by the caller: references and raw pointers must outlive the table, while the history
// manager is held by a QPointer and its callbacks do nothing once it is gone. connectHistory runs
// after the manager exists and adds the links that need both objects.
HistoryServices historyServices(LinkPreviewCapture& linkPreviews,
                                std::shared_ptr<TextRecognizer> recognizer) {
  HistoryServices services;
  services.hasCategories = [] { return !CategoryManager::shared().userCategories().isEmpty(); };
  services.createDefaultCategories = [] { CategoryManager::shared().createDefaultCategories(); };
  services.pruneLinkPreviewThrottleState = [](const QDateTime& now) {
    LinkPreviewImageCache::shared().pruneThrottleState(now);
  };
  services.emptyLinkPreviewMemoryTier = [] { LinkPreviewImageCache::shared().clearMemoryCache(); };
  services.removeLinkPreviewImage = [](const QString& key) {
    LinkPreviewImageCache::shared().removeImage(key);
  };
  services.keepOnlyLinkPreviewImages = [](const QStringList& keys) {
    LinkPreviewImageCache::shared().keepOnlyImages(keys);
  };
  services.prewarmIcons = [](const QStringList& bundleIdentifiers) {
    AppIconCache::shared().prewarmIcons(bundleIdentifiers);
  };
  services.fetchLinkPreview = [&linkPreviews](const ClipboardItemPtr& item) {
    linkPreviews.fetchLinkPreviewIfNeeded(item);
  };
  services.exportNewItem = [](const ClipboardItemPtr& item) {
    AutoExporter::shared().exportIfEnabled(item);
  };
  // The recognizer is moved into the returned function, so the parameter is empty from here on.
  // This call and the next one run while the table is built, unlike the lambdas above.
  services.recognizeImageText = HistoryImageText::recognizeWith(std::move(recognizer));
  services.makeAppIconLookup = AppIconResolver::repairLookups(AppDirectory::shared());
  services.loadInBackground = true;
  return services;
}

PasteboardCapture::Services captureServices(AppTrackingService* tracking,
                                            VideoThumbnailExtractor& videos) {
  PasteboardCapture::Services services;
  // Without a tracker the callback keeps its default state, and whoever uses it has to allow for
  // that. The raw pointer is captured, so the tracker must live as long as these services.
  if (tracking)
    services.frontmostApplication = [tracking] { return tracking->frontmostApplication(); };
  // The icon theme is read from Qt here, on the main thread; the lookups run on others.
  AppIconLookup::iconThemeName();
  // Assigned after the theme name was read, so no lookup through this table can come before that
  // read.
  services.appIconData = [](const QString& bundleIdentifier) {
    return AppIconLookup::resolveAppIconData(bundleIdentifier);
  };
  services.videoThumbnail = [&videos](const QUrl& url, double timeout,
                                      std::function<void(const QImage&)> completion) {
    videos.extractThumbnail(url, std::nullopt, timeout, std::move(completion));
  };
  addTextCleaning(services);
  return services;
}

void addTextCleaning(PasteboardCapture::Services& services) {
  // An unchanged link gives nullopt, so the caller can tell "nothing to do" from a cleaned link
  // with its list of removed parameters.
  services.cleanURL = [](const QString& url, bool aggressive)
      -> std::optional<std::pair<QString, QStringList>> {
    const URLCleaningResult result = URLTrackingCleaner::shared().cleanURL(url, aggressive);
    if (!result.wasModified) return std::nullopt;
    return std::make_pair(result.cleanedURL, result.removedParameters);
  };
  // Unlike cleanURL, this hands back the cleaner's result without saying whether anything changed.
  services.cleanText = [](const QString& text, bool aggressive) {
    return URLTrackingCleaner::shared().cleanText(text, aggressive);
  };
  // The manager is fetched on each call because it may be null or be installed later; without one
  // the answer is false.
  services.transformationsEnabled = [] {
    const TransformationManager* manager = TransformationManager::shared();
    return manager && manager->isEnabled();
  };
  services.shouldClearFormatting = [] {
    const TransformationManager* manager = TransformationManager::shared();
    return manager && manager->shouldClearFormatting();
  };
  // The written return type lets both returns agree: {} becomes an empty function when there is no
  // manager. Calling an empty std::function throws, so the result must be tested first.
  services.automaticTransformations = []() -> std::function<QString(const QString&)> {
    const TransformationManager* manager = TransformationManager::shared();
    if (!manager) return {};
    return manager->automaticTransformations();
  };
}

void connectHistory(ClipboardManager& manager, LinkPreviewCapture& linkPreviews) {
  // The reference is captured without a guard, so linkPreviews must stay alive as long as the
  // editing object may call this.
  manager.editing().setSplitLinkPreviewQueue([&linkPreviews](const ClipboardItemList& items) {
    linkPreviews.queueSplitLinkPreviews(items);
  });
  // Qt drops this connection by itself when either object is destroyed.
  QObject::connect(&linkPreviews, &LinkPreviewCapture::objectWillChange, &manager,
                   &ClipboardManager::objectWillChange);
  // The shared helper can outlive this manager. The QPointer turns null when the manager is
  // destroyed, and the report then gets nullopt instead of reading a dead object.
  QPointer<ClipboardManager> history(&manager);
  SyncDebugHelper::shared().setHistoryStateProvider(
      [history]() -> std::optional<SyncDebugHelper::HistorySyncState> {
        if (!history) return std::nullopt;
        return SyncDebugHelper::HistorySyncState{history->clipboardItems().size(),
                                                     history->lastSyncDate(), history->isSyncing()};
      });
}

// A push that arrives after the manager is gone is dropped silently. The QPointer test does not
// keep the manager alive during the call, so these callbacks belong on the manager's thread.
CloudPushHandler::Services pushServices(ClipboardManager& manager) {
  CloudPushHandler::Services services;
  QPointer<ClipboardManager> history(&manager);
  services.refreshHistory = [history] {
    if (history) history->loader().refreshFromStorage();
  };
  services.mergeFetchedItems = [history](const ClipboardItemList& items, const QString& source) {
    if (history) history->directCloudFallbackMerge(items, source);
  };
  return services;
}

void installAppColorIcons() {
  AppColorRegistry::IconSource source;
  source.isValidBundleIdentifier = &AppIconCache::isValidBundleIdentifier;
  source.icon = [](const QString& identifier) { return AppIconCache::shared().icon(identifier); };
  AppColorRegistry::setIconSource(source);
}

}  // namespace AppServices
