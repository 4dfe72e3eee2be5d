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
    {"settingsAppearanceMode", QStringLiteral("system"), "general", 0, kText, "system|light|dark"},
    {"dockedWindowAlwaysOnTop", false, "general"},
    {"startAtLogin", false, "general"},
    {"singleClickAction", QStringLiteral("copy"), "general"},
    {"doubleClickAction", QStringLiteral("disabled"), "general"},
    {"receiveBetaUpdates", false, "general"},
    {"automaticUpdateChecks", false, "general"},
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
    {"menuBarPreviewMaxChars", 30.0, "general", 5, 200},
    {"enableImageTextSearch", true, "general"},
    {"enableObjectCopyPaste", false, "general"},
    {"enableMiddleMouseButtonQuickPaste", false, "general"},
    {"enableTextSelectionPopup", false, "general"},
    {"clipboardPollingInterval", 0.5, "general", 0.1, 5},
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
    {"concealedClipboardBehavior", QStringLiteral("mask"), "general", 0, kText, "skip|mask|show"},
    {"requireAuthToRevealPasswords", false, "general"},
    {"autoStripTrackingFromLinks", false, "general"},
    {"keepClipboardWhenOwnerQuits", true, "general"},
    {"trackingCleaningMode", QStringLiteral("safe"), "general"},
    {"copyHistoryDockPosition", QStringLiteral("right"), "general", 0, kText, "left|right|top|bottom|none|popover"},
    // The docked window stands on the screen edge, as the history window has always placed it.
    {"dockedWindowEdgeOffset", 0.0, "general", 0, 200},
    {"allowCoverMacOSDock", false, "general"},
    {"dockedWindowAutoHide", true, "general"},
    {"dockedWindowAutoHideDelay", 0.0, "general", 0, 10},
    {"unifiedPinButton", true, "general"},
    {"closeWindowOnCopyFromList", false, "general"},
    {"showHistoryWindowOnCopy", false, "general"},
    {"windowAppearAnimation", QStringLiteral("fade"), "general"},
    {"enableHistoryWindowAutoDismiss", true, "general"},
    {"historyWindowAutoDismissDelay", 3.0, "general", 0.5, 60},
    {"enableHotEdgeReveal", false, "general"},
    {"enableHotEdgeIndicator", false, "general"},
    {"hotEdgeDwellTime", 0.4, "general", 0, 5},
    {"hotEdgeRevealDistance", 14.0, "general", 1, 50},
    {"autoCloseHotEdgeWindow", true, "general"},
    {"enableHotEdgeCloseDwell", true, "general"},
    {"hotEdgeCloseDwellTime", 0.55, "general", 0, 5},
    {"enableHotCorners", false, "general"},
    {"hotCornerTopLeft", false, "general"},
    {"hotCornerTopRight", false, "general"},
    {"hotCornerBottomLeft", false, "general"},
    {"hotCornerBottomRight", false, "general"},
    {"enableHotCornerClose", false, "general"},
    {"hotCornerDwellTime", 0.4, "general", 0, 5},
    {"copySound", QStringLiteral("Purr"), "general"},
    {"copySoundVolume", 1.0, "general", 0, 1},
    {"customCopySoundPath", QString(), "general"},
    {"customStatusBarIcon", QStringLiteral("menubar-icon"), "general"},
    {"useNativeAppleIntelligence", true, "general"},
    {"showCleanShotXInContextMenu", true, "general"},
    {"showCleanShotAnnotate", true, "general"},
    {"showCleanShotPin", true, "general"},
    {"showCleanShotQuickAccess", true, "general"},
    {"showShottrInContextMenu", true, "general"},
    {"showCopyFilePathInContextMenu", true, "general"},
    {"windowTransparency", 100.0, "general", 20, 100},
    {"backgroundTransparency", 85.0, "general", 20, 100},
    {"listItemFontSize", 14.0, "general", 10, 24},
    {"enableTextPreview", false, "general"},
    {"enableImagePreview", false, "general"},
    {"enableRichTextDisplay", true, "general"},
    {"limitTextPreviewLength", true, "general"},
    {"maxTextPreviewLines", qint64(6), "general", 1, 20},
    {"showOnlyTextItems", false, "general"},
    {"useMinimalListStyle", false, "general"},
    {"cardSpacing", 6.0, "general", 0, 75},
    {"minimalCardSpacing", 3.0, "general", 0, 75},
    {"cardStyleSpacing", 22.0, "general", 0, 75},
    {"useCardBasedLayout", true, "general"},
    {"showCellBorders", false, "general"},
    {"cellBorderWidth", 1.0, "general", 0, 10},
    {"selectionBorderWidth", 4.5, "general", 0.5, 8},
    {"useFixedCardHeight", false, "general"},
    // Plain footer icons unless the user asks for coloured ones, as the footer has always drawn them.
    {"footerColoredIcons", false, "general"},
    {"minimalShowSourceAppIcon", true, "general"},
    {"minimalShowCopyTime", true, "general"},
    {"minimalShowImagePreview", true, "general"},
    {"minimalItemPadding", 4.0, "general", 0, 12},
    {"minimalSuperCompact", true, "general"},
    {"showImagePreviewInList", true, "general"},
    {"imagePreviewSize", 1.0, "general", 0.3, 2},
    {"imagePreviewFillCard", true, "general"},
    {"showImageFileName", true, "general"},
    {"enableLinkPreviews", true, "general"},
    {"linkPreviewSize", 1.0, "general", 0.25, 2},
    {"linkPreviewFillCard", true, "general"},
    {"showLinkTextOverlay", true, "general"},
    {"showListEntryTitleBar", true, "general"},
    {"showSourceAppIcon", true, "general"},
    {"sourceAppIconSize", 32.0, "general", 8, 64},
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
    {"autoExportMaxFiles", qint64(0), "importExport", 0, 100000},
    {"isCloudKitSyncEnabled", true, "icloudSync"},
    {"enableCloudKitToasts", false, "icloudSync"},
    {"enableFileDataSync", true, "icloudSync"},
    {"maxFileDataSizeMB", 50.0, "icloudSync", 1, 500},
    {"showItemNumberInsteadOfCopyTime", false, ""},
    {"maskPasswordsFromAppleApp", false, ""},
    {"mainBorderTransparency", 70.0, "", 0, 100},
    {"useAppColoredTitleBar", true, ""},
    {"showListStyleChooserInFooter", true, ""},
    {"showDetailViewButtonInFooter", true, ""},
    {"suppressKeychainAccessPrompt", false, ""},
    {"enableCopyLastItemShortcut", true, ""},
    {"enablePasteLastItemShortcut", true, ""},
    {"enableClearHistoryShortcut", true, ""},
    // The history's limits: 30 items at most, or (with the time limit) a week's items.
    {"maxClipboardItems", qint64(30), "general", 1, kNoLimit},
    // How the cards mark their categories.
    {"enableSmartCategories", true, "categories"},
    {"showSmartCategoryIndicators", false, "categories"},
    {"showSmartCategoryLabels", false, "categories"},
    {"showSmartCategoryBorders", false, "categories"},
    {"showCategoryTextLabels", true, "categories"},
    {"showCategoryIcons", true, "categories"},
    {"showCategoryColorIndicators", true, "categories"},
    {"showCategoryBorders", false, "categories"},
    {"categoryBorderWidth", qint64(2), "categories", 1, 20},
    {"showIndicatorsForUserCategories", true, "categories"},
    {"showIndicatorsForSmartCategories", false, "categories"},
    {"showIndicatorsForSystemCategories", false, "categories"},
    {"useTimeLimitInsteadOfCount", false, "general"},
    {"historyTimePeriod", qint64(2), "general", 0, 4},
    // The Help page's troubleshooting switches and the overlays only a developer turns on.
    {"enableDumpClipboardMenuOption", false, "help"},
    {"showMemoryStatsOverlay", false, "help"},
    {"debugShowHorizontalListStats", false, ""},
    {"debugShowLinkPreviewQueueOverlay", false, ""},
    // The order in which sequential paste and the paste stack hand out their items.
    {"sequentialPasteNewestFirst", true, ""},
    {"pasteStackNewestFirst", true, ""},
    {"showDockIcon", true, ""},
    {"copyKeyCommand", QStringLiteral("v"), ""},
    {"hasSeenWelcomeScreen", false, ""},
    {"showCopyStackOnCopy", true, ""},
    {"enableDynamicIslandPreview", true, ""},
    {"enableDynamicIslandTextPreview", false, ""},
    {"dynamicIslandTextSingleLine", true, ""},
    {"enableAutomaticAppStoreUpdateChecks", true, ""},
    {"copyStackOpacity", 0.95, "", 0.2, 1},
    {"copyStackAutoHideDelay", 3.0, "", 0.5, 30},
    {"previewMode", QStringLiteral("dynamicIsland"), ""},
    // The Copy Preview page's own; the preview reads them with the same defaults.
    {"openPreviewOnNotchHover", true, "copyPreview"},
    {"notchHoverIntentDelay", qint64(500), "copyPreview", 0, 5000},
    {"enableVirtualNotch", true, "copyPreview"},
    {"showShelfOnShake", true, "copyPreview"},
    {"copyStackAutoHideEnabled", true, "copyPreview"},
    {"copyStackPosition", QStringLiteral("topRight"), "copyPreview"},
    {"dynamicIslandStackSize", 100.0, "copyPreview", 20, 2000},
    {"enableCrashReportPrompt", true, ""},
    // The global hotkeys: each feature's switch, modifier mask (Shift 0x20000, Control 0x40000,
    // Alt 0x80000, Ctrl 0x100000) and key code, as the hotkey set registers them.
    {"enableHotkeyPaste", false, "shortcuts"},
    {"enableHistoryWindowHotkey", false, "shortcuts"},
    {"historyWindowHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", 0, kModifierMask},
    {"historyWindowHotkeyKeyCode", qint64(0x04), "shortcuts", 0, kMaxKeyCode},
    {"enablePopupHistoryHotkey", true, "shortcuts"},
    {"popupHistoryHotkeyModifiers", qint64(0x80000), "shortcuts", 0, kModifierMask},
    {"popupHistoryHotkeyKeyCode", qint64(6), "shortcuts", 0, kMaxKeyCode},
    {"enableAppendTextHotkey", true, "shortcuts"},
    {"appendTextHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", 0, kModifierMask},
    {"appendTextHotkeyKeyCode", qint64(0x26), "shortcuts", 0, kMaxKeyCode},
    {"enableDynamicIslandReopenHotkey", false, "shortcuts"},
    {"dynamicIslandReopenHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", 0, kModifierMask},
    {"dynamicIslandReopenHotkeyKeyCode", qint64(35), "shortcuts", 0, kMaxKeyCode},
    {"enablePasteStackHotkey", false, "shortcuts"},
    {"pasteStackHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", 0, kModifierMask},
    {"pasteStackHotkeyKeyCode", qint64(40), "shortcuts", 0, kMaxKeyCode},
    {"enableFileShelfHotkey", false, "shortcuts"},
    {"fileShelfHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", 0, kModifierMask},
    {"fileShelfHotkeyKeyCode", qint64(3), "shortcuts", 0, kMaxKeyCode},
    {"enableScreenCaptureHotkey", false, "shortcuts"},
    {"screenCaptureHotkeyModifiers", qint64(kCtrlAltShift), "shortcuts", 0, kModifierMask},
    {"screenCaptureHotkeyKeyCode", qint64(17), "shortcuts", 0, kMaxKeyCode},
    // The look of the list: the theme (its raw names), the cell border colour ("#RRGGBB" or
    // "#RRGGBBAA") and the title bar's button order (a compact JSON array, kept as bytes).
    {"selectedTheme", QStringLiteral("System"), "general", 0, kText,
     "Light|Dark|System|Candy Shop|Glass|Frosted Glass|Blueberry|Strawberry|Aqua|iOS App|"
     "Lava Lamp|Crayon Box|Campfire"},
    {"cellBorderColor", QString(), "general", 0, 9},
    {"titleBarIconOrder", QByteArray(), "", 0, 4096},
    // Sizes and states the windows keep; 0 is "not sized yet" for the first two.
    {"statusBarMenuWidth", 0.0, "", 280, 20000},
    {"popoverHeight", 0.0, "", 300, 20000},
    {"copyStackMaxDimension", 0.0, "", 20, 2000},
    {"copyStackAlwaysOnTop", true, ""},
    {"hoverKeepsPreviewOpen", true, ""},
    {"closeWithEscapeKey", true, ""},
    {"copyStackOverlayFilename", true, ""},
    {"copyStackStacked", true, ""},
    {"enableCopyStack", true, ""},
    {"omniscientShowTitleBar", true, ""},
    {"omniscientCardMinWidth", 200.0, "", 100, 800},
    {"omniscientCardSpacing", 16.0, "", 0, 64},
    {"omniscientSidebarWidth", 220.0, "", 120, 600},
    {"listOrientation", QStringLiteral("vertical"), "", 0, 32},
    {"lastSelectedMenuTab", QString(), "", 0, 32},
    {"quickPasteSelectedTab", QString(), "", 0, 32},
    {"horizontalTrayExpanded", false, ""},
    {"isFooterExpanded", true, ""},
    {"sortAlphabetically", false, ""},
    {"popoverAnchorEdge", QString(), "", 0, 32},
    {"vaultSaveTextItems", true, ""},
    {"usePreciseHitTesting", false, ""},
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
