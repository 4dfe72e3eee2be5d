#include "App/SafeMode.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "App/SettingsSanitizer.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ThemeManager.h"

namespace SafeMode {

#include "App/SafeModeKeys.inc"

const QList<QPair<QString, QStringList>>& restoreGroups() {
  static const QList<QPair<QString, QStringList>> groups = {
      {QStringLiteral("Window & Layout"), windowAndLayoutGroup()},
      {QStringLiteral("Appearance & Display"), appearanceGroup()},
      {QStringLiteral("Behavior & Hotkeys"), behaviorGroup()},
      {QStringLiteral("Data & Sync"), dataGroup()},
  };
  return groups;
}

const QStringList& privacyKeys() {
  static const QStringList keys = {
      QStringLiteral("ignoredApps"),
      QStringLiteral("concealedClipboardBehavior"),
      QStringLiteral("maskPasswordsFromAppleApp"),
      QStringLiteral("requireAuthToRevealPasswords"),
      QStringLiteral("requireAuthOnOpen"),
      QStringLiteral("clearHistoryOnScreenLock"),
      QStringLiteral("clearHistoryOnSleep"),
      QStringLiteral("isCloudKitSyncEnabled"),
  };
  return keys;
}

const QStringList& keysKeptByReset() {
  static const QStringList keys = {QStringLiteral("windowTransparency"),
                                   QStringLiteral("backgroundTransparency")};
  return keys;
}

const QStringList& keySet() {
  static const QStringList keys = [] {
    QStringList all;
    for (const auto& group : restoreGroups()) all += group.second;
    all += hotCornerKeys();
    all += ThemeManager::allThemeTransparencyKeys();
    all = SettingsSanitizer::uniquedKeys(all);
    for (const QString& key : privacyKeys()) all.removeAll(key);
    return all;
  }();
  return keys;
}

void requestFromModifierKey(UserDefaults& defaults) {
  defaults.set(kUseDefaultSettingsKey, true);
  defaults.set(kPromptSuppressedKey, false);
  std::printf("[SafeMode] Alt key detected at launch - forcing Safe Mode\n");
  std::fflush(stdout);
}

bool enterIfRequested(UserDefaults& defaults) {
  if (!defaults.boolValue(kUseDefaultSettingsKey).value_or(false)) return false;
  defaults.set(kPromptSuppressedKey, false);
  defaults.set(kUseDefaultSettingsKey, false);

  QVariantMap backup;
  for (const QString& key : keySet()) {
    const QVariant value = defaults.storedValue(key);
    if (value.isValid()) backup.insert(key, value);
  }
  if (!backup.isEmpty()) {
    defaults.set(kBackupKey, backup);
    std::printf("[SafeMode] Backed up %d settings\n", int(backup.size()));
  }
  for (const QString& key : keySet())
    if (!keysKeptByReset().contains(key)) defaults.remove(key);
  defaults.synchronize();
  std::printf("[SafeMode] All settings reset to defaults. Backup stored under 'settingsBackup'.\n");
  std::fflush(stdout);
  return true;
}

int backupCount(const UserDefaults& defaults) {
  return int(defaults.dictionaryValue(kBackupKey).value_or(QVariantMap()).size());
}

bool isRecoveryDialogDue(const UserDefaults& defaults, bool activatedThisLaunch) {
  if (activatedThisLaunch) return true;
  return defaults.dictionaryValue(kBackupKey).has_value() &&
         !defaults.boolValue(kPromptSuppressedKey).value_or(false);
}

bool restoreAllSettingsFromBackup(UserDefaults& defaults) {
  const std::optional<QVariantMap> backup = defaults.dictionaryValue(kBackupKey);
  if (!backup) {
    std::printf("[SafeMode] No settings backup found\n");
    std::fflush(stdout);
    return false;
  }
  for (auto it = backup->cbegin(); it != backup->cend(); ++it) defaults.set(it.key(), it.value());
  defaults.remove(kBackupKey);
  std::printf("[SafeMode] Restored %d settings from backup\n", int(backup->size()));
  std::fflush(stdout);
  return true;
}

int restoreBackupKeys(UserDefaults& defaults, const QStringList& keys) {
  std::optional<QVariantMap> backup = defaults.dictionaryValue(kBackupKey);
  if (!backup) return 0;
  int restored = 0;
  for (const QString& key : keys) {
    if (backup->isEmpty()) break;
    const auto found = backup->constFind(key);
    if (found == backup->cend()) continue;
    defaults.set(key, found.value());
    backup->remove(key);
    ++restored;
  }
  if (backup->isEmpty())
    defaults.remove(kBackupKey);
  else
    defaults.set(kBackupKey, *backup);
  return restored;
}

void deleteBackup(UserDefaults& defaults) { defaults.remove(kBackupKey); }

namespace {

// The keys the settings export writes; the per-theme transparencies follow them.
const QStringList& exportableSettingsKeys() {
  static const QStringList keys = [] {
    QStringList list = {
      QStringLiteral("startAtLogin"), QStringLiteral("copyAnimationStyle"),
      QStringLiteral("playCopySound"), QStringLiteral("singleClickAction"),
      QStringLiteral("enableMiddleMouseButtonQuickPaste"),
      QStringLiteral("quickPasteShowSourceAppIcon"),
      QStringLiteral("quickPasteShowSourceAppIconOnImages"),
      QStringLiteral("enableQuickPasteHoverPreview"),
      QStringLiteral("quickPasteWindowPositionMode"), QStringLiteral("enableTextSelectionPopup"),
      QStringLiteral("clearHistoryOnQuit"), QStringLiteral("clearHistoryOnScreenLock"),
      QStringLiteral("clearHistoryOnSleep"), QStringLiteral("enableAppleIntelligence"),
      QStringLiteral("showAppleIntelligenceButton"), QStringLiteral("enableObjectCopyPaste"),
      QStringLiteral("enableSmartSearchFilters"), QStringLiteral("clipboardPollingInterval"),
      QStringLiteral("copySound"), QStringLiteral("copySoundVolume"),
      QStringLiteral("customCopySoundPath"), QStringLiteral("statusBarMenuWidth"),
      QStringLiteral("popoverHeight"), QStringLiteral("windowTransparency"),
      QStringLiteral("backgroundTransparency"), QStringLiteral("customStatusBarIcon"),
      QStringLiteral("copyHistoryDockPosition"), QStringLiteral("dockedWindowAutoHide"),
      QStringLiteral("dockedWindowAutoHideDelay"), QStringLiteral("dockedWindowAlwaysOnTop"),
      QStringLiteral("showHistoryWindowOnCopy"), QStringLiteral("enableHistoryWindowAutoDismiss"),
      QStringLiteral("historyWindowAutoDismissDelay"), QStringLiteral("dockedWindowEdgeOffset"),
      QStringLiteral("allowCoverMacOSDock"), QStringLiteral("showCopyTime"),
      QStringLiteral("showItemNumberInsteadOfCopyTime"), QStringLiteral("maxTextPreviewLines"),
      QStringLiteral("enableTextPreview"), QStringLiteral("enableImagePreview"),
      QStringLiteral("enableRichTextDisplay"), QStringLiteral("limitTextPreviewLength"),
      QStringLiteral("showOnlyTextItems"), QStringLiteral("maskPasswordsFromAppleApp"),
      QStringLiteral("concealedClipboardBehavior"), QStringLiteral("listItemFontSize"),
      QStringLiteral("showSourceAppIcon"), QStringLiteral("sourceAppIconSize"),
      QStringLiteral("cardSpacing"), QStringLiteral("showCellBorders"),
      QStringLiteral("cellBorderWidth"), QStringLiteral("selectionBorderWidth"),
      QStringLiteral("cellBorderColor"), QStringLiteral("mainBorderTransparency"),
      QStringLiteral("useFixedCardHeight"), QStringLiteral("useMinimalListStyle"),
      QStringLiteral("minimalShowSourceAppIcon"), QStringLiteral("minimalShowCopyTime"),
      QStringLiteral("minimalShowImagePreview"), QStringLiteral("minimalItemPadding"),
      QStringLiteral("useCardBasedLayout"), QStringLiteral("useAppColoredTitleBar"),
      QStringLiteral("selectedTheme"), QStringLiteral("showListEntryTitleBar"),
      QStringLiteral("showQuickLookButton"), QStringLiteral("showFinderFolderButton"),
      QStringLiteral("showTrashButton"), QStringLiteral("showLinkButton"),
      QStringLiteral("showTTSButton"), QStringLiteral("showPinButton"),
      QStringLiteral("titleBarIconOrder"), QStringLiteral("showHeaderListStyleToggle"),
      QStringLiteral("showDetailViewButtonInHeader"),
      QStringLiteral("showCollectionsButtonInHeader"), QStringLiteral("showOverflowMenuInHeader"),
      QStringLiteral("cardTitleBarStyle"), QStringLiteral("cardTitleBarStyleForCardLayout"),
      QStringLiteral("showImagePreviewInList"), QStringLiteral("imagePreviewSize"),
      QStringLiteral("imagePreviewFillCard"), QStringLiteral("enableLinkPreviews"),
      QStringLiteral("linkPreviewSize"), QStringLiteral("linkPreviewFillCard"),
      QStringLiteral("showLinkTextOverlay"), QStringLiteral("showScreenCaptureButtonInFooter"),
      QStringLiteral("showCategoryFilterInFooter"), QStringLiteral("showVaultButtonInFooter"),
      QStringLiteral("showClipboardBoardsButtonInFooter"),
      QStringLiteral("showClearHistoryInFooter"), QStringLiteral("showPausePlayInFooter"),
      QStringLiteral("showQuitButtonInFooter"), QStringLiteral("showSettingsButtonInFooter"),
      QStringLiteral("showICloudStatusInFooter"), QStringLiteral("showListStyleChooserInFooter"),
      QStringLiteral("showHistorySnippetsTabsInFooter"), QStringLiteral("enableHotEdgeReveal"),
      QStringLiteral("autoCloseHotEdgeWindow"), QStringLiteral("hotEdgeDwellTime"),
      QStringLiteral("hotEdgeRevealDistance"), QStringLiteral("hotEdgeCloseDwellTime"),
      QStringLiteral("enableHotEdgeCloseDwell"), QStringLiteral("enableHotCorners"),
      QStringLiteral("hotCornerTopLeft"), QStringLiteral("hotCornerTopRight"),
      QStringLiteral("hotCornerBottomLeft"), QStringLiteral("hotCornerBottomRight"),
      QStringLiteral("enableHotCornerClose"), QStringLiteral("hotCornerDwellTime"),
      QStringLiteral("enableHotkeyPaste"), QStringLiteral("enableHistoryWindowHotkey"),
      QStringLiteral("historyWindowHotkeyModifiers"),
      QStringLiteral("historyWindowHotkeyKeyCode"), QStringLiteral("enablePopupHistoryHotkey"),
      QStringLiteral("popupHistoryHotkeyModifiers"), QStringLiteral("popupHistoryHotkeyKeyCode"),
      QStringLiteral("enableAppendTextHotkey"), QStringLiteral("appendTextHotkeyModifiers"),
      QStringLiteral("appendTextHotkeyKeyCode"),
      QStringLiteral("enableDynamicIslandReopenHotkey"),
      QStringLiteral("dynamicIslandReopenHotkeyModifiers"),
      QStringLiteral("dynamicIslandReopenHotkeyKeyCode"),
      QStringLiteral("enablePasteStackHotkey"), QStringLiteral("pasteStackHotkeyModifiers"),
      QStringLiteral("pasteStackHotkeyKeyCode"), QStringLiteral("enableFileShelfHotkey"),
      QStringLiteral("fileShelfHotkeyModifiers"), QStringLiteral("fileShelfHotkeyKeyCode"),
      QStringLiteral("isCloudKitSyncEnabled"), QStringLiteral("enableCloudKitToasts"),
      QStringLiteral("enableFileDataSync"), QStringLiteral("maxFileDataSizeMB"),
      QStringLiteral("showCopyStackOnCopy"), QStringLiteral("copyStackOpacity"),
      QStringLiteral("copyStackPosition"), QStringLiteral("copyStackAlwaysOnTop"),
      QStringLiteral("copyStackAutoHideDelay"), QStringLiteral("copyStackAutoHideEnabled"),
      QStringLiteral("hoverKeepsPreviewOpen"), QStringLiteral("closeWithEscapeKey"),
      QStringLiteral("copyStackMaxDimension"), QStringLiteral("copyStackOverlayFilename"),
      QStringLiteral("enableDynamicIslandPreview"),
      QStringLiteral("enableDynamicIslandTextPreview"),
      QStringLiteral("dynamicIslandTextSingleLine"), QStringLiteral("dynamicIslandStackSize"),
      QStringLiteral("previewMode"), QStringLiteral("openPreviewOnNotchHover"),
      QStringLiteral("notchHoverIntentDelay"), QStringLiteral("enableVirtualNotch"),
      QStringLiteral("showShelfOnShake"), QStringLiteral("unifiedPinButton"),
      QStringLiteral("useTextClippingForDragDrop"), QStringLiteral("autoSelectMostRecentItem"),
      QStringLiteral("pinnedItemsToTop"), QStringLiteral("useKeychainForSettings"),
      QStringLiteral("doubleClickAction"), QStringLiteral("enableSiriShortcuts"),
      QStringLiteral("enableCopyLastItemShortcut"), QStringLiteral("enablePasteLastItemShortcut"),
      QStringLiteral("enableClearHistoryShortcut"), QStringLiteral("listOrientation"),
      QStringLiteral("lastSelectedMenuTab"), QStringLiteral("quickPasteSelectedTab"),
      QStringLiteral("horizontalTrayExpanded"), QStringLiteral("isFooterExpanded"),
      QStringLiteral("sortAlphabetically"), QStringLiteral("settingsAppearanceMode"),
      QStringLiteral("ignoredApps"), QStringLiteral("omniscientShowTitleBar"),
      QStringLiteral("omniscientCardMinWidth"), QStringLiteral("omniscientCardSpacing"),
      QStringLiteral("omniscientSidebarWidth"), QStringLiteral("popoverAnchorEdge"),
      QStringLiteral("enableCopyStack"), QStringLiteral("copyStackStacked"),
      QStringLiteral("vaultSaveTextItems"), QStringLiteral("usePreciseHitTesting")};
    return list + ThemeManager::allThemeTransparencyKeys();
  }();
  return keys;
}

QJsonValue jsonValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QByteArray:
      return QJsonObject{{QStringLiteral("data"),
                          QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
      return QJsonObject{
          {QStringLiteral("date"), value.toDateTime().toUTC().toString(Qt::ISODate)}};
    case QMetaType::QVariantList: {
      QJsonArray array;
      for (const QVariant& element : value.toList()) array.append(jsonValue(element));
      return array;
    }
    case QMetaType::QVariantMap: {
      QJsonObject object;
      const QVariantMap map = value.toMap();
      for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), jsonValue(it.value()));
      return object;
    }
    default:
      return QJsonValue::fromVariant(value);
  }
}

}  // namespace

QByteArray exportDocument(const UserDefaults& defaults, const QString& appVersion, int* count) {
  const QVariantMap backup = defaults.dictionaryValue(kBackupKey).value_or(QVariantMap());
  QJsonObject settings;
  for (const QString& key : exportableSettingsKeys()) {
    const auto found = backup.constFind(key);
    if (found != backup.cend()) settings.insert(key, jsonValue(found.value()));
  }
  if (count) *count = int(settings.size());
  QJsonObject document{
      {QStringLiteral("version"), QStringLiteral("1.0")},
      {QStringLiteral("exportDate"),
       QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
      {QStringLiteral("settings"), settings},
  };
  if (!appVersion.isEmpty()) document.insert(QStringLiteral("appVersion"), appVersion);
  return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString exportFileName() {
  return QStringLiteral("zelkora_settings_backup_") +
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
         QStringLiteral(".json");
}

}  // namespace SafeMode
