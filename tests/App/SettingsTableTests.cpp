// SPDX-License-Identifier: GPL-3.0-or-later
// The settings table is the one list of the settings: what an export carries, what the sync
// backs up, what the bug report shows, what Reset All Settings and Safe Mode take back. Each of
// those places takes its keys from the table. The keys an export and the sync's backup carry are
// pinned here key by key: other installations and older versions read those files, so a key
// that leaves either of them loses the user's value on the other side. The keys the user keeps
// out of the history (privacy) are pinned too: a key that lost its flag would be reset by Safe
// Mode. Everything else is checked for what holds of every entry.
#include <gtest/gtest.h>

#include <QSet>
#include <cmath>

#include "Actions/HotkeySet.h"
#include "App/SafeMode.h"
#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Export/SettingsDocument.h"
#include "Store/SettingsSyncManager.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Settings/SettingsGuards.h"

namespace {

using SettingsDefaults::keysWith;

// What a settings export carried (theme transparencies apart).
const QStringList kExported = {
    "startAtLogin", "copyAnimationStyle", "playCopySound", "singleClickAction",
    "enableMiddleMouseButtonQuickPaste", "quickPasteShowSourceAppIcon",
    "quickPasteShowSourceAppIconOnImages", "enableQuickPasteHoverPreview",
    "quickPasteWindowPositionMode", "enableTextSelectionPopup", "clearHistoryOnQuit",
    "clearHistoryOnScreenLock", "clearHistoryOnSleep", "enableAppleIntelligence",
    "showAppleIntelligenceButton", "enableObjectCopyPaste", "enableSmartSearchFilters",
    "clipboardPollingInterval", "copySound", "copySoundVolume", "customCopySoundPath",
    "statusBarMenuWidth", "popoverHeight", "windowTransparency", "backgroundTransparency",
    "customStatusBarIcon", "copyHistoryDockPosition", "dockedWindowAutoHide",
    "dockedWindowAutoHideDelay", "dockedWindowAlwaysOnTop", "showHistoryWindowOnCopy",
    "enableHistoryWindowAutoDismiss", "historyWindowAutoDismissDelay", "dockedWindowEdgeOffset",
    "allowCoverMacOSDock", "showCopyTime", "showItemNumberInsteadOfCopyTime", "maxTextPreviewLines",
    "enableTextPreview", "enableImagePreview", "enableRichTextDisplay", "limitTextPreviewLength",
    "showOnlyTextItems", "maskPasswordsFromAppleApp", "concealedClipboardBehavior",
    "listItemFontSize", "showSourceAppIcon", "sourceAppIconSize", "cardSpacing", "showCellBorders",
    "cellBorderWidth", "selectionBorderWidth", "cellBorderColor", "mainBorderTransparency",
    "useFixedCardHeight", "useMinimalListStyle", "minimalShowSourceAppIcon", "minimalShowCopyTime",
    "minimalShowImagePreview", "minimalItemPadding", "useCardBasedLayout", "useAppColoredTitleBar",
    "selectedTheme", "showListEntryTitleBar", "showQuickLookButton", "showFinderFolderButton",
    "showTrashButton", "showLinkButton", "showTTSButton", "showPinButton", "titleBarIconOrder",
    "showHeaderListStyleToggle", "showDetailViewButtonInHeader", "showCollectionsButtonInHeader",
    "showOverflowMenuInHeader", "cardTitleBarStyle", "cardTitleBarStyleForCardLayout",
    "showImagePreviewInList", "imagePreviewSize", "imagePreviewFillCard", "enableLinkPreviews",
    "linkPreviewSize", "linkPreviewFillCard", "showLinkTextOverlay",
    "showScreenCaptureButtonInFooter", "showCategoryFilterInFooter", "showVaultButtonInFooter",
    "showClipboardBoardsButtonInFooter", "showClearHistoryInFooter", "showPausePlayInFooter",
    "showQuitButtonInFooter", "showSettingsButtonInFooter", "showICloudStatusInFooter",
    "showListStyleChooserInFooter", "showHistorySnippetsTabsInFooter", "enableHotEdgeReveal",
    "autoCloseHotEdgeWindow", "hotEdgeDwellTime", "hotEdgeRevealDistance", "hotEdgeCloseDwellTime",
    "enableHotEdgeCloseDwell", "enableHotCorners", "hotCornerTopLeft", "hotCornerTopRight",
    "hotCornerBottomLeft", "hotCornerBottomRight", "enableHotCornerClose", "hotCornerDwellTime",
    "enableHotkeyPaste", "enableHistoryWindowHotkey", "historyWindowHotkeyModifiers",
    "historyWindowHotkeyKeyCode", "enablePopupHistoryHotkey", "popupHistoryHotkeyModifiers",
    "popupHistoryHotkeyKeyCode", "enableAppendTextHotkey", "appendTextHotkeyModifiers",
    "appendTextHotkeyKeyCode", "enableDynamicIslandReopenHotkey",
    "dynamicIslandReopenHotkeyModifiers", "dynamicIslandReopenHotkeyKeyCode",
    "enablePasteStackHotkey", "pasteStackHotkeyModifiers", "pasteStackHotkeyKeyCode",
    "enableFileShelfHotkey", "fileShelfHotkeyModifiers", "fileShelfHotkeyKeyCode",
    "isCloudKitSyncEnabled", "enableCloudKitToasts", "enableFileDataSync", "maxFileDataSizeMB",
    "showCopyStackOnCopy", "copyStackOpacity", "copyStackPosition", "copyStackAlwaysOnTop",
    "copyStackAutoHideDelay", "copyStackAutoHideEnabled", "hoverKeepsPreviewOpen",
    "closeWithEscapeKey", "copyStackMaxDimension", "copyStackOverlayFilename",
    "enableDynamicIslandPreview", "enableDynamicIslandTextPreview", "dynamicIslandTextSingleLine",
    "dynamicIslandStackSize", "previewMode", "openPreviewOnNotchHover", "notchHoverIntentDelay",
    "enableVirtualNotch", "showShelfOnShake", "unifiedPinButton", "useTextClippingForDragDrop",
    "autoSelectMostRecentItem", "pinnedItemsToTop", "useKeychainForSettings", "doubleClickAction",
    "enableSiriShortcuts", "enableCopyLastItemShortcut", "enablePasteLastItemShortcut",
    "enableClearHistoryShortcut", "listOrientation", "lastSelectedMenuTab", "quickPasteSelectedTab",
    "horizontalTrayExpanded", "isFooterExpanded", "sortAlphabetically", "settingsAppearanceMode",
    "ignoredApps", "omniscientShowTitleBar", "omniscientCardMinWidth", "omniscientCardSpacing",
    "omniscientSidebarWidth", "popoverAnchorEdge", "enableCopyStack", "copyStackStacked",
    "vaultSaveTextItems", "usePreciseHitTesting",
};

// What the settings backup of the sync carried (theme transparencies apart).
const QStringList kSynced = {
    "settingsAppearanceMode", "statusBarMenuWidth", "popoverHeight", "showCopyTime",
    "copyAnimationStyle", "playCopySound", "maxTextPreviewLines", "listItemFontSize",
    "enableTextPreview", "enableImagePreview", "enableRichTextDisplay", "limitTextPreviewLength",
    "customStatusBarIcon", "windowTransparency", "backgroundTransparency", "cellTransparency",
    "mainBorderTransparency", "showSourceAppIcon", "sourceAppIconSize",
    "quickPasteShowSourceAppIcon", "quickPasteShowSourceAppIconOnImages", "cardSpacing",
    "showCellBorders", "cellBorderWidth", "selectionBorderWidth", "useFixedCardHeight",
    "showListEntryTitleBar", "showQuickLookButton", "showFinderFolderButton", "showTrashButton",
    "showHeaderListStyleToggle", "cardTitleBarStyle", "cardTitleBarStyleForCardLayout",
    "showScreenCaptureButtonInFooter", "showCategoryFilterInFooter", "showVaultButtonInFooter",
    "showClearHistoryInFooter", "showPausePlayInFooter", "showQuitButtonInFooter",
    "showSettingsButtonInFooter", "useAppColoredTitleBar", "useMinimalListStyle",
    "useCardBasedLayout", "startAtLogin", "enableHotkeyPaste", "maskPasswordsFromAppleApp",
    "concealedClipboardBehavior", "singleClickAction", "doubleClickAction",
    "enableMiddleMouseButtonQuickPaste", "clipboardPollingInterval", "showOnlyTextItems",
    "autoSelectMostRecentItem", "enableHistoryWindowHotkey", "historyWindowHotkeyModifiers",
    "historyWindowHotkeyKeyCode", "enablePopupHistoryHotkey", "popupHistoryHotkeyModifiers",
    "popupHistoryHotkeyKeyCode", "enableQuickPasteHoverPreview", "enableAppendTextHotkey",
    "appendTextHotkeyModifiers", "appendTextHotkeyKeyCode", "enableDynamicIslandReopenHotkey",
    "dynamicIslandReopenHotkeyModifiers", "dynamicIslandReopenHotkeyKeyCode",
    "enableFileShelfHotkey", "fileShelfHotkeyModifiers", "fileShelfHotkeyKeyCode",
    "transformationPasteHotkeys", "copyHistoryDockPosition", "quickPasteWindowPositionMode",
    "dockedWindowAutoHide", "dockedWindowAutoHideDelay", "dockedWindowAlwaysOnTop",
    "dockedWindowEdgeOffset", "allowCoverMacOSDock", "enableHotEdgeReveal",
    "autoCloseHotEdgeWindow", "hotEdgeDwellTime", "hotEdgeRevealDistance", "enableHotCorners",
    "hotCornerTopLeft", "hotCornerTopRight", "hotCornerBottomLeft", "hotCornerBottomRight",
    "enableHotCornerClose", "hotCornerDwellTime", "copySound", "copySoundVolume",
    "isCloudKitSyncEnabled", "enableCloudKitToasts", "enableFileDataSync", "maxFileDataSizeMB",
    "enableImageTextSearch", "enableAppleIntelligence", "showAppleIntelligenceButton",
    "imagePreviewSize", "showImagePreviewInList", "imagePreviewFillCard", "linkPreviewSize",
    "linkPreviewFillCard", "enableLinkPreviews", "unifiedPinButton", "useTextClippingForDragDrop",
    "enableSiriShortcuts", "enableCopyLastItemShortcut", "enablePasteLastItemShortcut",
    "enableClearHistoryShortcut", "showCopyStackOnCopy", "copyStackOpacity", "copyStackPosition",
    "copyStackAlwaysOnTop", "copyStackAutoHideDelay", "copyStackAutoHideEnabled",
    "hoverKeepsPreviewOpen", "closeWithEscapeKey", "copyStackMaxDimension",
    "copyStackOverlayFilename", "enableDynamicIslandPreview", "enableDynamicIslandTextPreview",
    "dynamicIslandTextSingleLine", "dynamicIslandStackSize", "previewMode",
};

// What Safe Mode never touches.
const QStringList kPrivacy = {
    "ignoredApps", "concealedClipboardBehavior", "maskPasswordsFromAppleApp",
    "requireAuthToRevealPasswords", "requireAuthOnOpen", "clearHistoryOnScreenLock",
    "clearHistoryOnSleep", "isCloudKitSyncEnabled",
};

QSet<QString> setOf(const QStringList& keys) { return QSet<QString>(keys.cbegin(), keys.cend()); }

// Every theme's three transparencies, theme by theme, as the themes name them.
QStringList themeKeys() {
  QStringList keys;
  for (AppTheme theme : AppThemes::allCases())
    for (const char* part : {"cell", "background", "window"})
      keys << ThemeManager::transparencyKey(theme, QLatin1String(part));
  return keys;
}

QStringList withoutFamilies(QStringList keys) {
  keys.removeIf([](const QString& key) { return key.startsWith(QLatin1String("themeTransparency.")); });
  return keys;
}

QStringList customPasteHotkeys() {
  QStringList keys;
  for (int slot = 0; slot <= 9; ++slot)
    keys << QStringLiteral("customPasteHotkey%1Modifiers").arg(slot)
         << QStringLiteral("customPasteHotkey%1KeyCode").arg(slot);
  return keys;
}

TEST(SettingsTable, ItsExportSyncAndPrivacyKeysAreTheOnesPinned) {
  // The per-theme transparencies are exported and synced too.
  const QStringList themes = themeKeys();
  EXPECT_EQ(setOf(keysWith(SettingsDefaults::kExport)), setOf(kExported + themes));
  EXPECT_EQ(setOf(keysWith(SettingsDefaults::kSync)), setOf(kSynced + themes));
  EXPECT_EQ(setOf(keysWith(SettingsDefaults::kPrivacy)), setOf(kPrivacy));
  EXPECT_EQ(setOf(keysWith(SettingsDefaults::kGuarded)),
            setOf({QStringLiteral("requireAuthOnOpen"), QStringLiteral("requireAuthToRevealPasswords"),
                   QStringLiteral("concealedClipboardBehavior")}));
}

// Safe Mode: the keys it backs up in no restore group are the hot corners and the families;
// what it keeps in place it backs up; it never touches a privacy key.
// Reset All Settings takes back every key of the table but the kept ones, the hotkeys among them.
TEST(SettingsTable, SafeModeAndResetAllFollowTheFlags) {
  const unsigned groupBits[] = {SettingsDefaults::kWindowGroup & ~SettingsDefaults::kSafeMode,
                                SettingsDefaults::kLookGroup & ~SettingsDefaults::kSafeMode,
                                SettingsDefaults::kBehaviorGroup & ~SettingsDefaults::kSafeMode,
                                SettingsDefaults::kDataGroup & ~SettingsDefaults::kSafeMode};
  QStringList withoutGroup;
  for (const SettingsDefaults::Entry& entry : SettingsDefaults::table()) {
    SCOPED_TRACE(entry.key);
    bool grouped = false;
    for (unsigned bit : groupBits) grouped = grouped || (entry.flags & bit);
    if (!grouped && (entry.flags & SettingsDefaults::kSafeMode))
      withoutGroup << QLatin1String(entry.key);
    if (entry.flags & SettingsDefaults::kPrivacy) {
      EXPECT_FALSE(entry.flags & SettingsDefaults::kSafeMode);
    }
    if (entry.flags & SettingsDefaults::kSafeModeKeeps) {
      EXPECT_TRUE(entry.flags & SettingsDefaults::kSafeMode);
    }
  }
  for (const QString& key : withoutGroup)
    EXPECT_TRUE(key.startsWith(QLatin1String("hotCorner")) ||
                key.startsWith(QLatin1String("enableHotCorner")) ||
                key.startsWith(QLatin1String("themeTransparency.")))
        << key.toStdString();
  EXPECT_FALSE(withoutGroup.isEmpty());
  EXPECT_EQ(
      setOf(keysWith(SettingsDefaults::kSafeModeKeeps)),
      setOf({QStringLiteral("windowTransparency"), QStringLiteral("backgroundTransparency")}));

  const QSet<QString> reset = setOf(SettingsDefaults::keysResetByResetAll());
  const QSet<QString> kept = setOf(keysWith(SettingsDefaults::kKeepOnReset));
  EXPECT_FALSE(reset.intersects(kept));
  for (const QString& key : SettingsDefaults::registration().keys())
    EXPECT_TRUE(reset.contains(key) || kept.contains(key)) << key.toStdString();
  for (const QString& key : HotkeySet::registeredDefaults().keys() + customPasteHotkeys())
    EXPECT_TRUE(reset.contains(key)) << key.toStdString();
  // What the user chose to keep apart from the settings stays: the sync's switch, the store's
  // folder and the ignored programs.
  for (const char* key : {"isCloudKitSyncEnabled", "clipboardStorageFolderPath", "ignoredApps"})
    EXPECT_TRUE(kept.contains(QLatin1String(key))) << key;
}

TEST(SettingsTable, EveryOwnerTakesItsListFromTheTable) {
  // Each list as it was before the families went into the table: the fixed keys, then the
  // per-theme transparencies, theme by theme.
  const QStringList themes = themeKeys();
  EXPECT_EQ(SettingsDocument::exportKeys(),
            withoutFamilies(keysWith(SettingsDefaults::kExport)) + themes);
  EXPECT_EQ(SettingsSyncManager::syncedSettingsKeys(),
            withoutFamilies(keysWith(SettingsDefaults::kSync)) + themes);
  EXPECT_EQ(SafeMode::keySet(), withoutFamilies(keysWith(SettingsDefaults::kSafeMode)) + themes);
  ASSERT_EQ(SafeMode::restoreGroups().size(), 4);
  EXPECT_EQ(SafeMode::restoreGroups()[0].second, keysWith(SettingsDefaults::kWindowGroup));
  EXPECT_EQ(SafeMode::restoreGroups()[1].second, keysWith(SettingsDefaults::kLookGroup));
  EXPECT_EQ(SafeMode::restoreGroups()[2].second, keysWith(SettingsDefaults::kBehaviorGroup));
  EXPECT_EQ(SafeMode::restoreGroups()[3].second, keysWith(SettingsDefaults::kDataGroup));
  QStringList keptWithADefault = keysWith(SettingsDefaults::kKeepOnReset);
  keptWithADefault.removeIf([](const QString& key) { return !SettingsDefaults::find(key); });
  EXPECT_EQ(setOf(SettingsGuards::keysKeptByReset()), setOf(keptWithADefault));
}

// A store holding every declared setting exports what the export carried before the lists went
// into the table: the same keys with the same values, member for member.
TEST(SettingsTable, AnExportOfEverySettingCarriesWhatItDidBefore) {
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  for (const SettingsDefaults::Entry& entry : SettingsDefaults::table())
    defaults.set(QLatin1String(entry.key), entry.value);
  const QStringList themes = themeKeys();
  for (const QString& key : themes) defaults.set(key, 42.0);
  const SettingsDocument::Document document =
      SettingsDocument::makeExport(defaults, SettingsDocument::exportKeys(), std::nullopt);
  QSet<QString> expected = setOf(kExported + themes);
  EXPECT_EQ(setOf(document.settings.keys()), expected);
  for (const QString& key : kExported)
    EXPECT_EQ(document.settings.value(key),
              SettingsDocument::fromUserDefaultsValue(SettingsDefaults::value(key)))
        << key.toStdString();
  // An import of that document writes every one of them back.
  const SettingsDocument::Plan plan =
      SettingsDocument::plan(document.settings, SettingsDocument::exportKeys());
  EXPECT_TRUE(plan.refused.isEmpty()) << plan.refused.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(plan.skipped, 0);
  EXPECT_EQ(plan.writes.size(), expected.size());
}

// Each entry is sound on its own: one entry per key, a default of one of the five kinds that its
// own range and choices admit unchanged, a range for every number, and flags that agree.
TEST(SettingsTable, EveryEntryIsSound) {
  QSet<QString> seen;
  for (const SettingsDefaults::Entry& entry : SettingsDefaults::table()) {
    const QString key = QLatin1String(entry.key);
    SCOPED_TRACE(entry.key);
    EXPECT_FALSE(seen.contains(key)) << "declared twice";
    seen.insert(key);
    const int kind = entry.value.typeId();
    const bool ownKind = kind == QMetaType::Bool || kind == QMetaType::LongLong ||
                         kind == QMetaType::Double || kind == QMetaType::QString ||
                         kind == QMetaType::QByteArray || kind == QMetaType::QDateTime;
    // Lists, dictionaries and values of any kind are their readers' to check.
    const bool readersKind = kind == QMetaType::QVariantList || kind == QMetaType::QVariantMap ||
                             kind == QMetaType::UnknownType;
    EXPECT_TRUE(ownKind || (readersKind && (entry.flags & SettingsDefaults::kNoDefault)));
    if (entry.flags & SettingsDefaults::kNoDefault) {
      EXPECT_EQ(SettingsDefaults::find(key), nullptr);
      EXPECT_FALSE(SettingsDefaults::value(key).isValid());
      EXPECT_FALSE(entry.flags & SettingsDefaults::kExport) << "an import would not check it";
      continue;
    }
    EXPECT_EQ(SettingsDefaults::find(key), &entry);
    // A date has no default: none is registered, and no date is no value a writer may store.
    if (kind == QMetaType::QDateTime) {
      EXPECT_FALSE(entry.value.toDateTime().isValid());
      EXPECT_FALSE(SettingsDefaults::registration().contains(key));
      EXPECT_FALSE(SettingsDefaults::admit(key, entry.value).value.has_value());
      continue;
    }
    if (kind == QMetaType::LongLong || kind == QMetaType::Double) {
      EXPECT_LT(entry.lower, entry.upper) << "a number needs its range";
    }
    if (entry.choices) {
      EXPECT_EQ(kind, QMetaType::QString);
    }
    // The windows' sizes default to 0, "not sized yet", below the least size a user can give.
    const bool notSizedYet = kind == QMetaType::Double && entry.value.toDouble() == 0 &&
                             entry.lower > 0;
    if (notSizedYet) {
      EXPECT_TRUE(key == QLatin1String("statusBarMenuWidth") || key == QLatin1String("popoverHeight") ||
                  key == QLatin1String("copyStackMaxDimension"));
      continue;
    }
    const SettingsDefaults::Admission admitted = SettingsDefaults::admit(key, entry.value);
    ASSERT_TRUE(admitted.value.has_value()) << admitted.refusal.toStdString();
    EXPECT_EQ(*admitted.value, entry.value);
    EXPECT_FALSE(admitted.clamped);
    // What the user keeps out of the history is neither reset by Safe Mode nor kept by it.
    if (entry.flags & SettingsDefaults::kPrivacy) {
      EXPECT_FALSE(entry.flags & SettingsDefaults::kSafeMode);
    }
    if (entry.flags & SettingsDefaults::kSafeModeKeeps) {
      EXPECT_TRUE(entry.flags & SettingsDefaults::kSafeMode);
    }
  }
}

// Every theme the Settings window offers is a choice the table takes (an import or a typed write
// of one refused would leave the menu showing a theme it cannot keep).
TEST(SettingsTable, EveryThemeTheMenuOffersIsAStoredChoiceItTakes) {
  for (AppTheme theme : AppThemes::selectableCases()) {
    SCOPED_TRACE(AppThemes::rawValue(theme).toStdString());
    EXPECT_TRUE(SettingsDefaults::admit(Settings::selectedTheme.key(), AppThemes::rawValue(theme))
                    .value.has_value());
  }
}

// The bug report shows switches, numbers and choices, never a path, an address or a list the
// user typed.
TEST(SettingsTable, TheBugReportShowsNoTextTheUserTyped) {
  for (const QString& key : keysWith(SettingsDefaults::kReport)) {
    const SettingsDefaults::Entry* entry = SettingsDefaults::find(key);
    ASSERT_NE(entry, nullptr) << key.toStdString();
    const int kind = entry->value.typeId();
    EXPECT_NE(kind, QMetaType::QByteArray) << key.toStdString();
    if (kind == QMetaType::QString) {
      EXPECT_TRUE(entry->choices || entry->value.toString().size() > 0) << key.toStdString();
    }
  }
}

}  // namespace

// The per-theme transparencies are one family of the table: a key for each theme and surface,
// each theme's own defaults, one range for all, no default registered and nothing Reset All
// Settings takes back.
TEST(SettingsTable, TheThemeTransparenciesAreOneFamilyWithEachThemesDefaults) {
  const auto& family = Settings::themeTransparency;
  EXPECT_EQ(family.key(QStringLiteral("Candy Shop"), QStringLiteral("cell")),
            QStringLiteral("themeTransparency.Candy Shop.cell"));
  const QStringList keys = family.keys();
  ASSERT_EQ(keys.size(), AppThemes::allCases().size() * 3);
  for (AppTheme theme : AppThemes::allCases())
    for (const char* part : {"cell", "background", "window"})
      EXPECT_TRUE(keys.contains(ThemeManager::transparencyKey(theme, QLatin1String(part))));
  EXPECT_TRUE(family.owns(QStringLiteral("themeTransparency.Glass.window")));
  EXPECT_FALSE(family.owns(QStringLiteral("windowTransparency")));

  struct Case {
    AppTheme theme;
    ThemeTransparency expected;
  };
  const Case cases[] = {
      {AppTheme::clear, {70, 20, 100}},      {AppTheme::light, {90, 50, 100}},
      {AppTheme::dark, {90, 85, 100}},       {AppTheme::system, {90, 20, 100}},
      {AppTheme::candyShop, {85, 50, 100}},  {AppTheme::glass, {100, 50, 100}},
      {AppTheme::frostedGlass, {25, 50, 100}}, {AppTheme::blueberry, {85, 100, 100}},
      {AppTheme::campfire, {85, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AppThemes::rawValue(c.theme).toStdString());
    const ThemeTransparency actual = ThemeManager::defaultTransparency(c.theme);
    EXPECT_EQ(actual.cell, c.expected.cell);
    EXPECT_EQ(actual.background, c.expected.background);
    EXPECT_EQ(actual.window, c.expected.window);
  }

  const QVariantMap registered = SettingsDefaults::registration();
  const QStringList resetAll = SettingsDefaults::keysResetByResetAll();
  for (const QString& key : keys) {
    EXPECT_FALSE(registered.contains(key)) << key.toStdString();
    EXPECT_FALSE(resetAll.contains(key)) << key.toStdString();
  }
  const QString key = QStringLiteral("themeTransparency.Glass.window");
  EXPECT_EQ(SettingsDefaults::admit(key, 150.0).value, QVariant(100.0));
  EXPECT_FALSE(SettingsDefaults::admit(key, QStringLiteral("half")).value);
}

// A family without parts has a key for each member: the prefix and the member, as the docked
// window's sizes were always stored.
TEST(SettingsTable, AFamilyWithoutPartsKeysEachMemberByItsName) {
  const auto& family = Settings::dockedWindowWidth;
  EXPECT_EQ(family.key(QStringLiteral("left")), QStringLiteral("dockedWindowWidth_left"));
  EXPECT_EQ(family.keys(), QStringList({"dockedWindowWidth_top", "dockedWindowWidth_bottom",
                                        "dockedWindowWidth_left", "dockedWindowWidth_right"}));
  EXPECT_TRUE(family.owns(QStringLiteral("dockedWindowWidth_right")));
  EXPECT_FALSE(Settings::dockedWindowHeight.owns(QStringLiteral("dockedWindowWidth_right")));
  EXPECT_EQ(family.defaultValue(QStringLiteral("top")), 0.0);
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  EXPECT_EQ(family.get(QStringLiteral("left"), defaults), 0.0);
  EXPECT_TRUE(family.set(QStringLiteral("left"), 250000.0, defaults));
  EXPECT_EQ(defaults.storedValue(QStringLiteral("dockedWindowWidth_left")), QVariant(100000.0));
  EXPECT_TRUE(Settings::dockedWindowX.set(QStringLiteral("top"), -640.0, defaults));
  EXPECT_EQ(Settings::dockedWindowX.get(QStringLiteral("top"), defaults), -640.0);
}

// Whatever wrote the settings (an editor, a script, an older version), a value the table
// refuses reads as the setting's default where it is read, and a number outside a decimal
// setting's range reads clamped into it; values within the table read as they are.
TEST(SettingsTable, AStoredValueTheTableRefusesReadsAsItsDefault) {
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  const QString folder = QChar(0x202E) + QStringLiteral("A").repeated(10 * 1024 * 1024);
  defaults.set(Settings::clipboardStorageFolderPath.key(), folder);
  defaults.set(Settings::maxClipboardItems.key(), qint64(0));
  defaults.set(Settings::copyHistoryDockPosition.key(), QStringLiteral("sideways"));
  defaults.set(Settings::clipboardPollingInterval.key(), 600.0);
  defaults.set(Settings::categoryBorderWidth.key(), qint64(3));
  defaults.set(Settings::settingsAppearanceMode.key(), QStringLiteral("dark"));
  EXPECT_EQ(Settings::clipboardStorageFolderPath.get(defaults), QString());
  EXPECT_EQ(Settings::maxClipboardItems.get(defaults), 30);
  EXPECT_EQ(Settings::copyHistoryDockPosition.get(defaults), QStringLiteral("right"));
  EXPECT_EQ(Settings::clipboardPollingInterval.get(defaults), 5.0);
  EXPECT_EQ(Settings::categoryBorderWidth.get(defaults), 3);
  EXPECT_EQ(Settings::settingsAppearanceMode.get(defaults), QStringLiteral("dark"));
  // A sane folder reads as it is.
  defaults.set(Settings::clipboardStorageFolderPath.key(), QStringLiteral("/srv/clips"));
  EXPECT_EQ(Settings::clipboardStorageFolderPath.get(defaults), QStringLiteral("/srv/clips"));
}
