// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/TitleBarItemId.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"

namespace {

// Keeps the order of the title bar buttons in two places: a JSON array of raw names in the user
// defaults, and one shared list for the whole process. shownOrder fills the shared list from the
// store when it is empty and afterwards returns it whatever defaults it is given. saveOrder and
// resetOrder change both places first and notify last, so a listener that asks for shownOrder gets
// the new state.
std::optional<QList<TitleBarItemId>>& sharedOrder() {
  static std::optional<QList<TitleBarItemId>> order;
  return order;
}

}  // namespace

// A new enumerator must be listed here as well as in rawValue: fromRawValue searches only this
// list, and one name it cannot find makes loadOrder drop the whole stored order.
const QList<TitleBarItemId>& TitleBarItemIds::allCases() {
  static const QList<TitleBarItemId> cases{
      TitleBarItemId::copyTime, TitleBarItemId::fileManager, TitleBarItemId::analyze,
      TitleBarItemId::quickLook, TitleBarItemId::link, TitleBarItemId::tts,
      TitleBarItemId::trash, TitleBarItemId::pin};
  return cases;
}

// These strings are the stored format and must stay as they are even if an enumerator is renamed;
// fileManager and analyze already differ from theirs.
QString TitleBarItemIds::rawValue(TitleBarItemId id) {
  switch (id) {
    case TitleBarItemId::copyTime: return QStringLiteral("copyTime");
    case TitleBarItemId::fileManager: return QStringLiteral("finder");
    case TitleBarItemId::analyze: return QStringLiteral("appleIntelligence");
    case TitleBarItemId::quickLook: return QStringLiteral("quickLook");
    case TitleBarItemId::link: return QStringLiteral("link");
    case TitleBarItemId::tts: return QStringLiteral("tts");
    case TitleBarItemId::trash: return QStringLiteral("trash");
    case TitleBarItemId::pin: return QStringLiteral("pin");
  }
  return {};
}

std::optional<TitleBarItemId> TitleBarItemIds::fromRawValue(const QString& raw) {
  for (TitleBarItemId id : allCases())
    if (rawValue(id) == raw) return id;
  return std::nullopt;
}

QList<TitleBarItemId> TitleBarItemIds::loadOrder(const UserDefaults& defaults) {
  const std::optional<QByteArray> data = defaults.dataValue(Settings::titleBarIconOrder.key());
  if (!data) return allCases();
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return allCases();
  QList<TitleBarItemId> order;
  for (const QJsonValue& value : document.array()) {
    if (!value.isString()) return allCases();
    const std::optional<TitleBarItemId> id = fromRawValue(value.toString());
    if (!id) return allCases();
    order.append(*id);
  }
  // Stored names pin and link give pin, link, copyTime, fileManager, analyze, quickLook, tts,
  // trash. An empty array ends up as the declared order.
  for (TitleBarItemId id : allCases())
    if (!order.contains(id)) order.append(id);
  return order;
}

void TitleBarItemIds::saveOrder(UserDefaults& defaults, const QList<TitleBarItemId>& order) {
  QJsonArray array;
  for (TitleBarItemId id : order) array.append(rawValue(id));
  Settings::titleBarIconOrder.set(QJsonDocument(array).toJson(QJsonDocument::Compact), defaults);
  sharedOrder() = order;
  NotificationCenter::defaultCenter().post(kOrderDidChange);
}

void TitleBarItemIds::resetOrder(UserDefaults& defaults) {
  Settings::titleBarIconOrder.reset(defaults);
  sharedOrder().reset();
  NotificationCenter::defaultCenter().post(kOrderDidChange);
}

const QList<TitleBarItemId>& TitleBarItemIds::shownOrder(const UserDefaults& defaults) {
  if (!sharedOrder()) sharedOrder() = loadOrder(defaults);
  // The reference points into the shared list, so a caller that keeps it across a save, reset or
  // forget needs a copy.
  return *sharedOrder();
}

void TitleBarItemIds::forgetSharedOrder() { sharedOrder().reset(); }
