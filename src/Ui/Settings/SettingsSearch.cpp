// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsSearch.h"

#include "Base/LocalizedStrings.h"
#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Ui/Settings/HelpCenterPage.h"
#include "Ui/Settings/ShortcutsPage.h"

#include <QCoreApplication>

namespace {

// Holds the index behind the settings search and answers queries against it. toggle, slider and
// picker describe the control a result can carry; entry and entryIn wrap that into a row with its
// id, title, keywords, section and group; the row functions list the rows page by page.
// allSettings() joins these lists in a fixed order and drops Help rows that their page does not
// show, and search() filters the outcome without reordering it. The index is built anew on each
// call, texts included. Toggle and picker controls point at the setting objects themselves, which
// have to outlive the rows.
SettingControlType toggle(const Settings::Setting<bool>& setting) {
  SettingControlType type;
  type.kind = SettingControlType::toggle;
  // The control names its setting by the stored key, apart from the row's id. The two can differ:
  // the row "languageModel" carries the key of Settings::enableLanguageModel.
  type.key = setting.key();
  // Keeps the address and no copy, so the argument must be a long-lived object such as those in
  // Settings. A temporary would leave the row with a dangling pointer as soon as the call ended.
  type.flag = &setting;
  return type;
}

// A slider over the setting's range in the settings table.
template <typename T>
SettingControlType slider(const Settings::Setting<T>& setting) {
  // The range is not stated at the call but looked up by key, so a slider follows the settings
  // table when its limits change there. The lookup can come back null, which the two range lines
  // below allow for.
  const SettingsDefaults::Entry* entry = SettingsDefaults::find(setting.key());
  SettingControlType type;
  type.kind = SettingControlType::slider;
  type.key = setting.key();
  // A function and not a number: it reads the setting each time it is called, so a result that
  // stays on screen can show a later change. The lambda holds its own copy of `setting`, unlike
  // toggle and picker, which keep an address.
  type.number = [setting] { return double(setting.get()); };
  // Takes a double whatever the setting's type is, so one kind of control serves whole and
  // fractional settings; the conversion back happens here and not in the caller.
  type.setNumber = [setting](double value) {
    // Chosen at compile time from T. A whole-number setting gets the nearest value: 29.6 is stored
    // as 30, where the cast alone would cut it to 29. For other types the double goes to set() as
    // it is.
    if constexpr (std::is_same_v<T, qint64>)
      return setting.set(qint64(qRound64(value)));
    else
      return setting.set(value);
  };
  // A key without a table entry gets 0 for both ends, a range with no width, instead of a null
  // dereference. A setting meant for a slider therefore needs its limits in the settings table.
  type.minimum = entry ? entry->lower : 0;
  type.maximum = entry ? entry->upper : 0;
  return type;
}

// Each option pairs a fixed word with its label, such as "fade" with the translated "Fade". The
// fixed word comes first and stays untranslated; swapping the two would put a text that changes
// with the language where a constant one is expected. The list is taken by value and moved on, so
// callers can write it in place.
SettingControlType picker(const Settings::Setting<QString>& setting,
                          QList<QPair<QString, QString>> options) {
  SettingControlType type;
  type.kind = SettingControlType::picker;
  type.key = setting.key();
  // Held by address, under the same lifetime rule as the flag of a toggle: the setting must
  // outlive the row.
  type.choice = &setting;
  type.options = std::move(options);
  return type;
}

// Fills in one row. Without a `control` the row keeps a default-made one, tied to no setting, and
// the result can only lead to its page. For SettingsPage::row() to find the row, the id has to be
// the anchor id that the page registers; an id the page does not know gives null there.
SearchableSetting entry(const QString& id, const QString& title, QStringList keywords,
                        const QString& group, SettingControlType control = {}) {
  SearchableSetting setting;
  setting.id = id;
  setting.title = title;
  setting.keywords = std::move(keywords);
  // Filed under General because generalRows calls this function directly. Rows of other pages come
  // through entryIn, which replaces the section; calling entry for them would place them on the
  // wrong page.
  setting.section = SettingsSection::general;
  setting.groupTitle = group;
  setting.controlType = std::move(control);
  return setting;
}

// Looks a text up by its key, as in "settings.section.sound". This is the second source of texts
// here, besides QCoreApplication::translate, which is given the English text itself. The key is
// read as Latin-1, so it has to stay within those characters.
QString localized(const char* key) { return LocalizedStrings::localized(QLatin1String(key)); }

// Leaves the filling of the fields to entry and then overrides the section, so a new field of
// SearchableSetting needs its line in one place only.
SearchableSetting entryIn(SettingsSection section, const QString& id, const QString& title,
                          QStringList keywords, const QString& group,
                          SettingControlType control = {}) {
  SearchableSetting setting = entry(id, title, std::move(keywords), group, std::move(control));
  setting.section = section;
  return setting;
}

// The General page.
QList<SearchableSetting> generalRows() {
  // The headings are looked up once and shared by the rows below them. They are more than
  // decoration, as search() compares them too: a query that matches a heading brings up each row
  // under it, even a row whose own title and keywords do not contain the word.
  const QString behavior = localized("settings.section.behavior");
  // The context and the English text are written out as literals in each translate call because
  // Qt's lupdate collects them from the source. A helper that took them as variables would hide
  // them from it. With English texts, the query "privacy" matches this heading and so also finds
  // "Clipboard Data Location", whose title and keywords lack the word.
  const QString privacy = QCoreApplication::translate("SettingsSearch", "Privacy & Security");
  // Rows about where the window sits and how it opens and closes. "dockPosition" carries no
  // control, so its result just leads to the page; the appear animation is a picker, and the other
  // rows of this group are toggles.
  const QString position = localized("settings.section.window.position");
  // The edge distance is the slider of this group and takes its limits from the settings table, so
  // that setting needs an entry there. The rows beside it are toggles.
  const QString visibility = QCoreApplication::translate("SettingsSearch", "Copy History Window Visibility");
  // Both rows here are also found by "pointer" and "mouse", words that their titles lack.
  const QString hotEdges = localized("settings.section.hotedges");
  // None of the rows under this heading has a control. "Play Sound on Copy" is not among them: it
  // stands under the behavior heading with a toggle, and the query "sound" reaches it through its
  // title.
  const QString sound = localized("settings.section.sound");
  const QString icon = localized("settings.section.statusbar.icon");
  // Mixes the kinds of control: a picker for the copy animation, a slider for the check interval,
  // toggles, and no control at all for the keyring backup, whose result leads to its page.
  const QString advanced = localized("settings.section.advanced");
  // One row and no control: a search result cannot start the reset, it can only point to the place
  // where it is offered.
  const QString reset = localized("settings.section.reset");
  // Several rows here stand for more than one switch, such as "titleBarSettings" or "headerIcons".
  // They carry a handwritten id and no control, and the keywords name the things to be found
  // inside, for instance "order" or "app icon".
  const QString appearance = localized("settings.section.appearance");
  // The order of the rows is the order of the results, as nothing sorts them later. Keywords are
  // plain English and not translated, so an English word finds a row in any interface language.
  // The rows "requireAuth", "requireAuthToReveal" and "passwordManagerPrivacy" carry no control on
  // purpose of the index: a result holds no handle on settings that SettingsGuards puts behind the
  // password. Keep that in mind before giving one of them a toggle.
  return {
      entry(Settings::singleClickAction.key(),
            QCoreApplication::translate("SettingsSearch", "Single-Click Action"),
            {"click", "select", "copy", "paste"}, behavior),
      entry(Settings::doubleClickAction.key(),
            QCoreApplication::translate("SettingsSearch", "Double-Click Action"),
            {"double", "click", "paste"}, behavior),
      entry("keepForever", QCoreApplication::translate("SettingsSearch", "Keep list items forever"),
            {"history", "unlimited", "forever"}, behavior),
      entry("historyLimit", QCoreApplication::translate("SettingsSearch", "History limit"),
            {"history", "limit", "maximum", "items", "count"}, behavior),
      entry("timeLimit", QCoreApplication::translate("SettingsSearch", "Time limit"),
            {"history", "age", "days", "older"}, behavior),
      entry(Settings::startAtLogin.key(),
            QCoreApplication::translate("SettingsSearch", "Start at Login"),
            {"login", "startup", "autostart", "launch"}, behavior, toggle(Settings::startAtLogin)),
      entry(Settings::playCopySound.key(),
            QCoreApplication::translate("SettingsSearch", "Play Sound on Copy"),
            {"sound", "audio", "copy"}, behavior, toggle(Settings::playCopySound)),
      entry("languageModel",
            QCoreApplication::translate("SettingsSearch", "On-Device Intelligence"),
            {"intelligence", "language model", "analysis", "analyze", "writing tools", "ai", "llm"},
            behavior, toggle(Settings::enableLanguageModel)),
      entry(Settings::languageModelServerURL.key(),
            QCoreApplication::translate("SettingsSearch", "Language Model Server"),
            {"language model", "server", "llama", "ollama", "localai", "openai", "ai"}, behavior),
      entry("theme", localized("settings.appearance.theme"),
            {"theme", "color", "dark", "light", "look"}, appearance),
      entry(Settings::windowTransparency.key(),
            QCoreApplication::translate("SettingsSearch", "Window Transparency"),
            {"transparency", "opacity", "window"}, appearance),
      entry(Settings::backgroundTransparency.key(),
            QCoreApplication::translate("SettingsSearch", "Background Transparency"),
            {"transparency", "opacity", "background"}, appearance),
      entry("fontSize", QCoreApplication::translate("SettingsSearch", "List item font size"),
            {"font", "text", "size"}, appearance),
      entry("hoverPreview", localized("settings.preview.hover.label"),
            {"hover", "preview", "popup"}, appearance),
      entry("limitTextPreview", localized("settings.preview.limit.label"),
            {"limit", "preview", "long"}, appearance, toggle(Settings::limitTextPreviewLength)),
      entry("richTextDisplay", localized("settings.preview.richtext.label"),
            {"rich text", "formatting", "html"}, appearance,
            toggle(Settings::enableRichTextDisplay)),
      entry("listStyle", QCoreApplication::translate("SettingsSearch", "List Style"),
            {"list", "cards", "minimal", "compact", "style"}, appearance),
      entry("previewLines", localized("settings.preview.textlines.label"),
            {"lines", "preview", "text"}, appearance),
      entry(Settings::cardSpacing.key(),
            QCoreApplication::translate("SettingsSearch", "Item Spacing"),
            {"spacing", "gap", "cards"}, appearance),
      entry("cellBorders", localized("settings.preview.border.show"),
            {"border", "outline", "cells"}, appearance, toggle(Settings::showCellBorders)),
      entry(Settings::selectionBorderWidth.key(),
            QCoreApplication::translate("SettingsSearch", "Selection Border Width"),
            {"selection", "border"}, appearance),
      entry("fixedCardHeight", localized("settings.general.fixed.height"),
            {"height", "cards", "fixed"}, appearance, toggle(Settings::useFixedCardHeight)),
      entry("imagePreview",
            QCoreApplication::translate("SettingsSearch", "Show image preview in list"),
            {"image", "picture", "thumbnail"}, appearance,
            toggle(Settings::showImagePreviewInList)),
      entry("linkPreview", localized("settings.general.linkpreview.label"),
            {"link", "url", "preview"}, appearance, toggle(Settings::enableLinkPreviews)),
      entry(Settings::showOnlyTextItems.key(), localized("settings.preview.textonly.label"),
            {"text", "only", "filter"}, appearance, toggle(Settings::showOnlyTextItems)),
      entry("titleBarSettings", localized("settings.preview.titlebar.show"),
            {"title bar", "app icon", "source", "style"}, appearance),
      entry("itemToolbarSettings", localized("settings.toolbar.title"),
            {"buttons", "toolbar", "order"}, appearance),
      entry("headerIcons", QCoreApplication::translate("SettingsSearch", "Header Icons"),
            {"header", "icons", "toolbar", "order"}, appearance),
      entry("footerIcons", QCoreApplication::translate("SettingsSearch", "Footer Icons"),
            {"footer", "icons", "toolbar", "order"}, appearance),
      entry("requireAuth",
            QCoreApplication::translate("SettingsSearch", "Require Password to Open"),
            {"password", "lock", "security"}, privacy),
      entry("autoClearHistory",
            QCoreApplication::translate("SettingsSearch", "Clear History Automatically"),
            {"clear", "quit", "lock", "sleep", "privacy"}, privacy),
      entry("clipboardDataLocation",
            QCoreApplication::translate("SettingsSearch", "Clipboard Data Location"),
            {"database", "folder", "storage", "move", "location"}, privacy),
      entry("passwordManagerPrivacy",
            QCoreApplication::translate("SettingsSearch", "Password Manager Clipboard Privacy"),
            {"password", "concealed", "mask", "1password", "bitwarden", "keepass"}, privacy),
      entry("requireAuthToReveal",
            QCoreApplication::translate("SettingsSearch", "Require Authentication to Reveal"),
            {"password", "reveal", "concealed"}, privacy),
      entry("autoStripTracking",
            QCoreApplication::translate("SettingsSearch", "Remove Tracking from Links"),
            {"tracking", "links", "utm", "privacy"}, privacy,
            toggle(Settings::autoStripTrackingFromLinks)),
      entry("dockPosition", QCoreApplication::translate("SettingsSearch", "Window Position"),
            {"dock", "edge", "floating", "position"}, position),
      entry("alwaysOnTop", QCoreApplication::translate("SettingsSearch", "Always on Top"),
            {"pin", "float", "above"}, position, toggle(Settings::dockedWindowAlwaysOnTop)),
      entry("showWindowOnCopy",
            QCoreApplication::translate("SettingsSearch", "Show Window on Copy"),
            {"open", "copy", "window"}, position, toggle(Settings::showHistoryWindowOnCopy)),
      entry(Settings::closeWindowOnCopyFromList.key(),
            QCoreApplication::translate("SettingsSearch", "Close After Copying"), {"close", "copy"},
            position, toggle(Settings::closeWindowOnCopyFromList)),
      entry(Settings::unifiedPinButton.key(),
            QCoreApplication::translate("SettingsSearch", "One Pin Button"), {"pin", "button"},
            position, toggle(Settings::unifiedPinButton)),
      entry(
          Settings::windowAppearAnimation.key(),
          QCoreApplication::translate("SettingsSearch", "Appear Animation"),
          {"animation", "fade", "slide"}, position,
          picker(Settings::windowAppearAnimation,
                 {{QStringLiteral("fade"), QCoreApplication::translate("SettingsSearch", "Fade")},
                  {QStringLiteral("slide"), QCoreApplication::translate("SettingsSearch", "Slide")},
                  {QStringLiteral("instant"),
                   QCoreApplication::translate("SettingsSearch", "Instant")}})),
      entry(Settings::dockedWindowEdgeOffset.key(),
            QCoreApplication::translate("SettingsSearch", "Distance from Edge"),
            {"edge", "offset", "gap"}, visibility, slider(Settings::dockedWindowEdgeOffset)),
      entry("autoHide", QCoreApplication::translate("SettingsSearch", "Hide on a Click Elsewhere"),
            {"auto hide", "hide", "hide when", "click outside", "docked"}, visibility,
            toggle(Settings::dockedWindowAutoHide)),
      entry(Settings::allowCoverPanels.key(),
            QCoreApplication::translate("SettingsSearch", "Cover Panels"),
            {"panel", "dock", "taskbar"}, visibility, toggle(Settings::allowCoverPanels)),
      entry("autoDismiss", QCoreApplication::translate("SettingsSearch", "Close When Unused"),
            {"dismiss", "close", "idle"}, visibility,
            toggle(Settings::enableHistoryWindowAutoDismiss)),
      entry("hotEdgeReveal", QCoreApplication::translate("SettingsSearch", "Hot Edge"),
            {"edge", "reveal", "pointer", "mouse"}, hotEdges,
            toggle(Settings::enableHotEdgeReveal)),
      entry("hotCorners", QCoreApplication::translate("SettingsSearch", "Hot Corners"),
            {"corner", "pointer", "mouse"}, hotEdges, toggle(Settings::enableHotCorners)),
      entry(Settings::copySound.key(), QCoreApplication::translate("SettingsSearch", "Copy Sound"),
            {"sound", "audio", "theme"}, sound),
      entry(Settings::copySoundVolume.key(),
            QCoreApplication::translate("SettingsSearch", "Volume"), {"sound", "loud", "quiet"},
            sound),
      entry(Settings::customCopySoundPath.key(),
            QCoreApplication::translate("SettingsSearch", "Custom Sound File"),
            {"sound", "file", "audio"}, sound),
      entry("statusBarIcon", QCoreApplication::translate("SettingsSearch", "Status Icon"),
            {"tray", "icon", "menu bar", "panel"}, icon),
      entry(Settings::copyAnimationStyle.key(),
            QCoreApplication::translate("SettingsSearch", "Copy Animation"),
            {"animation", "spin", "icon"}, advanced,
            picker(
                Settings::copyAnimationStyle,
                {{QStringLiteral("spin"), QCoreApplication::translate("SettingsSearch", "Spin")},
                 {QStringLiteral("flyUp"), QCoreApplication::translate("SettingsSearch", "Fly Up")},
                 {QStringLiteral("blink"), QCoreApplication::translate("SettingsSearch", "Blink")},
                 {QStringLiteral("pulse"), QCoreApplication::translate("SettingsSearch", "Pulse")},
                 {QStringLiteral("none"), QCoreApplication::translate("SettingsSearch", "None")}})),
      entry(Settings::showLastCopiedInMenuBar.key(),
            QCoreApplication::translate("SettingsSearch", "Show Last Copied Item"),
            {"tray", "preview", "tooltip", "last"}, advanced,
            toggle(Settings::showLastCopiedInMenuBar)),
      entry("imageTextSearch",
            QCoreApplication::translate("SettingsSearch", "Search Text in Images"),
            {"ocr", "image", "text", "search"}, advanced, toggle(Settings::enableImageTextSearch)),
      entry("objectCopyPaste", QCoreApplication::translate("SettingsSearch", "Object Copy & Paste"),
            {"object", "private", "format", "shapes"}, advanced,
            toggle(Settings::enableObjectCopyPaste)),
      entry("middleMouseQuickPaste",
            QCoreApplication::translate("SettingsSearch", "Middle Button Opens Quick Paste"),
            {"middle", "mouse", "quick paste"}, advanced,
            toggle(Settings::enableMiddleMouseButtonQuickPaste)),
      entry("textSelectionPopup",
            QCoreApplication::translate("SettingsSearch", "Actions for Selected Text"),
            {"selection", "popup"}, advanced, toggle(Settings::enableTextSelectionPopup)),
      entry("autoSelectMostRecent",
            QCoreApplication::translate("SettingsSearch", "Select the Newest Item"),
            {"select", "newest", "recent"}, advanced, toggle(Settings::autoSelectMostRecentItem)),
      entry("smartSearchFilters",
            QCoreApplication::translate("SettingsSearch", "Smart Search Filters"),
            {"search", "filter", "token"}, advanced, toggle(Settings::enableSmartSearchFilters)),
      entry(Settings::pinnedItemsToTop.key(),
            QCoreApplication::translate("SettingsSearch", "Pinned Items First"),
            {"pin", "top", "order"}, advanced, toggle(Settings::pinnedItemsToTop)),
      entry(Settings::clipboardPollingInterval.key(),
            QCoreApplication::translate("SettingsSearch", "Clipboard Check Interval"),
            {"polling", "interval", "check"}, advanced, slider(Settings::clipboardPollingInterval)),
      entry(Settings::useKeyringForSettings.key(),
            QCoreApplication::translate("SettingsSearch", "Back Up Settings to the Keyring"),
            {"keyring", "keychain", "backup", "secret"}, advanced),
      entry("resetAllSettings", QCoreApplication::translate("SettingsSearch", "Reset All Settings"),
            {"reset", "defaults"}, reset),
  };
}

// The Copy Preview and Categories pages.
QList<SearchableSetting> copyPreviewAndCategoryRows() {
  // The Copy Preview rows are split over two headings, this one and the one below it, which at
  // present holds the automatic hiding alone.
  const QString copyPreview = localized("copypreview.section.behavior");
  const QString copyWindow = localized("copypreview.section.behavior.window");
  // "hoverIntentDelay" has no control and leads to its page. The Categories page is represented by
  // a single row with general words such as "tags" and "organize"; the names of the user's own
  // categories are not in the index, so a query for one of them does not find this row by that
  // name.
  return {
      entryIn(SettingsSection::copyPreview, Settings::showCopyStackOnCopy.key(),
              localized("copypreview.show.auto"), {"preview", "copy", "notch", "island"},
              copyPreview, toggle(Settings::showCopyStackOnCopy)),
      entryIn(
          SettingsSection::copyPreview, Settings::openCopyPreviewOnHover.key(),
          QCoreApplication::translate("SettingsSearch", "Open on hover at the top of the screen"),
          {"hover", "top", "edge"}, copyPreview, toggle(Settings::openCopyPreviewOnHover)),
      entryIn(SettingsSection::copyPreview, "hoverIntentDelay",
              QCoreApplication::translate("SettingsSearch", "Hover intent delay"),
              {"hover", "delay"}, copyPreview),
      entryIn(SettingsSection::copyPreview, Settings::enableCopyPreviewOnEveryDisplay.key(),
              QCoreApplication::translate("SettingsSearch", "Enable on every display"),
              {"display", "monitor", "screen"}, copyPreview,
              toggle(Settings::enableCopyPreviewOnEveryDisplay)),
      entryIn(SettingsSection::copyPreview, Settings::showShelfOnShake.key(),
              QCoreApplication::translate("SettingsSearch", "Show file shelf on shake"),
              {"shake", "shelf", "files"}, copyPreview, toggle(Settings::showShelfOnShake)),
      entryIn(SettingsSection::copyPreview, "copyStackAutoHide",
              localized("copypreview.autohide.label"), {"hide", "auto", "delay"}, copyWindow,
              toggle(Settings::copyStackAutoHideEnabled)),
      entryIn(SettingsSection::categories, "categoriesSection", localized("settings.categories"),
              {"categories", "organize", "folders", "groups", "tags"},
              localized("category.section.title")),
  };
}

// The Shortcuts page's desktop actions that can be switched off, found by their titles and the
// words of their names, as the page shows them.
QList<SearchableSetting> desktopActionRows() {
  // Built in a loop and not as a fixed list: the actions come from ShortcutsPage, so one that is
  // added there with a switch turns up in the search without a change here.
  QList<SearchableSetting> rows;
  for (const ShortcutsPage::DesktopAction& action : ShortcutsPage::desktopActions()) {
    // `enable` is a pointer to the action's switch and null when the action has none. The next
    // statement dereferences it twice, so these actions have to be skipped first; they get no row
    // of their own.
    if (!action.enable) continue;
    // A name such as "show-last-copy" becomes the keywords "action", "show", "last" and "copy".
    // search() looks at one keyword at a time, so "last" finds the row, but "show-last" does not
    // match these keywords. The id is the key of the switch, and the toggle gets the setting that
    // `enable` points at, so its address stays good after the loop variable is gone.
    rows << entryIn(SettingsSection::shortcuts, action.enable->key(), action.title,
                    QStringList{QStringLiteral("action")} + action.name.split(u'-'),
                    QCoreApplication::translate("SettingsSearch", "Desktop Actions"),
                    toggle(*action.enable));
  }
  return rows;
}

// The Shortcuts page.
QList<SearchableSetting> shortcutRows() {
  // These rows come before those of desktopActionRows, as allSettings() joins the two in that
  // order. Both use the heading "Desktop Actions" and have to spell it alike, or the rows would
  // fall into two groups. With English texts the query "desktop actions" thus finds the general
  // row, the switch that shows the actions, and each single action that can be switched off. The
  // general row has no control, being a pointer to the whole part of the page.
  return {
      // Shortcuts.
      entryIn(SettingsSection::shortcuts, "hotkeyPaste",
              QCoreApplication::translate("SettingsSearch", "Paste History Items with Hotkeys"),
              {"hotkey", "paste", "number", "shortcut"},
              QCoreApplication::translate("SettingsSearch", "Paste Hotkeys"),
              toggle(Settings::enableHotkeyPaste)),
      entryIn(SettingsSection::shortcuts, "customPasteHotkeys",
              QCoreApplication::translate("SettingsSearch", "Customize Individual Hotkeys"),
              {"hotkey", "custom", "paste", "shortcut"},
              QCoreApplication::translate("SettingsSearch", "Paste Hotkeys"),
              toggle(Settings::useCustomPasteHotkeys)),
      entryIn(SettingsSection::shortcuts, "historyWindowHotkey",
              QCoreApplication::translate("SettingsSearch", "Open the History Window"),
              {"hotkey", "history", "window", "shortcut"},
              QCoreApplication::translate("SettingsSearch", "History Window"),
              toggle(Settings::enableHistoryWindowHotkey)),
      entryIn(SettingsSection::shortcuts, "appendCopyHotkey",
              QCoreApplication::translate("SettingsSearch", "Append Selected Text"),
              {"hotkey", "append", "selection", "shortcut"},
              QCoreApplication::translate("SettingsSearch", "Append to Last Copy"),
              toggle(Settings::enableAppendTextHotkey)),
      entryIn(SettingsSection::shortcuts, "reopenPreviewHotkey",
              QCoreApplication::translate("SettingsSearch", "Reopen the Copy Preview"),
              {"hotkey", "preview", "island", "shortcut"},
              QCoreApplication::translate("SettingsSearch", "Reopen Copy Preview"),
              toggle(Settings::enableCopyPreviewReopenHotkey)),
      entryIn(SettingsSection::shortcuts, "desktopActions",
              QCoreApplication::translate("SettingsSearch", "Desktop Actions"),
              {"action", "command", "zelkora --action", "keyboard", "script"},
              QCoreApplication::translate("SettingsSearch", "Desktop Actions")),
      entryIn(SettingsSection::shortcuts, Settings::showDesktopActions.key(),
              QCoreApplication::translate("SettingsSearch", "Show Desktop Actions"),
              {"action", "command"},
              QCoreApplication::translate("SettingsSearch", "Desktop Actions"),
              toggle(Settings::showDesktopActions)),
  };
}

// The Snippets and Quick Paste pages.
QList<SearchableSetting> snippetAndQuickPasteRows() {
  // Each Quick Paste row repeats the keyword "quick paste", so the English name finds the whole
  // page even when its title is translated. The General row "middleMouseQuickPaste" has that
  // keyword too and comes first in such a result, because generalRows stands first in the index.
  // The heading "Appearance" is translated here under this class's own context, while General
  // looks its heading up by key, so the two texts can differ in a language. The Snippets page has
  // one row for the page itself and one for its tabs switch.
  return {
      // Snippets.
      entryIn(SettingsSection::snippets, "snippetsSection", localized("settings.snippets"),
              {"snippets", "templates", "folders", "reusable text", "sort"},
              localized("snippets.title")),
      entryIn(SettingsSection::snippets, "snippets.historyTabs",
              localized("snippets.toggle.historyview"), {"snippets", "tabs", "history", "switch"},
              localized("snippets.title"), toggle(Settings::showTabsInHistoryView)),
      // Quick Paste.
      entryIn(SettingsSection::quickPaste, "quickPasteHotkey",
              QCoreApplication::translate("SettingsSearch", "Quick Paste Hotkey"),
              {"quick paste", "hotkey", "popup", "shortcut"},
              localized("settings.section.quickpaste"), toggle(Settings::enablePopupHistoryHotkey)),
      entryIn(SettingsSection::quickPaste, "quickPasteSourceAppIcon",
              QCoreApplication::translate("SettingsSearch", "Show source app icon"),
              {"quick paste", "icon", "app"},
              QCoreApplication::translate("SettingsSearch", "Appearance"),
              toggle(Settings::quickPasteShowSourceAppIcon)),
      entryIn(
          SettingsSection::quickPaste, "quickPasteSourceAppIconOnImages",
          QCoreApplication::translate("SettingsSearch", "Show source app icon on image thumbnails"),
          {"quick paste", "icon", "image", "badge"},
          QCoreApplication::translate("SettingsSearch", "Appearance"),
          toggle(Settings::quickPasteShowSourceAppIconOnImages)),
      entryIn(SettingsSection::quickPaste, "quickPastePinButton",
              QCoreApplication::translate("SettingsSearch", "Show pin button in title bar"),
              {"quick paste", "pin"}, QCoreApplication::translate("SettingsSearch", "Appearance"),
              toggle(Settings::quickPasteShowPinButtonInTitleBar)),
      entryIn(SettingsSection::quickPaste, "quickPasteKeepOpenAfterPaste",
              QCoreApplication::translate("SettingsSearch", "Keep window open after pasting"),
              {"quick paste", "pin", "keep open"},
              QCoreApplication::translate("SettingsSearch", "Appearance"),
              toggle(Settings::quickPasteKeepWindowOpenAfterPaste)),
      entryIn(SettingsSection::quickPaste, "quickPasteHoverPreview",
              QCoreApplication::translate("SettingsSearch", "Show popup preview window on hover"),
              {"quick paste", "preview", "hover"},
              QCoreApplication::translate("SettingsSearch", "Appearance"),
              toggle(Settings::enableQuickPasteHoverPreview)),
      entryIn(SettingsSection::quickPaste, "quickPasteWindowPosition",
              QCoreApplication::translate("SettingsSearch", "Where Quick Paste opens"),
              {"quick paste", "position", "cursor", "center"},
              QCoreApplication::translate("SettingsSearch", "Window Position"),
              picker(Settings::quickPasteWindowPositionMode,
                     {{QStringLiteral("cursor"),
                       QCoreApplication::translate("SettingsSearch", "At Cursor")},
                      {QStringLiteral("center"),
                       QCoreApplication::translate("SettingsSearch", "Screen Center")}})),
  };
}

// The Ignore, Transformations, Sync and Import/Export pages.
QList<SearchableSetting> otherPageRows() {
  // The Ignore and Transformations pages have one row each: the listed applications and the user's
  // rules are not indexed by name. Rows that stand for an action, such as "manualSync" or
  // "exportHistory", carry no control, so a result leads to the page and starts nothing. Keywords
  // also cover spellings that titles lack: "backup" finds "exportHistory" and "exportSettings"
  // here, and the keyring row of General, whose title says "Back Up".
  return {
      // Ignored applications and transformations.
      entryIn(SettingsSection::ignore, Settings::ignoredApps.key(),
              QCoreApplication::translate("SettingsSearch", "Ignored Applications"),
              {"ignore", "exclude", "application", "app", "password"},
              QCoreApplication::translate("SettingsSearch", "Ignored Applications")),
      entryIn(SettingsSection::transformations, "transformationsSection",
              QCoreApplication::translate("SettingsSearch", "Text Transformations"),
              {"transform", "rule", "uppercase", "format", "paste hotkey"},
              localized("settings.transformations")),
      // The Sync page.
      entryIn(SettingsSection::sync, "syncEnabled",
              QCoreApplication::translate("SettingsSearch", "Sync Clipboard History"),
              {"sync", "cloud", "postgresql", "devices"},
              QCoreApplication::translate("SettingsSearch", "Sync"),
              toggle(Settings::isCloudSyncEnabled)),
      entryIn(SettingsSection::sync, "fileDataSync",
              QCoreApplication::translate("SettingsSearch", "Sync File Contents"),
              {"sync", "file", "size"}, QCoreApplication::translate("SettingsSearch", "Sync"),
              toggle(Settings::enableFileDataSync)),
      entryIn(SettingsSection::sync, "manualSync",
              QCoreApplication::translate("SettingsSearch", "Manual Sync"),
              {"sync", "now", "refresh"},
              QCoreApplication::translate("SettingsSearch", "Sync Status")),
      entryIn(SettingsSection::sync, "syncDiagnostics",
              QCoreApplication::translate("SettingsSearch", "Diagnose Sync Issues"),
              {"sync", "diagnostics", "troubleshoot", "report"},
              QCoreApplication::translate("SettingsSearch", "Troubleshooting")),
      // The Import/Export page.
      entryIn(SettingsSection::importExport, Settings::autoExportEnabled.key(),
              QCoreApplication::translate("SettingsSearch", "Export Automatically"),
              {"export", "automatic", "folder", "images", "files"},
              QCoreApplication::translate("SettingsSearch", "Automatic Export"),
              toggle(Settings::autoExportEnabled)),
      entryIn(SettingsSection::importExport, "exportHistory",
              QCoreApplication::translate("SettingsSearch", "Export Clipboard History"),
              {"export", "backup", "json", "history"},
              QCoreApplication::translate("SettingsSearch", "Export")),
      entryIn(SettingsSection::importExport, "importHistory",
              QCoreApplication::translate("SettingsSearch", "Import Clipboard History"),
              {"import", "restore", "json", "history"},
              QCoreApplication::translate("SettingsSearch", "Import")),
      entryIn(SettingsSection::importExport, "exportSettings",
              QCoreApplication::translate("SettingsSearch", "Export Settings"),
              {"export", "settings", "preferences", "backup"},
              QCoreApplication::translate("SettingsSearch", "App Settings")),
      entryIn(SettingsSection::importExport, "importSettings",
              QCoreApplication::translate("SettingsSearch", "Import Settings"),
              {"import", "settings", "preferences", "restore"},
              QCoreApplication::translate("SettingsSearch", "App Settings")),
  };
}

// The Help page.
QList<SearchableSetting> helpRows() {
  // Listing a row here is not enough to make it appear: allSettings() asks
  // HelpCenterPage::showsRow about each of these ids and drops those it declines, so a new id has
  // to be known there as well. Short keywords do no harm, as search() looks for the query inside
  // the keyword and not the other way round: the one-letter keyword of "socialProfiles" matches
  // the query "x", but not "xml".
  return {
      // Help.
      entryIn(SettingsSection::help, "crashReportPrompts",
              QCoreApplication::translate("SettingsSearch", "Crash Report Prompts"),
              {"crash", "report", "prompt"}, localized("help.title"),
              toggle(Settings::enableCrashReportPrompt)),
      entryIn(SettingsSection::help, "bugReport", localized("help.bugreport.title"),
              {"bug", "report", "support", "logs"}, localized("help.title")),
      entryIn(SettingsSection::help, "supportContact", localized("help.support.question"),
              {"support", "help", "contact", "email", "mail"}, localized("help.title")),
      entryIn(SettingsSection::help, "communityForum", localized("help.community.reddit.label"),
              {"community", "forum", "questions", "tips"}, localized("help.community.title")),
      entryIn(SettingsSection::help, "communityChat",
              QCoreApplication::translate("SettingsSearch", "Chat"),
              {"discord", "chat", "community", "server"}, localized("help.community.title")),
      entryIn(SettingsSection::help, "socialProfiles", localized("help.social.label"),
              {"social", "x", "twitter", "facebook"}, localized("help.community.title")),
      entryIn(SettingsSection::help, "featureRequests",
              QCoreApplication::translate("SettingsSearch", "Feature Requests & Roadmap"),
              {"feature", "request", "roadmap", "idea", "vote"}, localized("help.community.title")),
      entryIn(SettingsSection::help, "syncTroubleshooting",
              QCoreApplication::translate("SettingsSearch", "Having sync issues?"),
              {"sync", "diagnose", "diagnostics", "debug", "log", "icloud"},
              QCoreApplication::translate("SettingsSearch", "Sync Troubleshooting")),
      entryIn(SettingsSection::help, "dumpClipboardMenu",
              QCoreApplication::translate("SettingsSearch", "Dump Clipboard Data Menu Option"),
              {"dump", "clipboard", "inspector", "debug", "menu"},
              QCoreApplication::translate("SettingsSearch", "Troubleshooting"),
              toggle(Settings::enableDumpClipboardMenuOption)),
      entryIn(SettingsSection::help, "memoryStatsOverlay",
              QCoreApplication::translate("SettingsSearch", "Memory Stats Overlay"),
              {"memory", "stats", "overlay", "cache"},
              QCoreApplication::translate("SettingsSearch", "Troubleshooting"),
              toggle(Settings::showMemoryStatsOverlay)),
      entryIn(SettingsSection::help, "clearThumbnailCache",
              QCoreApplication::translate("SettingsSearch", "Clear Thumbnail Cache"),
              {"thumbnail", "cache", "clear", "crash", "images"},
              QCoreApplication::translate("SettingsSearch", "Troubleshooting")),
      entryIn(SettingsSection::help, "resetWindowPosition",
              QCoreApplication::translate("SettingsSearch", "Reset Window Size & Position"),
              {"reset", "window", "size", "position", "off-screen"},
              QCoreApplication::translate("SettingsSearch", "Troubleshooting")),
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
      entryIn(SettingsSection::help, "clickDebugger",
              QCoreApplication::translate("SettingsSearch", "Click Behavior Debugger"),
              {"click", "double click", "debug", "trace"},
              QCoreApplication::translate("SettingsSearch", "Click Behavior Debugger")),
  };
}

}  // namespace

// Returns a fresh list that the caller may change freely. A new row function has to be added here,
// or its rows are never found.
QList<SearchableSetting> SearchableSetting::allSettings() {
  // What is appended first is found first, so General rows lead the results and Help rows close
  // them.
  QList<SearchableSetting> all = generalRows();
  all += copyPreviewAndCategoryRows();
  // The fixed shortcut rows go before the ones built from the actions; the second list may be
  // empty, which changes nothing for the first.
  all += shortcutRows() + desktopActionRows();
  all += snippetAndQuickPasteRows();
  all += otherPageRows();
  // Has to be appended before the filter below, which works on the joined list; Help rows added
  // after it would stay in unchecked.
  all += helpRows();
  // A link row of Help without an address is not on the page.
  all.removeIf([](const SearchableSetting& setting) {
    // True means that the row is removed. The section is tested first, so showsRow is asked about
    // Help ids alone: "theme" stays without a question, while "communityForum" goes when the Help
    // page says it does not show it.
    return setting.section == SettingsSection::help && !HelpCenterPage::showsRow(setting.id);
  });
  return all;
}

// Returns the matching rows as copies in index order, each at most once however many of its texts
// match. There is no ranking: a hit in a heading counts as much as one in the title. The whole
// index is built for each query that is not blank.
QList<SearchableSetting> SearchableSetting::search(const QString& query) {
  // Trims the ends and lowers the case, so "  OCR " becomes "ocr" and finds "Search Text in
  // Images" by its keyword. Spaces inside stay, and the query is matched as one phrase: "sound
  // copy" matches neither the title "Play Sound on Copy" nor any single keyword of that row.
  const QString needle = query.trimmed().toLower();
  // Every string contains the empty one, so without this return a blank query would list the whole
  // index.
  if (needle.isEmpty()) return {};
  // Stays empty when nothing matches, so a blank query and one without a hit look the same to the
  // caller.
  QList<SearchableSetting> found;
  for (const SearchableSetting& setting : allSettings()) {
    // Looks for the query anywhere in the title, not just at the start of a word. The same goes
    // for the keywords: "pin" finds "One Pin Button", and also "Copy Animation", because its
    // keyword "spin" contains it.
    bool match = setting.title.toLower().contains(needle);
    // The loop ends at the first hit and does not start when the title has matched. For "utm" on
    // "Remove Tracking from Links" the title fails, "tracking" and "links" fail, the third keyword
    // matches, and "privacy" is not looked at.
    for (int i = 0; !match && i < setting.keywords.size(); ++i)
      match = setting.keywords[i].toLower().contains(needle);
    // The wider texts are tried last and only if nothing matched so far. The section's title makes
    // the name of a page a query that lists its rows, so a row needs no keyword for the page it is
    // on.
    match = match || setting.groupTitle.toLower().contains(needle) ||
            SettingsSections::title(setting.section).toLower().contains(needle);
    // Copies the row, since the list the loop walks over is a temporary that goes away with the
    // loop. The copied controls stay usable: toggles and pickers point at the settings and not
    // into that list, and the functions of a slider hold their own copy.
    if (match) found.append(setting);
  }
  return found;
}
