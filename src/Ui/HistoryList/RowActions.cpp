// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RowActions.h"

#include <QVariant>

#include "Actions/RevealGate.h"
#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"

namespace {

// A switch of the menu: a stored value of another kind than a Boolean reads as the default (on).
bool flag(const UserDefaults& defaults, const Settings::Setting<bool>& setting) {
  // A missing value is not a Boolean either, so it reads as the default too.
  if (defaults.value(setting.key()).typeId() != QMetaType::Bool) return setting.defaultValue();
  return setting.get(defaults);
}

}  // namespace

// The result is a snapshot: a menu that should follow later changes has to read the flags again.
ContextMenuFlags ContextMenuFlags::read(const UserDefaults& d) {
  ContextMenuFlags f;
  f.languageModelEnabled = flag(d, Settings::enableLanguageModel);
  f.useWritingTools = flag(d, Settings::useWritingTools);
  f.showCleanShotXInContextMenu = flag(d, Settings::showCleanShotXInContextMenu);
  f.showCleanShotAnnotate = flag(d, Settings::showCleanShotAnnotate);
  f.showCleanShotPin = flag(d, Settings::showCleanShotPin);
  f.showCleanShotQuickAccess = flag(d, Settings::showCleanShotQuickAccess);
  f.showShottrInContextMenu = flag(d, Settings::showShottrInContextMenu);
  f.showCopyFilePathInContextMenu = flag(d, Settings::showCopyFilePathInContextMenu);
  return f;
}

namespace RowActionRouting {

bool offersAnalysis(const EnhancedClipboardCardSettings& settings, const ClipboardItem& item) {
  return settings.languageModelEnabled && settings.showLanguageModelButton &&
         item.hasText();
}

void analyze(const EnhancedClipboardCardSettings& settings, const ClipboardItemPtr& item,
             const RowActions& actions) {
  // Tests the offer again, so a caller that did not ask offersAnalysis() first cannot start an
  // analysis that is switched off. The item is dereferenced here and must not be null.
  if (!offersAnalysis(settings, *item) || !actions.presentAnalysis) return;
  const std::optional<QString>& text = item->content();
  if (!text) return;
  // Text that is not concealed is handed over at once, before this call returns.
  if (!item->isConcealed()) return actions.presentAnalysis(*text, item->id());
  // A concealed item's text goes nowhere before the reveal gate grants it (no gate: never).
  if (!RevealGate::hasShared()) return;
  // The answer may arrive after this function has returned, when the references it was given may
  // be gone, so the closure holds its own copies. What is presented is the text as it was at the
  // request, not at the grant.
  const auto present = actions.presentAnalysis;
  const QString shown = *text;
  const QUuid id = item->id();
  RevealGate::shared().requestReveal(item, QStringLiteral("analyze"), [present, shown, id](bool granted) {
    // A refusal ends here without any report to the caller.
    if (granted) present(shown, id);
  });
}

void singleTap(const RowActions& actions, const ClipboardItemPtr& item,
               Qt::KeyboardModifiers modifiers) {
  // An unset callback means the owner does not handle the gesture, and the tap is dropped.
  if (actions.onItemTap) actions.onItemTap(item, modifiers);
}

void selectTap(const RowActions& actions, const ClipboardItemPtr& item) {
  if (actions.onSelectOnly) actions.onSelectOnly(item);
}

void doubleTap(const QString& raw, const RowActions& actions, const ClipboardItemPtr& item,
               QObject* context) {
  // Any raw value other than "paste" and "copy" makes the double click do nothing.
  if (raw == QLatin1String("paste")) {
    // The copy has to come before the notification, because the paste it triggers is meant to
    // insert this item. The post is delayed through the clock, so it does not run inside this
    // call.
    if (actions.copyItemToPasteboard) actions.copyItemToPasteboard(item);
    Clock::shared().callAfter(50, context, [] {
      NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
    });
  } else if (raw == QLatin1String("copy")) {
    if (actions.copyItemToPasteboard) actions.copyItemToPasteboard(item);
  }
}

void hover(const RowActions& actions, const ClipboardItemPtr& item, bool hovering, bool isScrolling) {
  // During a scroll both entering and leaving are dropped. Leaving is reported as a null item, so
  // onItemHover has to accept one.
  if (isScrolling || !actions.onItemHover) return;
  actions.onItemHover(hovering ? item : ClipboardItemPtr());
}

// Deleting and pinning pass on only the item's id, while updateTag() hands over the shared item
// itself.
void deleteItem(HistoryFeed& manager, const ClipboardItem& item) { manager.editing().deleteItem(item.id()); }

void togglePin(HistoryFeed& manager, const ClipboardItem& item) { manager.togglePin(item.id()); }

void updateTag(HistoryFeed& manager, const ClipboardItemPtr& item,
               const std::optional<QString>& tag) {
  manager.categories().updateCustomTag(tag, item);
}

}  // namespace RowActionRouting
