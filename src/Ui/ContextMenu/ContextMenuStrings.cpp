// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ContextMenu/ContextMenuStrings.h"

#include <QCoreApplication>
#include <QHash>

namespace ContextMenuStrings {

namespace {

// The English texts, marked for the translator and translated where they are looked up.
const QHash<QString, const char*>& table() {
  static const QHash<QString, const char*> texts = {
      {"contextmenu.paste", QT_TRANSLATE_NOOP("ContextMenuStrings", "Paste")},
      {"contextmenu.paste.to", QT_TRANSLATE_NOOP("ContextMenuStrings", "Paste to %1")},
      {"contextmenu.paste.plaintext",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "Paste as Plain Text")},
      {"contextmenu.paste.plaintext.to",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "Paste to %1 as Plain Text")},
      {"contextmenu.copy", QT_TRANSLATE_NOOP("ContextMenuStrings", "Copy")},
      {"contextmenu.copy.plaintext", QT_TRANSLATE_NOOP("ContextMenuStrings", "Copy as Plain Text")},
      {"contextmenu.copy.filepath", QT_TRANSLATE_NOOP("ContextMenuStrings", "Copy File Path")},
      {"contextmenu.paste.extracted",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "Paste Recognized Text")},
      {"contextmenu.copy.extracted",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "Copy Recognized Text")},
      {"contextmenu.analyze.text", QT_TRANSLATE_NOOP("ContextMenuStrings", "Analyze Text")},
      {"contextmenu.writing.tools", QT_TRANSLATE_NOOP("ContextMenuStrings", "Writing Tools")},
      {"contextmenu.pin", QT_TRANSLATE_NOOP("ContextMenuStrings", "Pin")},
      {"contextmenu.unpin", QT_TRANSLATE_NOOP("ContextMenuStrings", "Unpin")},
      {"contextmenu.sticky.note", QT_TRANSLATE_NOOP("ContextMenuStrings", "Open as Sticky Note")},
      {"contextmenu.screenshot.tools", QT_TRANSLATE_NOOP("ContextMenuStrings", "Screenshot Tools")},
      {"contextmenu.preview", QT_TRANSLATE_NOOP("ContextMenuStrings", "Preview")},
      {"contextmenu.show.detail", QT_TRANSLATE_NOOP("ContextMenuStrings", "Show Details")},
      {"contextmenu.open", QT_TRANSLATE_NOOP("ContextMenuStrings", "Open")},
      {"contextmenu.open.finder", QT_TRANSLATE_NOOP("ContextMenuStrings", "Show in File Manager")},
      {"contextmenu.share", QT_TRANSLATE_NOOP("ContextMenuStrings", "Share")},
      {"contextmenu.save.as", QT_TRANSLATE_NOOP("ContextMenuStrings", "Save As")},
      {"contextmenu.snippet", QT_TRANSLATE_NOOP("ContextMenuStrings", "Snippet…")},
      {"contextmenu.file", QT_TRANSLATE_NOOP("ContextMenuStrings", "File…")},
      {"contextmenu.conceal", QT_TRANSLATE_NOOP("ContextMenuStrings", "Conceal")},
      {"contextmenu.unconceal", QT_TRANSLATE_NOOP("ContextMenuStrings", "Reveal")},
      {"contextmenu.edit.text", QT_TRANSLATE_NOOP("ContextMenuStrings", "Edit Text…")},
      {"contextmenu.transform.text", QT_TRANSLATE_NOOP("ContextMenuStrings", "Transform Text")},
      {"contextmenu.make.plain.text", QT_TRANSLATE_NOOP("ContextMenuStrings", "Make Plain Text")},
      {"contextmenu.no.transformations",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "No Transformations")},
      {"contextmenu.open.transform.settings",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "Transformation Settings…")},
      {"contextmenu.strip.tracking",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "Remove Link Tracking")},
      {"contextmenu.translate", QT_TRANSLATE_NOOP("ContextMenuStrings", "Translate")},
      {"contextmenu.split.text", QT_TRANSLATE_NOOP("ContextMenuStrings", "Split Text…")},
      {"contextmenu.read.text", QT_TRANSLATE_NOOP("ContextMenuStrings", "Read Aloud")},
      {"contextmenu.add.tag", QT_TRANSLATE_NOOP("ContextMenuStrings", "Add Tag…")},
      {"contextmenu.edit.tag", QT_TRANSLATE_NOOP("ContextMenuStrings", "Edit Tag…")},
      {"contextmenu.remove.tag", QT_TRANSLATE_NOOP("ContextMenuStrings", "Remove Tag")},
      {"contextmenu.move.to.category", QT_TRANSLATE_NOOP("ContextMenuStrings", "Move to Category")},
      {"contextmenu.select", QT_TRANSLATE_NOOP("ContextMenuStrings", "Select")},
      {"contextmenu.deselect", QT_TRANSLATE_NOOP("ContextMenuStrings", "Deselect")},
      {"contextmenu.arrange", QT_TRANSLATE_NOOP("ContextMenuStrings", "Arrange")},
      {"contextmenu.move.up", QT_TRANSLATE_NOOP("ContextMenuStrings", "Move Up")},
      {"contextmenu.move.down", QT_TRANSLATE_NOOP("ContextMenuStrings", "Move Down")},
      {"contextmenu.delete", QT_TRANSLATE_NOOP("ContextMenuStrings", "Delete")},
      {"contextmenu.copy.all", QT_TRANSLATE_NOOP("ContextMenuStrings", "Copy All")},
      {"contextmenu.merge.text", QT_TRANSLATE_NOOP("ContextMenuStrings", "Merge Text")},
      {"contextmenu.read.all", QT_TRANSLATE_NOOP("ContextMenuStrings", "Read All Aloud")},
      {"contextmenu.pin.all", QT_TRANSLATE_NOOP("ContextMenuStrings", "Pin All")},
      {"contextmenu.delete.all", QT_TRANSLATE_NOOP("ContextMenuStrings", "Delete All")},
      {"contextmenu.no.category", QT_TRANSLATE_NOOP("ContextMenuStrings", "No Category")},
      {"contextmenu.share.email", QT_TRANSLATE_NOOP("ContextMenuStrings", "Email")},
      {"contextmenu.share.openwith", QT_TRANSLATE_NOOP("ContextMenuStrings", "Open With…")},
      {"contextmenu.share.save", QT_TRANSLATE_NOOP("ContextMenuStrings", "Save to File…")},
      {"contextmenu.screenshot.annotate",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "Annotate in %1")},
      {"contextmenu.screenshot.pin",
       QT_TRANSLATE_NOOP("ContextMenuStrings", "Pin to Screen with %1")},
  };
  return texts;
}

}  // namespace

QString text(const QString& key) {
  const char* english = table().value(key, nullptr);
  return english ? QCoreApplication::translate("ContextMenuStrings", english) : key;
}

QString text(const QString& key, const QString& argument) { return text(key).arg(argument); }

}  // namespace ContextMenuStrings
