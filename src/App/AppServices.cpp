#include "App/AppServices.h"

#include "Managers/CategoryManager.h"
#include "Services/AppIconCache.h"
#include "Services/AppTrackingService.h"
#include "Services/LinkPreviewCapture.h"
#include "Services/LinkPreviewImageCache.h"
#include "Utilities/AppColorRegistry.h"

namespace AppServices {

ClipboardManager::Services historyServices(LinkPreviewCapture& linkPreviews) {
  ClipboardManager::Services services;
  services.hasCategories = [] { return !CategoryManager::shared().userCategories().isEmpty(); };
  services.createDefaultCategories = [] { CategoryManager::shared().createDefaultCategories(); };
  services.pruneLinkPreviewThrottleState = [](const QDateTime& now) {
    LinkPreviewImageCache::shared().pruneThrottleState(now);
  };
  services.emptyLinkPreviewMemoryTier = [] { LinkPreviewImageCache::shared().clearMemoryCache(); };
  services.removeLinkPreviewImage = [](const QString& key) {
    LinkPreviewImageCache::shared().removeImage(key);
  };
  services.prewarmIcons = [](const QStringList& bundleIdentifiers) {
    AppIconCache::shared().prewarmIcons(bundleIdentifiers);
  };
  services.fetchLinkPreview = [&linkPreviews](const ClipboardItemPtr& item) {
    linkPreviews.fetchLinkPreviewIfNeeded(item);
  };
  return services;
}

PasteboardCapture::Services captureServices(AppTrackingService* tracking) {
  PasteboardCapture::Services services;
  if (tracking)
    services.frontmostApplication = [tracking] { return tracking->frontmostApplication(); };
  return services;
}

void connectHistory(ClipboardManager& manager, LinkPreviewCapture& linkPreviews) {
  manager.setSplitLinkPreviewQueue([&linkPreviews](const ClipboardItemList& items) {
    linkPreviews.queueSplitLinkPreviews(items);
  });
  QObject::connect(&linkPreviews, &LinkPreviewCapture::objectWillChange, &manager,
                   &ClipboardManager::objectWillChange);
}

void installAppColorIcons() {
  AppColorRegistry::IconSource source;
  source.isValidBundleIdentifier = &AppIconCache::isValidBundleIdentifier;
  source.icon = [](const QString& identifier) { return AppIconCache::shared().icon(identifier); };
  AppColorRegistry::setIconSource(source);
}

}  // namespace AppServices
