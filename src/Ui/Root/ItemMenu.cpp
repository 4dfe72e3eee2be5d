/*
 * Builds the history item menu as plain data, without creating a widget. The switches are read
 * from the settings first and travel in the `Context` together with the selection, the target
 * application's name and any extracted text. `entries` then walks one fixed order, adding what the
 * item's kind and the selection allow, and `titles` flattens the result to strings. Nothing is
 * kept between calls.
 */
#include "Ui/Root/ItemMenu.h"

#include "Base/UserDefaults.h"

namespace ItemMenu {

Switches Switches::read(const UserDefaults& defaults) {
  Switches s;
  // The type is checked rather than converted, so only a stored Boolean false hides the entry; a
  // stored string "false" still counts as on.
  const QVariant stored = defaults.storedValue(QStringLiteral("showCopyFilePathInContextMenu"));
  s.showCopyFilePathInContextMenu =
      stored.typeId() == QMetaType::Bool ? stored.toBool() : true;
  return s;
}

QList<Entry> entries(const ClipboardItem& item, const Context& context) {
  QList<Entry> list;
  const auto add = [&list](Action action, const QString& title) { list.append({action, title}); };
  // A separator is added only after a real entry, so groups that come out empty never leave two in
  // a row or one at the top. A default `Entry` is a separator.
  const auto separator = [&list] {
    if (!list.isEmpty() && list.last().action != Action::separator) list.append(Entry{});
  };
  const bool hasFiles = item.fileURL().has_value() ||
                        (item.fileURLs() && !item.fileURLs()->isEmpty());
  const bool isImage = item.isImage() || (item.images() && !item.images()->isEmpty());

  add(Action::copy, QStringLiteral("Copy"));
  add(Action::paste, context.targetAppName && !context.targetAppName->isEmpty()
                         ? QStringLiteral("Paste to %1").arg(*context.targetAppName)
                         : QStringLiteral("Paste"));
  if (item.hasText()) {
    add(Action::pasteAsPlainText, QStringLiteral("Paste as Plain Text"));
    add(Action::copyAsPlainText, QStringLiteral("Copy as Plain Text"));
  }
  if (isImage && context.extractedText && !context.extractedText->isEmpty())
    add(Action::pasteExtractedText, QStringLiteral("Paste Extracted Text"));
  separator();
  add(Action::preview, QStringLiteral("Quick Look"));
  if (isImage || hasFiles || item.cachedIsSingleURL()) add(Action::open, QStringLiteral("Open"));
  if (hasFiles) {
    add(Action::revealInFileManager, QStringLiteral("Show in File Manager"));
    if (context.switches.showCopyFilePathInContextMenu)
      add(Action::copyFilePath, QStringLiteral("Copy File Path"));
  }
  if (item.hasText()) {
    separator();
    add(Action::editText, QStringLiteral("Edit Text…"));
    add(Action::splitText, QStringLiteral("Split Text…"));
  }
  separator();
  add(Action::saveAsSnippet, QStringLiteral("Save as Snippet"));
  if (isImage || item.hasText() || hasFiles) add(Action::saveAsFile, QStringLiteral("Save as File…"));
  add(Action::togglePin, item.isPinned() ? QStringLiteral("Unpin") : QStringLiteral("Pin"));
  separator();
  const bool selected = context.selectedItemIds.contains(item.id());
  add(Action::toggleSelect, selected ? QStringLiteral("Deselect") : QStringLiteral("Select"));
  // The whole selection counts, whether or not it contains this item. With 1 selected the menu
  // ends in "Delete"; with 2 the three bulk entries replace it.
  const qsizetype count = context.selectedItemIds.size();
  if (count >= 2) {
    add(Action::copySelected, QStringLiteral("Copy %1 Selected Items").arg(count));
    add(Action::mergeSelected, QStringLiteral("Merge %1 Selected Items").arg(count));
    add(Action::deleteSelected, QStringLiteral("Delete %1 Selected Items").arg(count));
  } else {
    add(Action::deleteItem, QStringLiteral("Delete"));
  }
  return list;
}

QStringList titles(const QList<Entry>& entries) {
  QStringList out;
  for (const Entry& e : entries)
    out.append(e.action == Action::separator ? QStringLiteral("-") : e.title);
  return out;
}

}  // namespace ItemMenu
