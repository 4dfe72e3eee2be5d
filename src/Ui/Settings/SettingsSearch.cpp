// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsSearch.h"

#include "Base/LocalizedStrings.h"
#include "Ui/Settings/HelpCenterPage.h"

namespace {

SettingControlType toggle(const char* key) {
  SettingControlType type;
  type.kind = SettingControlType::toggle;
  type.key = QLatin1String(key);
  return type;
}

SettingControlType slider(const char* key, double minimum, double maximum) {
  SettingControlType type;
  type.kind = SettingControlType::slider;
  type.key = QLatin1String(key);
  type.minimum = minimum;
  type.maximum = maximum;
  return type;
}

SettingControlType picker(const char* key, QList<QPair<QString, QString>> options) {
  SettingControlType type;
  type.kind = SettingControlType::picker;
  type.key = QLatin1String(key);
  type.options = std::move(options);
  return type;
}

SearchableSetting entry(const char* id, const QString& title, QStringList keywords,
                        const QString& group, SettingControlType control = {}) {
  SearchableSetting setting;
  setting.id = QLatin1String(id);
  setting.title = title;
  setting.keywords = std::move(keywords);
  setting.section = SettingsSection::general;
  setting.groupTitle = group;
  setting.controlType = std::move(control);
  return setting;
}

QString localized(const char* key) { return LocalizedStrings::localized(QLatin1String(key)); }

SearchableSetting entryIn(SettingsSection section, const char* id, const QString& title,
                          QStringList keywords, const QString& group,
                          SettingControlType control = {}) {
  SearchableSetting setting = entry(id, title, std::move(keywords), group, std::move(control));
  setting.section = section;
  return setting;
}

}  // namespace

QList<SearchableSetting> SearchableSetting::allSettings() {
  const QString behavior = localized("settings.section.behavior");
  const QString privacy = QStringLiteral("Privacy & Security");
  const QString position = localized("settings.section.window.position");
  const QString visibility = QStringLiteral("Copy History Window Visibility");
  const QString hotEdges = localized("settings.section.hotedges");
  const QString sound = localized("settings.section.sound");
  const QString icon = localized("settings.section.statusbar.icon");
  const QString advanced = localized("settings.section.advanced");
  const QString reset = localized("settings.section.reset");
  const QString appearance = localized("settings.section.appearance");
  const QString copyPreview = localized("copypreview.section.behavior");
  const QString copyWindow = localized("copypreview.section.behavior.window");
  QList<SearchableSetting> all = {
      entry("singleClickAction", QStringLiteral("Single-Click Action"), {"click", "select", "copy", "paste"},
            behavior),
      entry("doubleClickAction", QStringLiteral("Double-Click Action"), {"double", "click", "paste"},
            behavior),
      entry("keepForever", QStringLiteral("Keep list items forever"), {"history", "unlimited", "forever"},
            behavior),
      entry("historyLimit", QStringLiteral("History limit"),
            {"history", "limit", "maximum", "items", "count"}, behavior),
      entry("timeLimit", QStringLiteral("Time limit"), {"history", "age", "days", "older"}, behavior),
      entry("startAtLogin", QStringLiteral("Start at Login"), {"login", "startup", "autostart", "launch"},
            behavior, toggle("startAtLogin")),
      entry("playCopySound", QStringLiteral("Play Sound on Copy"), {"sound", "audio", "copy"}, behavior,
            toggle("playCopySound")),
      entry("languageModel", QStringLiteral("On-Device Intelligence"),
            {"intelligence", "language model", "analysis", "analyze", "writing tools", "ai",
             "llm"},
            behavior, toggle("enableAppleIntelligence")),
      entry("languageModelServerURL", QStringLiteral("Language Model Server"),
            {"language model", "server", "llama", "ollama", "localai", "openai", "ai"}, behavior),
      entry("theme", localized("settings.appearance.theme"), {"theme", "color", "dark", "light", "look"},
            appearance),
      entry("windowTransparency", QStringLiteral("Window Transparency"),
            {"transparency", "opacity", "window"}, appearance),
      entry("backgroundTransparency", QStringLiteral("Background Transparency"),
            {"transparency", "opacity", "background"}, appearance),
      entry("fontSize", QStringLiteral("List item font size"), {"font", "text", "size"}, appearance),
      entry("hoverPreview", localized("settings.preview.hover.label"), {"hover", "preview", "popup"},
            appearance),
      entry("limitTextPreview", localized("settings.preview.limit.label"), {"limit", "preview", "long"},
            appearance, toggle("limitTextPreviewLength")),
      entry("richTextDisplay", localized("settings.preview.richtext.label"), {"rich text", "formatting", "html"},
            appearance, toggle("enableRichTextDisplay")),
      entry("listStyle", QStringLiteral("List Style"), {"list", "cards", "minimal", "compact", "style"},
            appearance),
      entry("previewLines", localized("settings.preview.textlines.label"), {"lines", "preview", "text"},
            appearance),
      entry("cardSpacing", QStringLiteral("Item Spacing"), {"spacing", "gap", "cards"}, appearance),
      entry("cellBorders", localized("settings.preview.border.show"), {"border", "outline", "cells"},
            appearance, toggle("showCellBorders")),
      entry("selectionBorderWidth", QStringLiteral("Selection Border Width"), {"selection", "border"},
            appearance),
      entry("fixedCardHeight", localized("settings.general.fixed.height"), {"height", "cards", "fixed"},
            appearance, toggle("useFixedCardHeight")),
      entry("imagePreview", QStringLiteral("Show image preview in list"), {"image", "picture", "thumbnail"},
            appearance, toggle("showImagePreviewInList")),
      entry("linkPreview", localized("settings.general.linkpreview.label"), {"link", "url", "preview"},
            appearance, toggle("enableLinkPreviews")),
      entry("showOnlyTextItems", localized("settings.preview.textonly.label"), {"text", "only", "filter"},
            appearance, toggle("showOnlyTextItems")),
      entry("titleBarSettings", localized("settings.preview.titlebar.show"),
            {"title bar", "app icon", "source", "style"}, appearance),
      entry("itemToolbarSettings", localized("settings.toolbar.title"), {"buttons", "toolbar", "order"},
            appearance),
      entry("headerIcons", QStringLiteral("Header Icons"), {"header", "icons", "toolbar", "order"},
            appearance),
      entry("footerIcons", QStringLiteral("Footer Icons"), {"footer", "icons", "toolbar", "order"},
            appearance),
      entry("requireAuth", QStringLiteral("Require Password to Open"), {"password", "lock", "security"},
            privacy),
      entry("autoClearHistory", QStringLiteral("Clear History Automatically"),
            {"clear", "quit", "lock", "sleep", "privacy"}, privacy),
      entry("clipboardDataLocation", QStringLiteral("Clipboard Data Location"),
            {"database", "folder", "storage", "move", "location"}, privacy),
      entry("passwordManagerPrivacy", QStringLiteral("Password Manager Clipboard Privacy"),
            {"password", "concealed", "mask", "1password", "bitwarden", "keepass"}, privacy),
      entry("requireAuthToReveal", QStringLiteral("Require Authentication to Reveal"),
            {"password", "reveal", "concealed"}, privacy),
      entry("autoStripTracking", QStringLiteral("Remove Tracking from Links"),
            {"tracking", "links", "utm", "privacy"}, privacy, toggle("autoStripTrackingFromLinks")),
      entry("dockPosition", QStringLiteral("Window Position"), {"dock", "edge", "floating", "position"},
            position),
      entry("alwaysOnTop", QStringLiteral("Always on Top"), {"pin", "float", "above"}, position,
            toggle("dockedWindowAlwaysOnTop")),
      entry("showWindowOnCopy", QStringLiteral("Show Window on Copy"), {"open", "copy", "window"}, position,
            toggle("showHistoryWindowOnCopy")),
      entry("closeWindowOnCopyFromList", QStringLiteral("Close After Copying"), {"close", "copy"},
            position, toggle("closeWindowOnCopyFromList")),
      entry("unifiedPinButton", QStringLiteral("One Pin Button"), {"pin", "button"}, position,
            toggle("unifiedPinButton")),
      entry("windowAppearAnimation", QStringLiteral("Appear Animation"), {"animation", "fade", "slide"},
            position,
            picker("windowAppearAnimation", {{QStringLiteral("fade"), QStringLiteral("Fade")},
                                             {QStringLiteral("slide"), QStringLiteral("Slide")},
                                             {QStringLiteral("instant"), QStringLiteral("Instant")}})),
      entry("dockedWindowEdgeOffset", QStringLiteral("Distance from Edge"), {"edge", "offset", "gap"},
            visibility, slider("dockedWindowEdgeOffset", 0, 200)),
      entry("autoHide", QStringLiteral("Hide on a Click Elsewhere"),
            {"auto hide", "hide", "hide when", "click outside", "docked"},
            visibility, toggle("dockedWindowAutoHide")),
      entry("allowCoverMacOSDock", QStringLiteral("Cover Panels"), {"panel", "dock", "taskbar"},
            visibility, toggle("allowCoverMacOSDock")),
      entry("autoDismiss", QStringLiteral("Close When Unused"), {"dismiss", "close", "idle"}, visibility,
            toggle("enableHistoryWindowAutoDismiss")),
      entry("hotEdgeReveal", QStringLiteral("Hot Edge"), {"edge", "reveal", "pointer", "mouse"}, hotEdges,
            toggle("enableHotEdgeReveal")),
      entry("hotCorners", QStringLiteral("Hot Corners"), {"corner", "pointer", "mouse"}, hotEdges,
            toggle("enableHotCorners")),
      entry("copySound", QStringLiteral("Copy Sound"), {"sound", "audio", "theme"}, sound),
      entry("copySoundVolume", QStringLiteral("Volume"), {"sound", "loud", "quiet"}, sound),
      entry("customCopySoundPath", QStringLiteral("Custom Sound File"), {"sound", "file", "audio"}, sound),
      entry("statusBarIcon", QStringLiteral("Status Icon"), {"tray", "icon", "menu bar", "panel"}, icon),
      entry("copyAnimationStyle", QStringLiteral("Copy Animation"), {"animation", "spin", "icon"}, advanced,
            picker("copyAnimationStyle", {{QStringLiteral("spin"), QStringLiteral("Spin")},
                                          {QStringLiteral("flyUp"), QStringLiteral("Fly Up")},
                                          {QStringLiteral("blink"), QStringLiteral("Blink")},
                                          {QStringLiteral("pulse"), QStringLiteral("Pulse")},
                                          {QStringLiteral("none"), QStringLiteral("None")}})),
      entry("showLastCopiedInMenuBar", QStringLiteral("Show Last Copied Item"),
            {"tray", "preview", "tooltip", "last"}, advanced, toggle("showLastCopiedInMenuBar")),
      entry("imageTextSearch", QStringLiteral("Search Text in Images"), {"ocr", "image", "text", "search"},
            advanced, toggle("enableImageTextSearch")),
      entry("objectCopyPaste", QStringLiteral("Object Copy & Paste"),
            {"object", "private", "format", "shapes"}, advanced, toggle("enableObjectCopyPaste")),
      entry("middleMouseQuickPaste", QStringLiteral("Middle Button Opens Quick Paste"),
            {"middle", "mouse", "quick paste"}, advanced, toggle("enableMiddleMouseButtonQuickPaste")),
      entry("textSelectionPopup", QStringLiteral("Actions for Selected Text"), {"selection", "popup"},
            advanced, toggle("enableTextSelectionPopup")),
      entry("autoSelectMostRecent", QStringLiteral("Select the Newest Item"), {"select", "newest", "recent"},
            advanced, toggle("autoSelectMostRecentItem")),
      entry("smartSearchFilters", QStringLiteral("Smart Search Filters"), {"search", "filter", "token"},
            advanced, toggle("enableSmartSearchFilters")),
      entry("pinnedItemsToTop", QStringLiteral("Pinned Items First"), {"pin", "top", "order"}, advanced,
            toggle("pinnedItemsToTop")),
      entry("clipboardPollingInterval", QStringLiteral("Clipboard Check Interval"),
            {"polling", "interval", "check"}, advanced, slider("clipboardPollingInterval", 0.1, 5)),
      entry("settingsBackup", QStringLiteral("Back Up Settings to the Keyring"),
            {"keyring", "keychain", "backup", "secret"}, advanced),
      entry("resetAllSettings", QStringLiteral("Reset All Settings"), {"reset", "defaults"}, reset),
      entryIn(SettingsSection::copyPreview, "showCopyStackOnCopy", localized("copypreview.show.auto"),
              {"preview", "copy", "notch", "island"}, copyPreview, toggle("showCopyStackOnCopy")),
      entryIn(SettingsSection::copyPreview, "openPreviewOnNotchHover", QStringLiteral("Open on notch hover"),
              {"hover", "notch", "top"}, copyPreview, toggle("openPreviewOnNotchHover")),
      entryIn(SettingsSection::copyPreview, "hoverIntentDelay", QStringLiteral("Hover intent delay"),
              {"hover", "delay"}, copyPreview),
      entryIn(SettingsSection::copyPreview, "enableVirtualNotch", QStringLiteral("Enable on external displays"),
              {"display", "monitor", "notch"}, copyPreview, toggle("enableVirtualNotch")),
      entryIn(SettingsSection::copyPreview, "showShelfOnShake", QStringLiteral("Show file shelf on shake"),
              {"shake", "shelf", "files"}, copyPreview, toggle("showShelfOnShake")),
      entryIn(SettingsSection::copyPreview, "copyStackAutoHide", localized("copypreview.autohide.label"),
              {"hide", "auto", "delay"}, copyWindow, toggle("copyStackAutoHideEnabled")),
      entryIn(SettingsSection::categories, "categoriesSection", localized("settings.categories"),
              {"categories", "organize", "folders", "groups", "tags"},
              localized("category.section.title")),
      // Shortcuts.
      entryIn(SettingsSection::shortcuts, "hotkeyPaste", QStringLiteral("Paste History Items with Hotkeys"),
               {"hotkey", "paste", "number", "shortcut"}, QStringLiteral("Paste Hotkeys"),
               toggle("enableHotkeyPaste")),
      entryIn(SettingsSection::shortcuts, "customPasteHotkeys", QStringLiteral("Customize Individual Hotkeys"),
               {"hotkey", "custom", "paste", "shortcut"}, QStringLiteral("Paste Hotkeys"),
               toggle("useCustomPasteHotkeys")),
      entryIn(SettingsSection::shortcuts, "historyWindowHotkey", QStringLiteral("Open the History Window"),
               {"hotkey", "history", "window", "shortcut"}, QStringLiteral("History Window"),
               toggle("enableHistoryWindowHotkey")),
      entryIn(SettingsSection::shortcuts, "appendCopyHotkey", QStringLiteral("Append Selected Text"),
               {"hotkey", "append", "selection", "shortcut"}, QStringLiteral("Append to Last Copy"),
               toggle("enableAppendTextHotkey")),
      entryIn(SettingsSection::shortcuts, "reopenPreviewHotkey", QStringLiteral("Reopen the Copy Preview"),
               {"hotkey", "preview", "island", "shortcut"}, QStringLiteral("Reopen Copy Preview"),
               toggle("enableDynamicIslandReopenHotkey")),
      entryIn(SettingsSection::shortcuts, "desktopActions", QStringLiteral("Desktop Actions"),
               {"action", "command", "zelkora --action", "keyboard", "script"},
               QStringLiteral("Desktop Actions")),
      entryIn(SettingsSection::shortcuts, "enableSiriShortcuts", QStringLiteral("Show Desktop Actions"),
               {"action", "command"}, QStringLiteral("Desktop Actions"),
               toggle("enableSiriShortcuts")),
      entryIn(SettingsSection::shortcuts, "enableCopyLastItemShortcut", QStringLiteral("Copy Last Item"),
               {"action", "copy", "last"}, QStringLiteral("Desktop Actions"),
               toggle("enableCopyLastItemShortcut")),
      entryIn(SettingsSection::shortcuts, "enablePasteLastItemShortcut", QStringLiteral("Paste Last Item"),
               {"action", "paste", "last"}, QStringLiteral("Desktop Actions"),
               toggle("enablePasteLastItemShortcut")),
      entryIn(SettingsSection::shortcuts, "enableClearHistoryShortcut", QStringLiteral("Clear Clipboard History"),
               {"action", "clear", "history"}, QStringLiteral("Desktop Actions"),
               toggle("enableClearHistoryShortcut")),
      // Snippets.
      entryIn(SettingsSection::snippets, "snippetsSection", localized("settings.snippets"),
              {"snippets", "templates", "folders", "reusable text", "sort"},
              localized("snippets.title")),
      entryIn(SettingsSection::snippets, "snippets.historyTabs", localized("snippets.toggle.historyview"),
              {"snippets", "tabs", "history", "switch"}, localized("snippets.title"),
              toggle("showTabsInHistoryView")),
      // Quick Paste.
      entryIn(SettingsSection::quickPaste, "quickPasteHotkey", QStringLiteral("Quick Paste Hotkey"),
               {"quick paste", "hotkey", "popup", "shortcut"}, localized("settings.section.quickpaste"),
               toggle("enablePopupHistoryHotkey")),
      entryIn(SettingsSection::quickPaste, "quickPasteSourceAppIcon", QStringLiteral("Show source app icon"),
               {"quick paste", "icon", "app"}, QStringLiteral("Appearance"),
               toggle("quickPasteShowSourceAppIcon")),
      entryIn(SettingsSection::quickPaste, "quickPasteSourceAppIconOnImages", QStringLiteral("Show source app icon on image thumbnails"),
               {"quick paste", "icon", "image", "badge"}, QStringLiteral("Appearance"),
               toggle("quickPasteShowSourceAppIconOnImages")),
      entryIn(SettingsSection::quickPaste, "quickPastePinButton", QStringLiteral("Show pin button in title bar"),
               {"quick paste", "pin"}, QStringLiteral("Appearance"),
               toggle("quickPasteShowPinButtonInTitleBar")),
      entryIn(SettingsSection::quickPaste, "quickPasteKeepOpenAfterPaste", QStringLiteral("Keep window open after pasting"),
               {"quick paste", "pin", "keep open"}, QStringLiteral("Appearance"),
               toggle("quickPasteKeepWindowOpenAfterPaste")),
      entryIn(SettingsSection::quickPaste, "quickPasteHoverPreview", QStringLiteral("Show popup preview window on hover"),
               {"quick paste", "preview", "hover"}, QStringLiteral("Appearance"),
               toggle("enableQuickPasteHoverPreview")),
      entryIn(SettingsSection::quickPaste, "quickPasteWindowPosition", QStringLiteral("Where Quick Paste opens"),
               {"quick paste", "position", "cursor", "center"}, QStringLiteral("Window Position"),
               picker("quickPasteWindowPositionMode",
                      {{QStringLiteral("cursor"), QStringLiteral("At Cursor")},
                       {QStringLiteral("center"), QStringLiteral("Screen Center")}})),
      // Ignored applications and transformations.
      entryIn(SettingsSection::ignore, "ignoredApps", QStringLiteral("Ignored Applications"),
               {"ignore", "exclude", "application", "app", "password"},
               QStringLiteral("Ignored Applications")),
      entryIn(SettingsSection::transformations, "transformationsSection", QStringLiteral("Text Transformations"),
               {"transform", "rule", "uppercase", "format", "paste hotkey"},
               localized("settings.transformations")),
      // The Sync page.
      entryIn(SettingsSection::sync, "icloudSyncEnabled", QStringLiteral("Sync Clipboard History"),
               {"sync", "cloud", "postgresql", "devices"}, QStringLiteral("Sync"),
               toggle("isCloudKitSyncEnabled")),
      entryIn(SettingsSection::sync, "fileDataSync", QStringLiteral("Sync File Contents"), {"sync", "file", "size"},
               QStringLiteral("Sync"), toggle("enableFileDataSync")),
      entryIn(SettingsSection::sync, "manualSync", QStringLiteral("Manual Sync"), {"sync", "now", "refresh"},
               QStringLiteral("Sync Status")),
      entryIn(SettingsSection::sync, "syncDiagnostics", QStringLiteral("Diagnose Sync Issues"),
               {"sync", "diagnostics", "troubleshoot", "report"}, QStringLiteral("Troubleshooting")),
      // The Import/Export page.
      entryIn(SettingsSection::importExport, "autoExportEnabled", QStringLiteral("Export Automatically"),
               {"export", "automatic", "folder", "images", "files"},
               QStringLiteral("Automatic Export"), toggle("autoExportEnabled")),
      entryIn(SettingsSection::importExport, "exportHistory", QStringLiteral("Export Clipboard History"),
               {"export", "backup", "json", "history"}, QStringLiteral("Export")),
      entryIn(SettingsSection::importExport, "importHistory", QStringLiteral("Import Clipboard History"),
               {"import", "restore", "json", "history"}, QStringLiteral("Import")),
      entryIn(SettingsSection::importExport, "exportSettings", QStringLiteral("Export Settings"),
               {"export", "settings", "preferences", "backup"}, QStringLiteral("App Settings")),
      entryIn(SettingsSection::importExport, "importSettings", QStringLiteral("Import Settings"),
               {"import", "settings", "preferences", "restore"}, QStringLiteral("App Settings")),
      // Help.
      entryIn(SettingsSection::help, "crashReportPrompts", QStringLiteral("Crash Report Prompts"),
              {"crash", "report", "prompt"}, localized("help.title"), toggle("enableCrashReportPrompt")),
      entryIn(SettingsSection::help, "bugReport", localized("help.bugreport.title"),
              {"bug", "report", "support", "logs"}, localized("help.title")),
      entryIn(SettingsSection::help, "supportContact", localized("help.support.question"),
              {"support", "help", "contact", "email", "mail"}, localized("help.title")),
      entryIn(SettingsSection::help, "communityForum", localized("help.community.reddit.label"),
              {"community", "forum", "questions", "tips"}, localized("help.community.title")),
      entryIn(SettingsSection::help, "communityChat", QStringLiteral("Chat"),
              {"discord", "chat", "community", "server"}, localized("help.community.title")),
      entryIn(SettingsSection::help, "socialProfiles", localized("help.social.label"),
              {"social", "x", "twitter", "facebook"}, localized("help.community.title")),
      entryIn(SettingsSection::help, "featureRequests", QStringLiteral("Feature Requests & Roadmap"),
              {"feature", "request", "roadmap", "idea", "vote"}, localized("help.community.title")),
      entryIn(SettingsSection::help, "icloudTroubleshooting", QStringLiteral("Having sync issues?"),
              {"sync", "diagnose", "diagnostics", "debug", "log", "icloud"},
              QStringLiteral("Sync Troubleshooting")),
      entryIn(SettingsSection::help, "dumpClipboardMenu", QStringLiteral("Dump Clipboard Data Menu Option"),
              {"dump", "clipboard", "inspector", "debug", "menu"}, QStringLiteral("Troubleshooting"),
              toggle("enableDumpClipboardMenuOption")),
      entryIn(SettingsSection::help, "memoryStatsOverlay", QStringLiteral("Memory Stats Overlay"),
              {"memory", "stats", "overlay", "cache"}, QStringLiteral("Troubleshooting"),
              toggle("showMemoryStatsOverlay")),
      entryIn(SettingsSection::help, "clearThumbnailCache", QStringLiteral("Clear Thumbnail Cache"),
              {"thumbnail", "cache", "clear", "crash", "images"}, QStringLiteral("Troubleshooting")),
      entryIn(SettingsSection::help, "resetWindowPosition", QStringLiteral("Reset Window Size & Position"),
              {"reset", "window", "size", "position", "off-screen"}, QStringLiteral("Troubleshooting")),
      entryIn(SettingsSection::help, "phoneCompanion", localized("help.ios.label"),
              {"phone", "mobile", "ios", "iphone"}, localized("help.ios.title")),
      entryIn(SettingsSection::help, "whatsNewGuide", localized("help.guide.whatsnew.button"),
              {"what's new", "changes", "release notes", "guide"}, localized("help.guide.title")),
      entryIn(SettingsSection::help, "welcomeGuide", localized("help.guide.welcome.label"),
              {"welcome", "tour", "onboarding", "guide"}, localized("help.guide.title")),
      entryIn(SettingsSection::help, "appVersion", localized("help.version.label"),
              {"version", "about"}, localized("help.version.title")),
      entryIn(SettingsSection::help, "appBuild", localized("help.build.label"),
              {"build", "version"}, localized("help.version.title")),
      entryIn(SettingsSection::help, "termsOfUse", localized("legal.terms.label"),
              {"terms", "legal", "license"}, localized("legal.title")),
      entryIn(SettingsSection::help, "privacyPolicy", localized("legal.privacy.label"),
              {"privacy", "policy", "legal"}, localized("legal.title")),
      entryIn(SettingsSection::help, "clickDebugger", QStringLiteral("Click Behavior Debugger"),
              {"click", "double click", "debug", "trace"}, QStringLiteral("Click Behavior Debugger")),
  };
  // A link row of Help without an address is not on the page.
  all.removeIf([](const SearchableSetting& setting) {
    return setting.section == SettingsSection::help && !HelpCenterPage::showsRow(setting.id);
  });
  return all;
}

QList<SearchableSetting> SearchableSetting::search(const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return {};
  QList<SearchableSetting> found;
  for (const SearchableSetting& setting : allSettings()) {
    bool match = setting.title.toLower().contains(needle);
    for (int i = 0; !match && i < setting.keywords.size(); ++i)
      match = setting.keywords[i].toLower().contains(needle);
    match = match || setting.groupTitle.toLower().contains(needle) ||
            SettingsSections::title(setting.section).toLower().contains(needle);
    if (match) found.append(setting);
  }
  return found;
}
