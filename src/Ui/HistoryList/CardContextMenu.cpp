// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryCopy.h"
#include "Ui/HistoryList/CardContextMenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Ui/HistoryList/CardClicks.h"

namespace CardContextMenu {

namespace {

// The root view pastes what was just copied once this is posted; it is posted even when the
// card has gone by then.
void requestPasteSoon() {
  Clock::shared().callAfter(CardClicks::kPasteAfterCopyMs, QCoreApplication::instance(), [] {
    NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
  });
}

}  // namespace

std::optional<QUrl> openTarget(const ClipboardItem& item) {
  if (item.fileURL()) return *item.fileURL();
  if (!item.content()) return std::nullopt;
  const QUrl url(item.content()->trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
  return url;
}

std::optional<Content> build(const Inputs& in, const RowActions& actions, HistoryFeed* manager,
                             HistoryCopy* copyBack, const UserDefaults& defaults,
                             const LinkOpener& opener) {
  if (in.isScrolling || !in.item) return std::nullopt;
  const ClipboardItemPtr item = in.item;
  QPointer<HistoryFeed> history(manager);
  Content c;
  c.item = item;
  c.selectedItemIds = in.selectedItemIds;
  c.flags = ContextMenuFlags::read(defaults);
  c.cachedExtractedText = item->extractedTextCache();
  c.cachedHasPersistedImageData = item->hasPersistedImageData();
  c.copy = [actions, item] {
    if (actions.copyItemToPasteboard) actions.copyItemToPasteboard(item);
  };
  c.paste = [actions, item] {
    if (actions.copyItemToPasteboard) actions.copyItemToPasteboard(item);
    requestPasteSoon();
  };
  c.pasteAsPlainText = [history, copyBack, item] {
    if (history) copyBack->copyItemAsPlainText(item);
    requestPasteSoon();
  };
  c.copyAsPlainText = [history, copyBack, actions, item] {
    if (actions.onCopyAnimation) actions.onCopyAnimation(item->id());
    if (!history) return;
    copyBack->copyItemAsPlainText(item);
    history->playCopySound(std::nullopt, std::nullopt);
  };
  c.pasteExtractedText = [history, copyBack](const QString& text) {
    if (!history) return;
    if (!copyBack->copyText(text, QStringLiteral("enhanced_card_paste_extracted_text"), false))
      return;
    history->playCopySound(std::nullopt, std::nullopt);
    requestPasteSoon();
  };
  c.open = [opener, item] {
    if (const auto target = openTarget(*item)) opener.open(*target);
  };
  // An action the owner does not offer stays empty: its entry is left out.
  auto forItem = [item](const RowActions::ItemAction& action) -> std::function<void()> {
    if (!action) return {};
    return [action, item] { action(item); };
  };
  c.preview = forItem(actions.onPreview);
  c.showDetail = forItem(actions.onShowDetail);
  c.saveAsSnippet = forItem(actions.onSaveAsSnippet);
  c.saveAsFile = forItem(actions.onSaveAsFile);
  c.splitText = forItem(actions.onSplitText);
  c.editText = forItem(actions.onEditText);
  c.deleteItem = forItem(actions.onDelete);
  if (in.offersAnalysis && actions.presentAnalysis && item->content())
    c.analyze = [actions, item] {
      RowActionRouting::analyze(EnhancedClipboardCardSettings::read(UserDefaults::standard()),
                                item, actions);
    };
  c.deleteSelected = actions.onDeleteSelected;
  c.copySelected = actions.onCopySelected;
  c.mergeSelected = actions.onMergeSelected;
  c.translate = [actions, item](const QString& language) {
    if (actions.onTranslate) actions.onTranslate(language, item);
  };
  return c;
}

QMenu* makeMenu(const Content& c, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAccessibleName(QCoreApplication::translate("CardContextMenu", "Item actions"));
  const ClipboardItem& item = *c.item;
  const bool several = c.selectedItemIds.size() > 1 && c.selectedItemIds.contains(item.id());
  auto add = [menu](const QString& title, const std::function<void()>& action) {
    if (!action) return;
    QObject::connect(menu->addAction(title), &QAction::triggered, menu, [action] { action(); });
  };
  if (several) {
    add(QCoreApplication::translate("CardContextMenu", "Copy %n Items", nullptr,
                                    int(c.selectedItemIds.size())),
        c.copySelected);
    add(QCoreApplication::translate("CardContextMenu", "Merge %n Items", nullptr,
                                    int(c.selectedItemIds.size())),
        c.mergeSelected);
    add(QCoreApplication::translate("CardContextMenu", "Delete %n Items", nullptr,
                                    int(c.selectedItemIds.size())),
        c.deleteSelected);
    return menu;
  }
  add(QCoreApplication::translate("CardContextMenu", "Copy"), c.copy);
  add(QCoreApplication::translate("CardContextMenu", "Paste"), c.paste);
  if (item.hasText()) {
    add(QCoreApplication::translate("CardContextMenu", "Paste as Plain Text"), c.pasteAsPlainText);
    add(QCoreApplication::translate("CardContextMenu", "Copy as Plain Text"), c.copyAsPlainText);
  }
  if (c.cachedExtractedText && !c.cachedExtractedText->isEmpty()) {
    const QString text = *c.cachedExtractedText;
    const auto paste = c.pasteExtractedText;
    add(QCoreApplication::translate("CardContextMenu", "Paste Recognized Text"),
        [paste, text] { paste(text); });
  }
  menu->addSeparator();
  if (openTarget(item)) add(QCoreApplication::translate("CardContextMenu", "Open"), c.open);
  add(QCoreApplication::translate("CardContextMenu", "Quick Preview"), c.preview);
  add(QCoreApplication::translate("CardContextMenu", "Show Details"), c.showDetail);
  add(QCoreApplication::translate("CardContextMenu", "Analyze"), c.analyze);
  menu->addSeparator();
  if (item.hasText()) {
    add(QCoreApplication::translate("CardContextMenu", "Edit Text…"), c.editText);
    add(QCoreApplication::translate("CardContextMenu", "Split Text"), c.splitText);
    add(QCoreApplication::translate("CardContextMenu", "Save as Snippet…"), c.saveAsSnippet);
  }
  add(QCoreApplication::translate("CardContextMenu", "Save as File…"), c.saveAsFile);
  menu->addSeparator();
  add(QCoreApplication::translate("CardContextMenu", "Delete"), c.deleteItem);
  return menu;
}

}  // namespace CardContextMenu
