// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include "Base/Settings.h"

class UserDefaults;

// The buttons of an item's title bar, in their declared (default) order.
enum class TitleBarItemId : quint8 { copyTime, fileManager, analyze, quickLook, link, tts, trash, pin };

namespace TitleBarItemIds {

// "titleBarIconOrder": the order as a compact JSON array of raw names.
// Posted with no object whenever the order is saved or reset.
inline const QString kOrderDidChange = QStringLiteral("titleBarIconOrderDidChange");

const QList<TitleBarItemId>& allCases();
QString rawValue(TitleBarItemId id);
std::optional<TitleBarItemId> fromRawValue(const QString& raw);

// The stored order made complete: the stored entries as stored (repeats kept), then every case
// they lack in declared order. Missing or unreadable data, or any unknown name, gives the
// declared order. Reads only the store, never the shared order.
QList<TitleBarItemId> loadOrder(const UserDefaults& defaults);
// Stores `order`, makes it the shared order as given and posts kOrderDidChange.
void saveOrder(UserDefaults& defaults, const QList<TitleBarItemId>& order);
// Forgets the stored and the shared order and posts kOrderDidChange.
void resetOrder(UserDefaults& defaults);
// The order title bars show: the shared order, loaded from `defaults` on first use.
const QList<TitleBarItemId>& shownOrder(const UserDefaults& defaults);
// Forgets the shared order without touching the store (a test's clean start).
void forgetSharedOrder();

}  // namespace TitleBarItemIds
