// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/ChromeItemOrder.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"

namespace {

// The stored array as raw strings, or nothing when the value is missing, not data, not a JSON
// array, or holds an element that is not a string.
std::optional<QStringList> storedRawValues(const UserDefaults& defaults, const QString& key) {
  // The three failures (no data, bad JSON, a wrong element) are folded into one empty result,
  // because loadOrder() answers all of them with the default order. An empty JSON array is not a
  // failure: it comes back as an empty list, which loadOrder() then fills up.
  const std::optional<QByteArray> data = defaults.dataValue(key);
  if (!data) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  QStringList raws;
  for (const QJsonValue& value : document.array()) {
    if (!value.isString()) return std::nullopt;
    raws.append(value.toString());
  }
  return raws;
}

// Decodes every element or nothing: one unknown raw value makes the whole array unreadable.
template <class Id>
std::optional<QList<Id>> decode(const std::optional<QStringList>& raws,
                                std::optional<Id> (*parse)(const QString&)) {
  if (!raws) return std::nullopt;
  QList<Id> result;
  for (const QString& raw : *raws) {
    // For example ["quit","foo"] gives nothing at all for the footer, not a list with quit alone,
    // so one unknown text costs the user the whole stored arrangement.
    const std::optional<Id> id = parse(raw);
    if (!id) return std::nullopt;
    result.append(*id);
  }
  return result;
}

// Shared by both bars. The value is written before the notification goes out, so an observer that
// calls loadOrder() in answer to it reads the new order; posting first would let it read the old
// one.
template <class Id>
void store(UserDefaults& defaults, const QString& key, const QString& notification,
           const QList<Id>& order, QString (*raw)(Id)) {
  QJsonArray array;
  for (Id id : order) array.append(raw(id));
  defaults.set(key, QJsonDocument(array).toJson(QJsonDocument::Compact));
  NotificationCenter::defaultCenter().post(notification);
}

}  // namespace

// ---- header ---------------------------------------------------------------------------------

namespace HeaderItems {

// fromRawValue() searches this list, so an item left out here could be written but not read back.
const QList<HeaderItemId>& all() {
  static const QList<HeaderItemId> items = {
      HeaderItemId::historySnippetsTabs, HeaderItemId::listStyleToggle, HeaderItemId::studioView,
      HeaderItemId::collections,         HeaderItemId::settings,        HeaderItemId::overflowMenu};
  return items;
}

// These texts are what is stored on disk. Changing one makes every order saved with the old text
// unreadable, and such an order falls back to the default.
QString rawValue(HeaderItemId item) {
  switch (item) {
    case HeaderItemId::historySnippetsTabs: return QStringLiteral("historySnippetsTabs");
    case HeaderItemId::listStyleToggle: return QStringLiteral("listStyleToggle");
    case HeaderItemId::studioView: return QStringLiteral("studioView");
    case HeaderItemId::collections: return QStringLiteral("collections");
    case HeaderItemId::settings: return QStringLiteral("settings");
    case HeaderItemId::overflowMenu: return QStringLiteral("overflowMenu");
  }
  // Reached only for a value outside the enumerators. With no default case in the switch,
  // compilers can warn when a new item has no text.
  return {};
}

// Goes through rawValue() instead of a second table, so the two directions cannot disagree. The
// match is exact, including case.
std::optional<HeaderItemId> fromRawValue(const QString& raw) {
  for (HeaderItemId item : all())
    if (rawValue(item) == raw) return item;
  return std::nullopt;
}

QString displayName(HeaderItemId item) {
  switch (item) {
    case HeaderItemId::historySnippetsTabs:
      return LocalizedStrings::localized("footer.icon.historysnippets");
    case HeaderItemId::listStyleToggle:
      return QCoreApplication::translate("ChromeItemOrder", "List Style Toggle");
    case HeaderItemId::studioView: return LocalizedStrings::localized("statusbar.menu.studioview");
    case HeaderItemId::collections:
      return LocalizedStrings::localized("statusbar.menu.collectionview");
    case HeaderItemId::settings: return LocalizedStrings::localized("footer.icon.settings");
    case HeaderItemId::overflowMenu:
      return QCoreApplication::translate("ChromeItemOrder", "More Options");
  }
  return {};
}

// Differs from all() in its last two items: here the overflow menu comes before the settings.
const QList<HeaderItemId>& defaultOrder() {
  static const QList<HeaderItemId> order = {
      HeaderItemId::historySnippetsTabs, HeaderItemId::listStyleToggle, HeaderItemId::studioView,
      HeaderItemId::collections,         HeaderItemId::overflowMenu,    HeaderItemId::settings};
  return order;
}

const QList<HeaderItemId>& customizableItems() {
  static const QList<HeaderItemId> items = {HeaderItemId::listStyleToggle, HeaderItemId::settings,
                                            HeaderItemId::overflowMenu};
  return items;
}

const QList<HeaderItemId>& requiredItems() {
  static const QList<HeaderItemId> items = {HeaderItemId::listStyleToggle,
                                            HeaderItemId::overflowMenu, HeaderItemId::settings};
  return items;
}

// The static is filled on the first call and lives until the program ends, so callers may keep the
// reference.
const QString& storageKey() {
  static const QString key = Settings::headerIconOrder.key();
  return key;
}

const QString& changeNotification() {
  static const QString name = QStringLiteral("headerIconOrderDidChange");
  return name;
}

// Stored items that cannot be customised are dropped, then the missing required ones are appended
// and the tabs are put in front. For example ["settings","studioView"] keeps settings, gains
// listStyleToggle and overflowMenu, and ends as historySnippetsTabs, settings, listStyleToggle,
// overflowMenu. An empty array ends as the tabs followed by the required items in their own order,
// which is shorter than defaultOrder(): studioView and collections appear in the default alone.
QList<HeaderItemId> loadOrder(const UserDefaults& defaults) {
  const std::optional<QList<HeaderItemId>> decoded =
      decode<HeaderItemId>(storedRawValues(defaults, storageKey()), &fromRawValue);
  if (!decoded) return defaultOrder();
  QList<HeaderItemId> kept;
  for (HeaderItemId item : *decoded)
    if (customizableItems().contains(item)) kept.append(item);
  for (HeaderItemId item : requiredItems())
    if (!kept.contains(item)) kept.append(item);
  kept.prepend(HeaderItemId::historySnippetsTabs);
  return kept;
}

void saveOrder(UserDefaults& defaults, const QList<HeaderItemId>& order) {
  QList<HeaderItemId> stored = order;
  // loadOrder() puts the tabs in front by itself, so their place is not worth storing.
  stored.removeAll(HeaderItemId::historySnippetsTabs);
  store<HeaderItemId>(defaults, storageKey(), changeNotification(), stored, &rawValue);
}

void resetOrder(UserDefaults& defaults) {
  // With the value gone, the next loadOrder() finds nothing to decode and returns the default
  // order.
  defaults.remove(storageKey());
  NotificationCenter::defaultCenter().post(changeNotification());
}

}  // namespace HeaderItems

// ---- footer ---------------------------------------------------------------------------------

namespace FooterItems {

const QList<FooterItemId>& all() {
  static const QList<FooterItemId> items = {
      FooterItemId::pausePlay,     FooterItemId::cloudSync, FooterItemId::categoryFilter,
      FooterItemId::vault,         FooterItemId::boards,     FooterItemId::screenCapture,
      FooterItemId::clearHistory,  FooterItemId::quit};
  return items;
}

QString rawValue(FooterItemId item) {
  switch (item) {
    case FooterItemId::pausePlay: return QStringLiteral("pausePlay");
    // The stored text differs from the enumerator's name here; it is the text that must stay as it
    // is, or saved footer orders can no longer be decoded.
    case FooterItemId::cloudSync: return QStringLiteral("iCloudSync");
    case FooterItemId::categoryFilter: return QStringLiteral("categoryFilter");
    case FooterItemId::vault: return QStringLiteral("vault");
    case FooterItemId::boards: return QStringLiteral("boards");
    case FooterItemId::screenCapture: return QStringLiteral("screenCapture");
    case FooterItemId::clearHistory: return QStringLiteral("clearHistory");
    case FooterItemId::quit: return QStringLiteral("quit");
  }
  return {};
}

// An unknown text gives nothing, which makes decode() give up the whole stored footer order.
std::optional<FooterItemId> fromRawValue(const QString& raw) {
  for (FooterItemId item : all())
    if (rawValue(item) == raw) return item;
  return std::nullopt;
}

QString displayName(FooterItemId item) {
  switch (item) {
    case FooterItemId::pausePlay: return LocalizedStrings::localized("footer.icon.pauseplay");
    case FooterItemId::cloudSync: return LocalizedStrings::localized("footer.icon.syncstatus");
    case FooterItemId::categoryFilter:
      return LocalizedStrings::localized("footer.icon.categoryfilter");
    case FooterItemId::vault: return LocalizedStrings::localized("footer.icon.vault");
    case FooterItemId::boards:
      return QCoreApplication::translate("ChromeItemOrder", "Boards");
    case FooterItemId::screenCapture:
      return LocalizedStrings::localized("footer.icon.screencapture");
    case FooterItemId::clearHistory:
      return LocalizedStrings::localized("footer.icon.clearhistory");
    case FooterItemId::quit: return LocalizedStrings::localized("footer.icon.quit");
  }
  return {};
}

// The footer's default is the declaration order itself, so moving an entry in all() also moves it
// for users who have stored no order.
const QList<FooterItemId>& defaultOrder() { return all(); }

const QString& storageKey() {
  static const QString key = Settings::footerIconOrder.key();
  return key;
}

const QString& changeNotification() {
  static const QString name = QStringLiteral("footerIconOrderDidChange");
  return name;
}

// Unlike the header, the footer drops no stored item and puts none in front. Items the stored
// order lacks are appended in default order: ["quit"] gives quit, pausePlay, cloudSync and so on
// up to clearHistory. An order saved before an item existed therefore still shows that item, at
// the end.
QList<FooterItemId> loadOrder(const UserDefaults& defaults) {
  const std::optional<QList<FooterItemId>> decoded =
      decode<FooterItemId>(storedRawValues(defaults, storageKey()), &fromRawValue);
  if (!decoded) return defaultOrder();
  QList<FooterItemId> kept = *decoded;
  for (FooterItemId item : defaultOrder())
    if (!kept.contains(item)) kept.append(item);
  return kept;
}

void saveOrder(UserDefaults& defaults, const QList<FooterItemId>& order) {
  // The order is stored as given, with no item taken out, since the footer has no fixed item.
  store<FooterItemId>(defaults, storageKey(), changeNotification(), order, &rawValue);
}

void resetOrder(UserDefaults& defaults) {
  defaults.remove(storageKey());
  NotificationCenter::defaultCenter().post(changeNotification());
}

}  // namespace FooterItems
