#include "Base/LocalizedStrings.h"

#include <QHash>

namespace LocalizedStrings {
namespace {

struct Entry {
  const char* key;
  const char* text;
};

// English texts. Keep keys sorted by area.
constexpr Entry kEntries[] = {
    {"action.cancel", "Cancel"},
    {"action.delete", "Delete"},
    {"app.title", "Zelkora"},
    {"category.all", "All"},
    {"category.smart.code", "Code"},
    {"category.smart.colors", "Colors"},
    {"category.smart.files", "Files"},
    {"category.smart.images", "Images"},
    {"category.smart.passwords", "Passwords"},
    {"category.smart.text", "Text"},
    {"category.smart.urls", "Links"},
    {"category.type.custom", "Custom"},
    {"category.type.smart", "Smart"},
    {"category.type.system", "System"},
    {"common.cancel", "Cancel"},
    {"common.ok", "OK"},
    {"contextmenu.open.finder", "Show in Files"},
    {"filter.section.apps", "Apps"},
    {"filter.section.categories", "Categories"},
    {"filter.section.devices", "Devices"},
    {"filter.section.type", "Type"},
    {"filter.token.app", "App"},
    {"filter.token.category", "Category"},
    {"filter.token.device", "Device"},
    {"filter.token.file", "Files"},
    {"filter.token.image", "Images"},
    {"filter.token.link", "Links"},
    {"filter.token.password", "Passwords"},
    {"filter.token.pinned", "Pinned"},
    {"filter.token.text", "Text"},
    {"footer.icon.categoryfilter", "Category Filter"},
    {"footer.icon.clearhistory", "Clear History"},
    {"footer.icon.historysnippets", "History & Snippets Tabs"},
    {"footer.icon.icloudstatus", "Sync Status"},
    {"footer.icon.pauseplay", "Pause / Resume"},
    {"footer.icon.quit", "Quit"},
    {"footer.icon.screencapture", "Capture Text from Screen"},
    {"footer.icon.settings", "Settings"},
    {"footer.icon.vault", "Vault"},
    {"nav.quit", "Quit"},
    {"nav.search.placeholder", "Search"},
    {"nav.settings", "Settings"},
    {"nav.tab.history", "History"},
    {"nav.tab.snippets", "Snippets"},
    {"omniscient.design.preserved", "Design preserved with the copy"},
    {"overflow.all", "All"},
    {"overflow.pause.clipboard", "Pause Clipboard"},
    {"overflow.resume.clipboard", "Resume Clipboard"},
    {"overflow.vault.saveall", "Save All to Vault"},
    {"overflow.vault.saveselected", "Save %1 Selected to Vault"},
    {"settings.categories", "Categories"},
    {"settings.icloud.sync.button", "Sync Now"},
    {"settings.icloud.syncing", "Syncing…"},
    {"settings.preview.titlebar.style.appTint", "App Tint"},
    {"settings.preview.titlebar.style.minimal", "Minimal"},
    {"settings.preview.titlebar.style.polished", "Polished"},
    {"snippets.context.deletefolder", "Delete Folder"},
    {"snippets.folder.delete.message",
     "The folder \u201c%1\u201d will be deleted. Its snippets stay in the library, outside any folder."},
    {"snippets.folder.delete.title", "Delete Folder?"},
    {"statusbar.menu.collectionview", "Collections View"},
    {"statusbar.menu.listview", "List View"},
    {"statusbar.menu.studioview", "Studio View"},
    {"statusbar.menu.windowposition", "Window Position"},
    {"theme.aqua", "Aqua"},
    {"theme.blueberry", "Blueberry"},
    {"theme.campfire", "Campfire"},
    {"theme.candy_shop", "Candy Shop"},
    {"theme.clear", "Clear"},
    {"theme.crayon_box", "Crayon Box"},
    {"theme.dark", "Dark"},
    {"theme.frosted_glass", "Frosted Glass"},
    {"theme.glass", "Glass"},
    {"theme.ios_app", "Phone App"},
    {"theme.lava_lamp", "Lava Lamp"},
    {"theme.light", "Light"},
    {"theme.strawberry", "Strawberry"},
    {"theme.system", "System"},
    {"transform.default.cleanurl", "Remove Link Tracking"},
    {"transform.default.formatjson", "Format JSON"},
    {"transform.default.lowercase", "Lowercase"},
    {"transform.default.trimwhitespace", "Trim Whitespace"},
    {"transform.default.uppercase", "Uppercase"},
    {"vault.clear", "Clear Vault…"},
    {"vault.clear.button", "Clear Vault"},
    {"vault.clear.message", "Remove all %1 files from the vault? This cannot be undone."},
    {"vault.clear.title", "Clear Vault"},
    {"vault.include.text", "Include Text Items"},
    {"vault.operation.complete", "Vault Save Complete"},
    {"vault.reveal.finder", "Show in Files"},
    {"vault.save.all", "Save All Items"},
    {"vault.save.selected", "Save Selected Items"},
    {"vault.size", "Vault Size"},
    {"vault.size.short", "Size"},
    {"window.pinned", "Pinned"},
    {"window.unpinned", "Not Pinned"},
};

const QHash<QString, QString>& table() {
  static const QHash<QString, QString> map = [] {
    QHash<QString, QString> result;
    for (const Entry& entry : kEntries)
      result.insert(QString::fromUtf8(entry.key), QString::fromUtf8(entry.text));
    return result;
  }();
  return map;
}

}  // namespace

QString localized(const QString& key) { return table().value(key, key); }

bool hasEntry(const QString& key) { return table().contains(key); }

QStringList keys() {
  QStringList result;
  for (const Entry& entry : kEntries) result.append(QString::fromUtf8(entry.key));
  return result;
}

#define ZELKORA_SHARED_TEXT(name, key)                           \
  const QString& name() {                                        \
    static const QString value = localized(QStringLiteral(key)); \
    return value;                                                \
  }
ZELKORA_SHARED_TEXT(appTitle, "app.title")
ZELKORA_SHARED_TEXT(searchPlaceholder, "nav.search.placeholder")
ZELKORA_SHARED_TEXT(historyTab, "nav.tab.history")
ZELKORA_SHARED_TEXT(snippetsTab, "nav.tab.snippets")
ZELKORA_SHARED_TEXT(settings, "nav.settings")
ZELKORA_SHARED_TEXT(cancel, "action.cancel")
ZELKORA_SHARED_TEXT(pinnedWindow, "window.pinned")
ZELKORA_SHARED_TEXT(unpinnedWindow, "window.unpinned")
#undef ZELKORA_SHARED_TEXT

}  // namespace LocalizedStrings
