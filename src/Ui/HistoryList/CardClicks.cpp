// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardClicks.h"

#include "Diagnostics/LogText.h"

#include "Diagnostics/ClickDebugLogger.h"
#include "Items/ClipboardItem.h"

namespace CardClicks {

Single parseSingle(const QString& raw) {
  if (raw == QLatin1String("select")) return Single::select;
  if (raw == QLatin1String("copy")) return Single::copy;
  if (raw == QLatin1String("paste")) return Single::paste;
  return Single::none;
}

Double parseDouble(const QString& raw) {
  if (raw == QLatin1String("disabled")) return Double::disabled;
  if (raw == QLatin1String("copy")) return Double::copy;
  if (raw == QLatin1String("paste")) return Double::paste;
  return Double::none;
}

namespace {
bool doubleActs(Double d) { return d == Double::copy || d == Double::paste; }
}  // namespace

Gestures gestures(const QString& singleRaw, const QString& doubleRaw, bool scrolling,
                  bool editingInPlace) {
  if (scrolling || editingInPlace) return Gestures::none;
  const Single s = parseSingle(singleRaw);
  const Double d = parseDouble(doubleRaw);
  if (s == Single::select && doubleActs(d)) return Gestures::singleBesideDouble;
  if (doubleActs(d)) return Gestures::exclusive;
  return Gestures::singleOnly;
}

bool deferSingleClickForDoubleClick(const QString& singleRaw, const QString& doubleRaw) {
  const Single s = parseSingle(singleRaw);
  const Double d = parseDouble(doubleRaw);
  return doubleActs(d) && s != Single::select && (s == Single::paste || d != Double::paste);
}

ClickRouter::Settings routerSettings(const QString& singleRaw, const QString& doubleRaw,
                                     bool draggable, int doubleClickIntervalMs) {
  ClickRouter::Settings settings;
  settings.doubleClickIntervalMs = doubleClickIntervalMs;
  switch (gestures(singleRaw, doubleRaw, false, false)) {
    case Gestures::singleOnly: settings.doubleClickEnabled = false; break;
    case Gestures::singleBesideDouble: settings.singleWaitsForDouble = false; break;
    case Gestures::exclusive:
      settings.singleWaitsForDouble =
          draggable ? deferSingleClickForDoubleClick(singleRaw, doubleRaw) : true;
      break;
    case Gestures::none: break;
  }
  return settings;
}

SingleRoute singleRoute(const QString& singleRaw, Qt::KeyboardModifiers modifiers) {
  if (parseSingle(singleRaw) != Single::select) return SingleRoute::tap;
  if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) return SingleRoute::tap;
  return SingleRoute::select;
}

DoubleRoute doubleRoute(const QString& doubleRaw) {
  switch (parseDouble(doubleRaw)) {
    case Double::paste: return DoubleRoute::copyThenPaste;
    case Double::copy: return DoubleRoute::copy;
    default: return DoubleRoute::ignored;
  }
}

// The item in a trace line: its kind and length, never its text.
QString tracePreview(const ClipboardItem& item) {
  if (item.hasText())
    return LogText::summary(item.content() ? item.content()->size() : 0,
                            item.isConcealed() ? QStringLiteral("concealed text")
                                               : QStringLiteral("text"));
  if (item.isImage()) return QStringLiteral("[Image]");
  if (item.isFile()) return QStringLiteral("[File]");
  return QStringLiteral("[Item]");
}

QString doubleClickTraceLine(const QDateTime& now, const QUuid& id, const QString& doubleRaw,
                             const QString& preview) {
  QString action = QStringLiteral("disabled");
  if (parseDouble(doubleRaw) == Double::paste) action = QStringLiteral("paste");
  else if (parseDouble(doubleRaw) == Double::copy) action = QStringLiteral("copy");
  return QStringLiteral("[%1] DOUBLE item=%2 action=%3 preview=\"%4\"")
      .arg(ClickDebugLogger::timestamp(now),
           id.toString(QUuid::WithoutBraces).toUpper().left(8), action, preview);
}

}  // namespace CardClicks
