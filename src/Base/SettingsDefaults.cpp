// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SettingsDefaults.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "Base/UserDefaults.h"

namespace SettingsDefaults {

namespace {

constexpr double kNoLimit = 9223372036854775807.0;
// Ctrl+Alt+Shift, the modifiers of most default hotkeys, and the mask of every modifier.
constexpr qint64 kCtrlAltShift = 0x100000 | 0x80000 | 0x20000;
constexpr double kModifierMask = 0x100000 | 0x80000 | 0x40000 | 0x20000;
constexpr double kMaxKeyCode = 0xFFFF;
constexpr double kText = kTextCap;

}  // namespace

const QList<Entry>& table() {
  static const QList<Entry> entries = {
    {"settingsAppearanceMode", QStringLiteral("system"), "general", kExport | kSync | kLookGroup, 0, kText, "system|light|dark"},
    {"dockedWindowAlwaysOnTop", false, "general", kExport | kSync | kReport | kWindowGroup},
    {"startAtLogin", false, "general", kExport | kSync | kReport | kBehaviorGroup},
    {"singleClickAction", QStringLiteral("copy"), "general", kExport | kSync | kReport | kBehaviorGroup},
    {"doubleClickAction", QStringLiteral("disabled"), "general", kExport | kSync | kBehaviorGroup},
    {"receiveBetaUpdates", false, "general", 0},
    {"automaticUpdateChecks", false, "general", 0},
    {"playCopySound", true, "general", kExport | kSync | kReport | kBehaviorGroup},
    {"enableAppleIntelligence", true, "general", kExport | kSync | kBehaviorGroup},
    // The language-model server of the analysis and the Writing Tools (none by default), and
    // the Apertium pair translations use.
    {"languageModelServerURL", QString(), "general", 0},
    {"languageModelName", QString(), "general", 0},
    {"languageModelConfirmedRemoteServer", QString(), "general", 0},
    {"translationLanguagePair", QString(), "general", 0},
    {"copyAnimationStyle", QStringLiteral("spin"), "general", kExport | kSync | kReport | kBehaviorGroup},
    {"showLastCopiedInMenuBar", false, "general", 0},
    {"menuBarPreviewMaxChars", 30.0, "general", 0, 5, 200},
    {"enableImageTextSearch", true, "general", kSync | kReport | kBehaviorGroup},
    {"enableObjectCopyPaste", false, "general", kExport | kBehaviorGroup},
    {"enableMiddleMouseButtonQuickPaste", false, "general", kExport | kSync | kBehaviorGroup},
    {"enableTextSelectionPopup", false, "general", kExport | kBehaviorGroup},
    {"clipboardPollingInterval", 0.5, "general", kExport | kSync | kReport | kBehaviorGroup, 0.1, 5},
    {"useTextClippingForDragDrop", false, "general", kExport | kSync | kBehaviorGroup},
    {"autoSelectMostRecentItem", true, "general", kExport | kSync | kBehaviorGroup},
    {"enableSmartSearchFilters", true, "general", kExport | kBehaviorGroup},
    {"useKeychainForSettings", false, "general", kKeepOnReset | kExport | kBehaviorGroup},
    {"pinnedItemsToTop", true, "general", kExport | kBehaviorGroup},
    {"requireAuthOnOpen", false, "general", kPrivacy | kGuarded},
    {"clearHistoryOnQuit", false, "general", kExport | kBehaviorGroup},
    {"clearHistoryOnScreenLock", false, "general", kExport | kPrivacy},
    {"clearHistoryOnSleep", false, "general", kExport | kPrivacy},
    {"clipboardStorageFolderPath", QString(), "general", kKeepOnReset},
    {"concealedClipboardBehavior", QStringLiteral("mask"), "general", kExport | kSync | kPrivacy | kGuarded, 0, kText, "skip|mask|show"},
    {"requireAuthToRevealPasswords", false, "general", kPrivacy | kGuarded},
    {"autoStripTrackingFromLinks", false, "general", kBehaviorGroup},
    {"keepClipboardWhenOwnerQuits", true, "general", 0},
    {"trackingCleaningMode", QStringLiteral("safe"), "general", kBehaviorGroup},
    {"copyHistoryDockPosition", QStringLiteral("right"), "general", kExport | kSync | kReport | kWindowGroup, 0, kText, "left|right|top|bottom|none|popover"},
    // The docked window stands on the screen edge, as the history window has always placed it.
    {"dockedWindowEdgeOffset", 0.0, "general", kExport | kSync | kWindowGroup, 0, 200},
    {"allowCoverMacOSDock", false, "general", kExport | kSync | kWindowGroup},
    {"dockedWindowAutoHide", true, "general", kExport | kSync | kReport | kWindowGroup},
    {"dockedWindowAutoHideDelay", 0.0, "general", kExport | kSync | kWindowGroup, 0, 10},
    {"unifiedPinButton", true, "general", kExport | kSync | kBehaviorGroup},
    {"closeWindowOnCopyFromList", false, "general", 0},
    {"showHistoryWindowOnCopy", false, "general", kExport | kWindowGroup},
    {"windowAppearAnimation", QStringLiteral("fade"), "general", kWindowGroup},
    {"enableHistoryWindowAutoDismiss", true, "general", kExport | kWindowGroup},
    {"historyWindowAutoDismissDelay", 3.0, "general", kExport | kWindowGroup, 0.5, 60},
    {"enableHotEdgeReveal", false, "general", kExport | kSync | kBehaviorGroup},
    {"enableHotEdgeIndicator", false, "general", kBehaviorGroup},
    {"hotEdgeDwellTime", 0.4, "general", kExport | kSync | kWindowGroup | kBehaviorGroup, 0, 5},
    {"hotEdgeRevealDistance", 14.0, "general", kExport | kSync | kWindowGroup | kBehaviorGroup, 1, 50},
    {"autoCloseHotEdgeWindow", true, "general", kExport | kSync | kBehaviorGroup},
    {"enableHotEdgeCloseDwell", true, "general", kExport | kBehaviorGroup},
    {"hotEdgeCloseDwellTime", 0.55, "general", kExport | kWindowGroup | kBehaviorGroup, 0, 5},
    {"enableHotCorners", false, "general", kExport | kSync | kSafeMode},
    {"hotCornerTopLeft", false, "general", kExport | kSync | kSafeMode},
    {"hotCornerTopRight", false, "general", kExport | kSync | kSafeMode},
    {"hotCornerBottomLeft", false, "general", kExport | kSync | kSafeMode},
    {"hotCornerBottomRight", false, "general", kExport | kSync | kSafeMode},
    {"enableHotCornerClose", false, "general", kExport | kSync | kSafeMode},
    {"hotCornerDwellTime", 0.4, "general", kExport | kSync | kSafeMode, 0, 5},
    {"copySound", QStringLiteral("Purr"), "general", kExport | kSync | kReport | kDataGroup},
    {"copySoundVolume", 1.0, "general", kExport | kSync | kReport | kDataGroup, 0, 1},
    {"customCopySoundPath", QString(), "general", kExport | kDataGroup},
    {"customStatusBarIcon", QStringLiteral("menubar-icon"), "general", kExport | kSync | kReport | kWindowGroup},
    {"useNativeAppleIntelligence", true, "general", 0},
    {"showCleanShotXInContextMenu", true, "general", 0},
    {"showCleanShotAnnotate", true, "general", 0},
    {"showCleanShotPin", true, "general", 0},
    {"showCleanShotQuickAccess", true, "general", 0},
    {"showShottrInContextMenu", true, "general", 0},
    {"showCopyFilePathInContextMenu", true, "general", 0},
    {"windowTransparency", 100.0, "general", kExport | kSync | kWindowGroup | kSafeModeKeeps, 20, 100},
    {"backgroundTransparency", 85.0, "general", kExport | kSync | kWindowGroup | kSafeModeKeeps, 20, 100},
    {"listItemFontSize", 14.0, "general", kExport | kSync | kLookGroup, 10, 24},
    {"enableTextPreview", false, "general", kExport | kSync | kReport | kLookGroup},
    {"enableImagePreview", false, "general", kExport | kSync | kLookGroup},
    {"enableRichTextDisplay", true, "general", kExport | kSync | kReport | kLookGroup},
    {"limitTextPreviewLength", true, "general", kExport | kSync | kReport | kLookGroup},
    {"maxTextPreviewLines", qint64(6), "general", kExport | kSync | kReport | kLookGroup, 1, 20},
    {"showOnlyTextItems", false, "general", kExport | kSync | kReport | kLookGroup},
    {"useMinimalListStyle", false, "general", kExport | kSync | kLookGroup},
    {"cardSpacing", 6.0, "general", kExport | kSync | kLookGroup, 0, 75},
    {"minimalCardSpacing", 3.0, "general", 0, 0, 75},
    {"cardStyleSpacing", 22.0, "general", 0, 0, 75},
    {"useCardBasedLayout", true, "general", kExport | kSync | kLookGroup},
    {"showCellBorders", false, "general", kExport | kSync | kLookGroup},
    {"cellBorderWidth", 1.0, "general", kExport | kSync | kLookGroup, 0, 10},
    {"selectionBorderWidth", 4.5, "general", kExport | kSync | kLookGroup, 0.5, 8},
    {"useFixedCardHeight", false, "general", kExport | kSync | kLookGroup},
    // Plain footer icons unless the user asks for coloured ones, as the footer has always drawn them.
    {"footerColoredIcons", false, "general", kLookGroup},
    {"minimalShowSourceAppIcon", true, "general", kExport | kLookGroup},
    {"minimalShowCopyTime", true, "general", kExport | kLookGroup},
    {"minimalShowImagePreview", true, "general", kExport | kLookGroup},
    {"minimalItemPadding", 4.0, "general", kExport | kLookGroup, 0, 12},
    {"minimalSuperCompact", true, "general", kLookGroup},
    {"showImagePreviewInList", true, "general", kExport | kSync | kLookGroup},
    {"imagePreviewSize", 1.0, "general", kExport | kSync | kLookGroup, 0.3, 2},
    {"imagePreviewFillCard", true, "general", kExport | kSync | kLookGroup},
    {"showImageFileName", true, "general", 0},
    {"enableLinkPreviews", true, "general", kExport | kSync | kLookGroup},
    {"linkPreviewSize", 1.0, "general", kExport | kSync | kLookGroup, 0.25, 2},
    {"linkPreviewFillCard", true, "general", kExport | kSync | kLookGroup},
    {"showLinkTextOverlay", true, "general", kExport | kLookGroup},
    {"showListEntryTitleBar", true, "general", kExport | kSync | kLookGroup},
    {"showSourceAppIcon", true, "general", kExport | kSync | kLookGroup},
    {"sourceAppIconSize", 32.0, "general", kExport | kSync | kLookGroup, 8, 64},
    {"showContentTypeLabel", true, "general", 0},
    {"cardTitleBarStyle", QStringLiteral("polished"), "general", kExport | kSync | kLookGroup},
    {"cardTitleBarStyleForCardLayout", QStringLiteral("appTint"), "general", kExport | kSync | kLookGroup},
    {"showCopyTime", true, "general", kExport | kSync | kReport | kLookGroup},
    {"showFinderFolderButton", true, "general", kExport | kSync | kLookGroup},
    {"showQuickLookButton", true, "general", kExport | kSync | kLookGroup},
    {"showLinkButton", true, "general", kExport | kLookGroup},
    {"showTrashButton", false, "general", kExport | kSync | kLookGroup},
    {"showAppleIntelligenceButton", true, "general", kExport | kSync | kBehaviorGroup},
    {"showTTSButton", true, "general", kExport | kLookGroup},
    {"showPinButton", true, "general", kExport | kLookGroup},
    {"showHeaderListStyleToggle", true, "general", kExport | kSync | kLookGroup},
    {"showDetailViewButtonInHeader", false, "general", kExport},
    {"showCollectionsButtonInHeader", false, "general", kExport},
    {"showOverflowMenuInHeader", true, "general", kExport},
    {"showSettingsButtonInFooter", true, "general", kExport | kSync | kLookGroup},
    {"showHistorySnippetsTabsInFooter", true, "general", kExport | kLookGroup},
    {"showPausePlayInFooter", true, "general", kExport | kSync | kLookGroup},
    {"showClipboardBoardsButtonInFooter", true, "general", kExport | kLookGroup},
    {"showCategoryFilterInFooter", true, "general", kExport | kSync | kLookGroup},
    {"showClearHistoryInFooter", true, "general", kExport | kSync | kLookGroup},
    {"showICloudStatusInFooter", true, "general", kExport | kLookGroup},
    {"showScreenCaptureButtonInFooter", false, "general", kExport | kSync | kLookGroup},
    {"showVaultButtonInFooter", true, "general", kExport | kSync | kLookGroup},
    {"showQuitButtonInFooter", true, "general", kExport | kSync | kLookGroup},
    {"enableSiriShortcuts", true, "shortcuts", kExport | kSync | kReport | kBehaviorGroup},
    {"quickPasteShowSourceAppIcon", true, "quickPaste", kExport | kSync | kLookGroup},
    {"quickPasteShowSourceAppIconOnImages", true, "quickPaste", kExport | kSync | kLookGroup},
    {"quickPasteShowPinButtonInTitleBar", false, "quickPaste", kLookGroup},
    {"quickPasteKeepWindowOpenAfterPaste", false, "quickPaste", kLookGroup},
    {"enableQuickPasteHoverPreview", true, "quickPaste", kExport | kSync | kBehaviorGroup},
    {"quickPasteWindowPositionMode", QStringLiteral("cursor"), "quickPaste", kExport | kSync | kLookGroup},
    {"ignoredApps", QByteArray(), "ignore", kKeepOnReset | kExport | kPrivacy},
    {"autoExportEnabled", false, "importExport", kDataGroup},
    {"autoExportFolderPath", QString(), "importExport", kDataGroup},
    {"autoExportFilenamePrefix", QStringLiteral("Zelkora"), "importExport", kDataGroup},
    {"autoExportEnableDeduplication", true, "importExport", kDataGroup},
    {"autoExportClipboardImages", false, "importExport", kDataGroup},
    {"autoExportFiles", false, "importExport", kDataGroup},
    {"autoExportMaxFiles", qint64(0), "importExport", kDataGroup, 0, 100000},
    {"isCloudKitSyncEnabled", true, "icloudSync", kKeepOnReset | kExport | kSync | kReport | kPrivacy},
    {"enableCloudKitToasts", false, "icloudSync", kExport | kSync | kDataGroup},
    {"enableFileDataSync", true, "icloudSync", kKeepOnReset | kExport | kSync | kDataGroup},
    {"maxFileDataSizeMB", 50.0, "icloudSync", kKeepOnReset | kExport | kSync | kDataGroup, 1, 500},
    {"showItemNumberInsteadOfCopyTime", false, "", kExport | kLookGroup},
    {"maskPasswordsFromAppleApp", false, "", kExport | kSync | kReport | kPrivacy},
    {"mainBorderTransparency", 70.0, "", kExport | kSync | kLookGroup, 0, 100},
    {"useAppColoredTitleBar", true, "", kExport | kSync | kLookGroup},
    {"showListStyleChooserInFooter", true, "", kExport | kLookGroup},
    {"showDetailViewButtonInFooter", true, "", kLookGroup},
    {"suppressKeychainAccessPrompt", false, "", 0},
    {"enableCopyLastItemShortcut", true, "", kExport | kSync | kReport | kBehaviorGroup},
    {"enablePasteLastItemShortcut", true, "", kExport | kSync | kReport | kBehaviorGroup},
    {"enableClearHistoryShortcut", true, "", kExport | kSync | kReport | kBehaviorGroup},
    // The history's limits: 30 items at most, or (with the time limit) a week's items.
    {"maxClipboardItems", qint64(30), "general", kReport, 1, kNoLimit},
    // How the cards mark their categories.
    {"enableSmartCategories", true, "categories", kReport},
    {"showSmartCategoryIndicators", false, "categories", 0},
    {"showSmartCategoryLabels", false, "categories", 0},
    {"showSmartCategoryBorders", false, "categories", 0},
    {"showCategoryTextLabels", true, "categories", 0},
    {"showCategoryIcons", true, "categories", 0},
    {"showCategoryColorIndicators", true, "categories", 0},
    {"showCategoryBorders", false, "categories", 0},
    {"categoryBorderWidth", qint64(2), "categories", 0, 1, 20},
    {"showIndicatorsForUserCategories", true, "categories", 0},
    {"showIndicatorsForSmartCategories", false, "categories", 0},
    {"showIndicatorsForSystemCategories", false, "categories", 0},
    {"useTimeLimitInsteadOfCount", false, "general", 0},
    {"historyTimePeriod", qint64(2), "general", 0, 0, 4},
    // The Help page's troubleshooting switches and the overlays only a developer turns on.
    {"enableDumpClipboardMenuOption", false, "help", 0},
    {"showMemoryStatsOverlay", false, "help", 0},
    {"debugShowHorizontalListStats", false, "", 0},
    {"debugShowLinkPreviewQueueOverlay", false, "", 0},
    // The order in which sequential paste and the paste stack hand out their items.
    {"sequentialPasteNewestFirst", true, "", 0},
    {"pasteStackNewestFirst", true, "", 0},
    {"showDockIcon", true, "", 0},
    {"copyKeyCommand", QStringLiteral("v"), "", 0},
    {"hasSeenWelcomeScreen", false, "", kKeepOnReset},
    {"showCopyStackOnCopy", true, "", kExport | kSync | kLookGroup},
    {"enableDynamicIslandPreview", true, "", kExport | kSync | kLookGroup},
    {"enableDynamicIslandTextPreview", false, "", kExport | kSync | kLookGroup},
    {"dynamicIslandTextSingleLine", true, "", kExport | kSync | kLookGroup},
    {"enableAutomaticAppStoreUpdateChecks", true, "", 0},
    {"copyStackOpacity", 0.95, "", kExport | kSync | kLookGroup, 0.2, 1},
    {"copyStackAutoHideDelay", 3.0, "", kExport | kSync | kLookGroup, 0.5, 30},
    {"previewMode", QStringLiteral("dynamicIsland"), "", kExport | kSync | kLookGroup},
    // The Copy Preview page's own; the preview reads them with the same defaults.
    {"openPreviewOnNotchHover", true, "copyPreview", kExport | kLookGroup},
    {"notchHoverIntentDelay", qint64(500), "copyPreview", kExport | kLookGroup, 0, 5000},
    {"enableVirtualNotch", true, "copyPreview", kExport | kLookGroup},
    {"showShelfOnShake", true, "copyPreview", kExport | kLookGroup},
    {"copyStackAutoHideEnabled", true, "copyPreview", kExport | kSync | kLookGroup},
    {"copyStackPosition", QStringLiteral("topRight"), "copyPreview", kExport | kSync | kLookGroup},
    {"dynamicIslandStackSize", 100.0, "copyPreview", kExport | kSync | kWindowGroup | kLookGroup, 20, 2000},
    {"enableCrashReportPrompt", true, "", 0},
    // The global hotkeys: each feature's switch, modifier mask (Shift 0x20000, Control 0x40000,
    // Alt 0x80000, Ctrl 0x100000) and key code, as the hotkey set registers them.
    {"enableHotkeyPaste", false, "shortcuts", kExport | kSync | kReport | kBehaviorGroup},
    {"enableHistoryWindowHotkey", false, "shortcuts", kExport | kSync | kReport | kBehaviorGroup},
    {"historyWindowHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", kExport | kSync | kReport | kBehaviorGroup, 0, kModifierMask},
    {"historyWindowHotkeyKeyCode", qint64(0x04), "shortcuts", kExport | kSync | kReport | kBehaviorGroup, 0, kMaxKeyCode},
    {"enablePopupHistoryHotkey", true, "shortcuts", kExport | kSync | kReport | kBehaviorGroup},
    {"popupHistoryHotkeyModifiers", qint64(0x80000), "shortcuts", kExport | kSync | kReport | kBehaviorGroup, 0, kModifierMask},
    {"popupHistoryHotkeyKeyCode", qint64(6), "shortcuts", kExport | kSync | kReport | kBehaviorGroup, 0, kMaxKeyCode},
    {"enableAppendTextHotkey", true, "shortcuts", kExport | kSync | kReport | kBehaviorGroup},
    {"appendTextHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", kExport | kSync | kReport | kBehaviorGroup, 0, kModifierMask},
    {"appendTextHotkeyKeyCode", qint64(0x26), "shortcuts", kExport | kSync | kReport | kBehaviorGroup, 0, kMaxKeyCode},
    {"enableDynamicIslandReopenHotkey", false, "shortcuts", kExport | kSync | kBehaviorGroup},
    {"dynamicIslandReopenHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", kExport | kSync | kBehaviorGroup, 0, kModifierMask},
    {"dynamicIslandReopenHotkeyKeyCode", qint64(35), "shortcuts", kExport | kSync | kBehaviorGroup, 0, kMaxKeyCode},
    {"enablePasteStackHotkey", false, "shortcuts", kExport | kBehaviorGroup},
    {"pasteStackHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", kExport | kBehaviorGroup, 0, kModifierMask},
    {"pasteStackHotkeyKeyCode", qint64(40), "shortcuts", kExport | kBehaviorGroup, 0, kMaxKeyCode},
    {"enableFileShelfHotkey", false, "shortcuts", kExport | kSync | kBehaviorGroup},
    {"fileShelfHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", kExport | kSync | kBehaviorGroup, 0, kModifierMask},
    {"fileShelfHotkeyKeyCode", qint64(3), "shortcuts", kExport | kSync | kBehaviorGroup, 0, kMaxKeyCode},
    {"enableScreenCaptureHotkey", false, "shortcuts", 0},
    {"screenCaptureHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", 0, 0, kModifierMask},
    {"screenCaptureHotkeyKeyCode", qint64(17), "shortcuts", 0, 0, kMaxKeyCode},
    // The look of the list: the theme (its raw names), the cell border colour ("#RRGGBB" or
    // "#RRGGBBAA") and the title bar's button order (a compact JSON array, kept as bytes).
    {"selectedTheme", QStringLiteral("System"), "general", kExport | kLookGroup, 0, kText,
     "Light|Dark|System|Candy Shop|Glass|Frosted Glass|Blueberry|Strawberry|Aqua|iOS App|"
     "Lava Lamp|Crayon Box|Campfire"},
    {"cellBorderColor", QString(), "general", kExport | kLookGroup, 0, 9},
    {"titleBarIconOrder", QByteArray(), "", kExport | kLookGroup, 0, 4096},
    // Sizes and states the windows keep; 0 is "not sized yet" for the first two.
    {"statusBarMenuWidth", 0.0, "", kExport | kSync | kReport | kWindowGroup, 280, 20000},
    {"popoverHeight", 0.0, "", kExport | kSync | kReport | kWindowGroup, 300, 20000},
    {"copyStackMaxDimension", 0.0, "", kExport | kSync | kWindowGroup | kLookGroup, 20, 2000},
    {"copyStackAlwaysOnTop", true, "", kExport | kSync | kLookGroup},
    {"hoverKeepsPreviewOpen", true, "", kExport | kSync | kLookGroup},
    {"closeWithEscapeKey", true, "", kExport | kSync | kLookGroup},
    {"copyStackOverlayFilename", true, "", kExport | kSync | kLookGroup},
    {"copyStackStacked", true, "", kExport | kLookGroup},
    {"enableCopyStack", true, "", kExport},
    {"omniscientShowTitleBar", true, "", kExport | kLookGroup},
    {"omniscientCardMinWidth", 200.0, "", kExport | kLookGroup, 100, 800},
    {"omniscientCardSpacing", 16.0, "", kExport | kLookGroup, 0, 64},
    {"omniscientSidebarWidth", 220.0, "", kExport | kLookGroup, 120, 600},
    {"listOrientation", QStringLiteral("vertical"), "", kExport | kLookGroup, 0, 32},
    {"lastSelectedMenuTab", QString(), "", kExport | kLookGroup, 0, 32},
    {"quickPasteSelectedTab", QString(), "", kExport | kLookGroup, 0, 32},
    {"horizontalTrayExpanded", false, "", kExport | kLookGroup},
    {"isFooterExpanded", true, "", kExport | kLookGroup},
    {"sortAlphabetically", false, "", kExport | kLookGroup},
    {"popoverAnchorEdge", QString(), "", kExport | kLookGroup, 0, 32},
    {"vaultSaveTextItems", true, "", kExport | kDataGroup},
    {"usePreciseHitTesting", false, "", kExport | kBehaviorGroup},

    // Kept by their readers, which bring their own fallbacks and checks: the table declares
    // them for the lists (reset, Safe Mode, sync) and registers no default.
    {"cellTransparency", 85.0, "", kKeepOnReset | kSync | kNoDefault},
    {"detachedWindowHeight", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"detachedWindowWidth", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"detachedWindowX", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"detachedWindowY", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"floatingWindowFirstLaunch", false, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"floatingWindowHeight", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"floatingWindowLastSaved", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"floatingWindowWidth", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"floatingWindowX", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"floatingWindowY", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"footerIconOrder", QByteArray(), "", kKeepOnReset | kLookGroup | kNoDefault},
    {"hotEdgeIndicatorPosition", QString(), "", kKeepOnReset | kBehaviorGroup | kNoDefault},
    {"snippetDragDropHintDismissed", false, "", kKeepOnReset | kLookGroup | kNoDefault},
    {"snippetDragDropHintDismissedHorizontal", false, "", kKeepOnReset | kLookGroup | kNoDefault},
    {"transformationPasteHotkeys", QByteArray(), "", kKeepOnReset | kSync | kBehaviorGroup | kNoDefault},
    {"underIconWindowHeight", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"underIconWindowWidth", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"underIconWindowX", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"underIconWindowY", 0.0, "", kKeepOnReset | kWindowGroup | kNoDefault},
    {"useCustomPasteHotkeys", false, "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey0Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey0KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey1Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey1KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey2Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey2KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey3Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey3KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey4Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey4KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey5Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey5KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey6Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey6KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey7Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey7KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey8Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey8KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey9Modifiers", qint64(0), "", kBehaviorGroup | kNoDefault},
    {"customPasteHotkey9KeyCode", qint64(0), "", kBehaviorGroup | kNoDefault},
  };
  return entries;
}

namespace {

const Entry* declared(const QString& key) {
  static const QHash<QString, int> index = [] {
    QHash<QString, int> result;
    const QList<Entry>& entries = table();
    for (int i = 0; i < entries.size(); ++i) result.insert(QLatin1String(entries[i].key), i);
    return result;
  }();
  const auto it = index.constFind(key);
  return it == index.constEnd() ? nullptr : &table()[*it];
}

}  // namespace

const Entry* find(const QString& key) {
  const Entry* entry = declared(key);
  return entry && !(entry->flags & kNoDefault) ? entry : nullptr;
}

QStringList keysWith(unsigned flag) {
  QStringList keys;
  for (const Entry& entry : table())
    if ((entry.flags & flag) == flag) keys.append(QLatin1String(entry.key));
  return keys;
}

QStringList keysResetByResetAll() {
  QStringList keys;
  for (const Entry& entry : table())
    if (!(entry.flags & kKeepOnReset)) keys.append(QLatin1String(entry.key));
  return keys;
}

QVariant value(const QString& key) {
  const Entry* entry = find(key);
  return entry ? entry->value : QVariant();
}

QVariantMap registration() {
  QVariantMap map;
  for (const Entry& entry : table())
    if (!(entry.flags & kNoDefault)) map.insert(QLatin1String(entry.key), entry.value);
  return map;
}

void registerDefaults(UserDefaults& defaults) { defaults.registerDefaults(registration()); }

namespace {

std::optional<double> number(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? 1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return value.toDouble();
    default:
      return std::nullopt;
  }
}

Admission refused(const QString& key, const QString& why) {
  Admission result;
  result.refusal = QStringLiteral("\"%1\" %2").arg(key, why);
  return result;
}

Admission kept(const QVariant& value, bool clamped) {
  Admission result;
  result.value = value;
  result.clamped = clamped;
  return result;
}

Admission admitNumber(const QString& key, const QVariant& value, bool whole, double lower,
                      double upper) {
  const std::optional<double> given = number(value);
  if (!given) return refused(key, whole ? QStringLiteral("is not a whole number")
                                        : QStringLiteral("is not a number"));
  if (!std::isfinite(*given)) return refused(key, QStringLiteral("is not a finite number"));
  if (whole) {
    if (*given != std::trunc(*given)) return refused(key, QStringLiteral("is not a whole number"));
    // Whole numbers count or name things (items, lines, key codes, modifier masks): one out of
    // range is refused, not bent into a different count or key.
    const bool exactInput = value.typeId() == QMetaType::LongLong;
    const bool fits = exactInput || *given < 9223372036854775808.0;
    if (*given < lower || (upper < kNoLimit && *given > upper) || !fits)
      return refused(key, upper >= kNoLimit
                              ? QStringLiteral("is below %1").arg(qint64(lower))
                              : QStringLiteral("is outside %1 to %2")
                                    .arg(qint64(lower))
                                    .arg(qint64(upper)));
    // A whole number stays exact (a double would round one past 2^53).
    const qint64 exact = exactInput ? value.toLongLong() : qint64(*given);
    return kept(QVariant(exact), false);
  }
  const double clamped = std::min(std::max(*given, lower), upper);
  return kept(QVariant(clamped), clamped != *given);
}

}  // namespace

Admission admit(const QString& key, const QVariant& value) {
  const Entry* entry = find(key);
  if (!entry) {
    if (key.startsWith(QLatin1String("themeTransparency.")))
      return admitNumber(key, value, false, 0, 100);
    return kept(value, false);
  }
  switch (entry->value.typeId()) {
    case QMetaType::Bool: {
      const std::optional<double> given = value.typeId() == QMetaType::QString
                                              ? std::nullopt
                                              : number(value);
      if (!given || (*given != 0 && *given != 1))
        return refused(key, QStringLiteral("is not a switch (true or false)"));
      return kept(QVariant(*given == 1), value.typeId() != QMetaType::Bool);
    }
    case QMetaType::LongLong:
      return admitNumber(key, value, true, entry->lower, entry->upper);
    case QMetaType::Double:
      return admitNumber(key, value, false, entry->lower, entry->upper);
    case QMetaType::QString: {
      if (value.typeId() != QMetaType::QString) return refused(key, QStringLiteral("is not text"));
      const QString text = value.toString();
      if (entry->choices) {
        const QStringList choices = QString::fromLatin1(entry->choices).split(QLatin1Char('|'));
        if (!choices.contains(text))
          return refused(key, QStringLiteral("is not one of %1").arg(choices.join(QStringLiteral(", "))));
        return kept(value, false);
      }
      const qsizetype cap = entry->upper > 0 ? qsizetype(entry->upper) : kTextCap;
      if (text.size() > cap)
        return refused(key, QStringLiteral("is longer than %1 characters").arg(cap));
      return kept(value, false);
    }
    case QMetaType::QByteArray: {
      if (value.typeId() != QMetaType::QByteArray)
        return refused(key, QStringLiteral("is not data"));
      const qsizetype cap = entry->upper > 0 ? qsizetype(entry->upper) : kDataCap;
      if (value.toByteArray().size() > cap)
        return refused(key, QStringLiteral("is larger than %1 bytes").arg(cap));
      return kept(value, false);
    }
    default:
      return kept(value, false);
  }
}

}  // namespace SettingsDefaults
