// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

class UserDefaults;

// The customisable items of the header bar. Declaration order is the order of `all()`.
enum class HeaderItemId { historySnippetsTabs, listStyleToggle, studioView, collections, settings,
                          overflowMenu };

// The customisable items of the footer bar.
enum class FooterItemId { pausePlay, cloudSync, categoryFilter, vault, boards, screenCapture,
                          clearHistory, quit };

// The header and footer item orders the user arranges in the settings. Each is stored as the
// UTF-8 text of a compact JSON array of raw values (a data value) under Settings::headerIconOrder and
// Settings::footerIconOrder; an absent or unreadable value means the default order. Every load reads
// the store again, so no writer can leave a bar showing a stale order.
namespace HeaderItems {
const QList<HeaderItemId>& all();
QString rawValue(HeaderItemId item);
std::optional<HeaderItemId> fromRawValue(const QString& raw);
QString displayName(HeaderItemId item);
// historySnippetsTabs, listStyleToggle, studioView, collections, overflowMenu, settings.
const QList<HeaderItemId>& defaultOrder();
// The only items a stored header order keeps: listStyleToggle, settings, overflowMenu.
const QList<HeaderItemId>& customizableItems();
// Appended to a loaded order when missing: listStyleToggle, overflowMenu, settings.
const QList<HeaderItemId>& requiredItems();
const QString& storageKey();          // Settings::headerIconOrder
const QString& changeNotification();  // "headerIconOrderDidChange"
// Always begins with historySnippetsTabs and holds the required items.
QList<HeaderItemId> loadOrder(const UserDefaults& defaults);
// Stores `order` without historySnippetsTabs and posts the change notification.
void saveOrder(UserDefaults& defaults, const QList<HeaderItemId>& order);
// Removes the stored order and posts the change notification.
void resetOrder(UserDefaults& defaults);
}  // namespace HeaderItems

namespace FooterItems {
const QList<FooterItemId>& all();
QString rawValue(FooterItemId item);
std::optional<FooterItemId> fromRawValue(const QString& raw);
QString displayName(FooterItemId item);
// All eight items in declaration order.
const QList<FooterItemId>& defaultOrder();
const QString& storageKey();          // Settings::footerIconOrder
const QString& changeNotification();  // "footerIconOrderDidChange"
// Holds every item at least once (repeats in the stored order are kept).
QList<FooterItemId> loadOrder(const UserDefaults& defaults);
void saveOrder(UserDefaults& defaults, const QList<FooterItemId>& order);
void resetOrder(UserDefaults& defaults);
}  // namespace FooterItems
