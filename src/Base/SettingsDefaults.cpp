// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SettingsDefaults.h"

#include <QHash>

#include "Base/UserDefaults.h"

namespace SettingsDefaults {

const QList<Entry>& table() {
  static const QList<Entry> entries = {
    {"settingsAppearanceMode", QStringLiteral("system"), "general"},
    {"dockedWindowAlwaysOnTop", false, "general"},
    {"startAtLogin", false, "general"},
    {"singleClickAction", QStringLiteral("copy"), "general"},
    {"doubleClickAction", QStringLiteral("disabled"), "general"},
    {"receiveBetaUpdates", false, "general"},
    {"automaticUpdateChecks", true, "general"},
    {"playCopySound", true, "general"},
    {"enableAppleIntelligence", true, "general"},
    // The language-model server of the analysis and the Writing Tools (none by default), and
    // the Apertium pair translations use.
    {"languageModelServerURL", QString(), "general"},
    {"languageModelName", QString(), "general"},
    {"languageModelConfirmedRemoteServer", QString(), "general"},
    {"translationLanguagePair", QString(), "general"},
    {"copyAnimationStyle", QStringLiteral("spin"), "general"},
    {"showLastCopiedInMenuBar", false, "general"},
    {"menuBarPreviewMaxChars", 30.0, "general"},
    {"enableImageTextSearch", true, "general"},
    {"enableObjectCopyPaste", false, "general"},
    {"enableMiddleMouseButtonQuickPaste", false, "general"},
    {"enableTextSelectionPopup", false, "general"},
    {"clipboardPollingInterval", 0.5, "general"},
    {"useTextClippingForDragDrop", false, "general"},
    {"autoSelectMostRecentItem", true, "general"},
    {"enableSmartSearchFilters", true, "general"},
    {"useKeychainForSettings", false, "general"},
    {"pinnedItemsToTop", true, "general"},
    {"requireAuthOnOpen", false, "general"},
    {"clearHistoryOnQuit", false, "general"},
    {"clearHistoryOnScreenLock", false, "general"},
    {"clearHistoryOnSleep", false, "general"},
    {"clipboardStorageFolderPath", QString(), "general"},
    {"concealedClipboardBehavior", QStringLiteral("mask"), "general"},
    {"requireAuthToRevealPasswords", false, "general"},
    {"autoStripTrackingFromLinks", false, "general"},
    {"trackingCleaningMode", QStringLiteral("safe"), "general"},
    {"copyHistoryDockPosition", QStringLiteral("right"), "general"},
    // The docked window stands on the screen edge, as the history window has always placed it.
    {"dockedWindowEdgeOffset", 0.0, "general"},
    {"allowCoverMacOSDock", false, "general"},
    {"dockedWindowAutoHide", true, "general"},
    {"dockedWindowAutoHideDelay", 0.0, "general"},
    {"unifiedPinButton", true, "general"},
    {"closeWindowOnCopyFromList", false, "general"},
    {"showHistoryWindowOnCopy", false, "general"},
    {"windowAppearAnimation", QStringLiteral("fade"), "general"},
    {"enableHistoryWindowAutoDismiss", true, "general"},
    {"historyWindowAutoDismissDelay", 3.0, "general"},
    {"enableHotEdgeReveal", false, "general"},
    {"enableHotEdgeIndicator", false, "general"},
    {"hotEdgeDwellTime", 0.4, "general"},
    {"hotEdgeRevealDistance", 14.0, "general"},
    {"autoCloseHotEdgeWindow", true, "general"},
    {"enableHotEdgeCloseDwell", true, "general"},
    {"hotEdgeCloseDwellTime", 0.55, "general"},
    {"enableHotCorners", false, "general"},
    {"hotCornerTopLeft", false, "general"},
    {"hotCornerTopRight", false, "general"},
    {"hotCornerBottomLeft", false, "general"},
    {"hotCornerBottomRight", false, "general"},
    {"enableHotCornerClose", false, "general"},
    {"hotCornerDwellTime", 0.4, "general"},
    {"copySound", QStringLiteral("Purr"), "general"},
    {"copySoundVolume", 1.0, "general"},
    {"customCopySoundPath", QString(), "general"},
    {"customStatusBarIcon", QStringLiteral("menubar-icon"), "general"},
    {"useNativeAppleIntelligence", true, "general"},
    {"showCleanShotXInContextMenu", true, "general"},
    {"showCleanShotAnnotate", true, "general"},
    {"showCleanShotPin", true, "general"},
    {"showCleanShotQuickAccess", true, "general"},
    {"showShottrInContextMenu", true, "general"},
    {"showCopyFilePathInContextMenu", true, "general"},
    {"windowTransparency", 100.0, "general"},
    {"backgroundTransparency", 85.0, "general"},
    {"listItemFontSize", 14.0, "general"},
    {"enableTextPreview", false, "general"},
    {"enableImagePreview", false, "general"},
    {"enableRichTextDisplay", true, "general"},
    {"limitTextPreviewLength", true, "general"},
    {"maxTextPreviewLines", qint64(6), "general"},
    {"showOnlyTextItems", false, "general"},
    {"useMinimalListStyle", false, "general"},
    {"cardSpacing", 6.0, "general"},
    {"minimalCardSpacing", 3.0, "general"},
    {"cardStyleSpacing", 22.0, "general"},
    {"useCardBasedLayout", true, "general"},
    {"showCellBorders", false, "general"},
    {"cellBorderWidth", 1.0, "general"},
    {"selectionBorderWidth", 4.5, "general"},
    {"useFixedCardHeight", false, "general"},
    // Plain footer icons unless the user asks for coloured ones, as the footer has always drawn them.
    {"footerColoredIcons", false, "general"},
    {"minimalShowSourceAppIcon", true, "general"},
    {"minimalShowCopyTime", true, "general"},
    {"minimalShowImagePreview", true, "general"},
    {"minimalItemPadding", 4.0, "general"},
    {"minimalSuperCompact", true, "general"},
    {"showImagePreviewInList", true, "general"},
    {"imagePreviewSize", 1.0, "general"},
    {"imagePreviewFillCard", true, "general"},
    {"showImageFileName", true, "general"},
    {"enableLinkPreviews", true, "general"},
    {"linkPreviewSize", 1.0, "general"},
    {"linkPreviewFillCard", true, "general"},
    {"showLinkTextOverlay", true, "general"},
    {"showListEntryTitleBar", true, "general"},
    {"showSourceAppIcon", true, "general"},
    {"sourceAppIconSize", 32.0, "general"},
    {"showContentTypeLabel", true, "general"},
    {"cardTitleBarStyle", QStringLiteral("polished"), "general"},
    {"cardTitleBarStyleForCardLayout", QStringLiteral("appTint"), "general"},
    {"showCopyTime", true, "general"},
    {"showFinderFolderButton", true, "general"},
    {"showQuickLookButton", true, "general"},
    {"showLinkButton", true, "general"},
    {"showTrashButton", false, "general"},
    {"showAppleIntelligenceButton", true, "general"},
    {"showTTSButton", true, "general"},
    {"showPinButton", true, "general"},
    {"showHeaderListStyleToggle", true, "general"},
    {"showDetailViewButtonInHeader", false, "general"},
    {"showCollectionsButtonInHeader", false, "general"},
    {"showOverflowMenuInHeader", true, "general"},
    {"showSettingsButtonInFooter", true, "general"},
    {"showHistorySnippetsTabsInFooter", true, "general"},
    {"showPausePlayInFooter", true, "general"},
    {"showClipboardBoardsButtonInFooter", true, "general"},
    {"showCategoryFilterInFooter", true, "general"},
    {"showClearHistoryInFooter", true, "general"},
    {"showICloudStatusInFooter", true, "general"},
    {"showScreenCaptureButtonInFooter", false, "general"},
    {"showVaultButtonInFooter", true, "general"},
    {"showQuitButtonInFooter", true, "general"},
    {"enableSiriShortcuts", true, "shortcuts"},
    {"quickPasteShowSourceAppIcon", true, "quickPaste"},
    {"quickPasteShowSourceAppIconOnImages", true, "quickPaste"},
    {"quickPasteShowPinButtonInTitleBar", false, "quickPaste"},
    {"quickPasteKeepWindowOpenAfterPaste", false, "quickPaste"},
    {"enableQuickPasteHoverPreview", true, "quickPaste"},
    {"quickPasteWindowPositionMode", QStringLiteral("cursor"), "quickPaste"},
    {"ignoredApps", QByteArray(), "ignore"},
    {"autoExportEnabled", false, "importExport"},
    {"autoExportFolderPath", QString(), "importExport"},
    {"autoExportFilenamePrefix", QStringLiteral("Zelkora"), "importExport"},
    {"autoExportEnableDeduplication", true, "importExport"},
    {"autoExportClipboardImages", false, "importExport"},
    {"autoExportFiles", false, "importExport"},
    {"autoExportMaxFiles", qint64(0), "importExport"},
    {"isCloudKitSyncEnabled", true, "icloudSync"},
    {"enableCloudKitToasts", false, "icloudSync"},
    {"enableFileDataSync", true, "icloudSync"},
    {"maxFileDataSizeMB", 50.0, "icloudSync"},
    {"showItemNumberInsteadOfCopyTime", false, ""},
    {"maskPasswordsFromAppleApp", false, ""},
    {"mainBorderTransparency", 70.0, ""},
    {"useAppColoredTitleBar", true, ""},
    {"showListStyleChooserInFooter", true, ""},
    {"showDetailViewButtonInFooter", true, ""},
    {"suppressKeychainAccessPrompt", false, ""},
    {"enableCopyLastItemShortcut", true, ""},
    {"enablePasteLastItemShortcut", true, ""},
    {"enableClearHistoryShortcut", true, ""},
    // Registered by the launch for the program's own windows; no settings page shows them yet.
    {"maxClipboardItems", qint64(30), "general"},
    {"showDockIcon", true, ""},
    {"copyKeyCommand", QStringLiteral("v"), ""},
    {"hasSeenWelcomeScreen", false, ""},
    {"showCopyStackOnCopy", true, ""},
    {"enableDynamicIslandPreview", true, ""},
    {"enableDynamicIslandTextPreview", false, ""},
    {"dynamicIslandTextSingleLine", true, ""},
    {"enableAutomaticAppStoreUpdateChecks", true, ""},
    {"copyStackOpacity", 0.95, ""},
    {"copyStackAutoHideDelay", 3.0, ""},
    {"previewMode", QStringLiteral("dynamicIsland"), ""},
    // The Copy Preview page's own; the preview reads them with the same defaults.
    {"openPreviewOnNotchHover", true, "copyPreview"},
    {"notchHoverIntentDelay", qint64(500), "copyPreview"},
    {"enableVirtualNotch", true, "copyPreview"},
    {"showShelfOnShake", true, "copyPreview"},
    {"copyStackAutoHideEnabled", true, "copyPreview"},
    {"copyStackPosition", QStringLiteral("topRight"), "copyPreview"},
    {"dynamicIslandStackSize", 100.0, "copyPreview"},
    {"enableCrashReportPrompt", true, ""},
  };
  return entries;
}

const Entry* find(const QString& key) {
  static const QHash<QString, int> index = [] {
    QHash<QString, int> result;
    const QList<Entry>& entries = table();
    for (int i = 0; i < entries.size(); ++i) result.insert(QLatin1String(entries[i].key), i);
    return result;
  }();
  const auto it = index.constFind(key);
  return it == index.constEnd() ? nullptr : &table()[*it];
}

QVariant value(const QString& key) {
  const Entry* entry = find(key);
  return entry ? entry->value : QVariant();
}

QVariantMap registration() {
  QVariantMap map;
  for (const Entry& entry : table()) map.insert(QLatin1String(entry.key), entry.value);
  return map;
}

void registerDefaults(UserDefaults& defaults) { defaults.registerDefaults(registration()); }

}  // namespace SettingsDefaults
