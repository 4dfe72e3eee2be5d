// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ContextMenu/ContextMenuStrings.h"

#include <QHash>

namespace ContextMenuStrings {

namespace {

const QHash<QString, QString>& table() {
  static const QHash<QString, QString> texts = {
      {"contextmenu.paste", "Paste"},
      {"contextmenu.paste.to", "Paste to %1"},
      {"contextmenu.paste.plaintext", "Paste as Plain Text"},
      {"contextmenu.paste.plaintext.to", "Paste to %1 as Plain Text"},
      {"contextmenu.copy", "Copy"},
      {"contextmenu.copy.plaintext", "Copy as Plain Text"},
      {"contextmenu.copy.filepath", "Copy File Path"},
      {"contextmenu.paste.extracted", "Paste Recognized Text"},
      {"contextmenu.copy.extracted", "Copy Recognized Text"},
      {"contextmenu.analyze.text", "Analyze Text"},
      {"contextmenu.writing.tools", "Writing Tools"},
      {"contextmenu.pin", "Pin"},
      {"contextmenu.unpin", "Unpin"},
      {"contextmenu.sticky.note", "Open as Sticky Note"},
      {"contextmenu.screenshot.tools", "Screenshot Tools"},
      {"contextmenu.preview", "Preview"},
      {"contextmenu.show.detail", "Show Details"},
      {"contextmenu.open", "Open"},
      {"contextmenu.open.finder", "Show in File Manager"},
      {"contextmenu.share", "Share"},
      {"contextmenu.save.as", "Save As"},
      {"contextmenu.snippet", "Snippet…"},
      {"contextmenu.file", "File…"},
      {"contextmenu.conceal", "Conceal"},
      {"contextmenu.unconceal", "Reveal"},
      {"contextmenu.edit.text", "Edit Text…"},
      {"contextmenu.transform.text", "Transform Text"},
      {"contextmenu.make.plain.text", "Make Plain Text"},
      {"contextmenu.no.transformations", "No Transformations"},
      {"contextmenu.open.transform.settings", "Transformation Settings…"},
      {"contextmenu.strip.tracking", "Remove Link Tracking"},
      {"contextmenu.translate", "Translate"},
      {"contextmenu.split.text", "Split Text…"},
      {"contextmenu.read.text", "Read Aloud"},
      {"contextmenu.add.tag", "Add Tag…"},
      {"contextmenu.edit.tag", "Edit Tag…"},
      {"contextmenu.remove.tag", "Remove Tag"},
      {"contextmenu.move.to.category", "Move to Category"},
      {"contextmenu.select", "Select"},
      {"contextmenu.deselect", "Deselect"},
      {"contextmenu.arrange", "Arrange"},
      {"contextmenu.move.up", "Move Up"},
      {"contextmenu.move.down", "Move Down"},
      {"contextmenu.delete", "Delete"},
      {"contextmenu.copy.all", "Copy All"},
      {"contextmenu.merge.text", "Merge Text"},
      {"contextmenu.read.all", "Read All Aloud"},
      {"contextmenu.pin.all", "Pin All"},
      {"contextmenu.delete.all", "Delete All"},
      {"contextmenu.no.category", "No Category"},
      {"contextmenu.share.email", "Email"},
      {"contextmenu.share.openwith", "Open With…"},
      {"contextmenu.share.save", "Save to File…"},
      {"contextmenu.screenshot.annotate", "Annotate in %1"},
      {"contextmenu.screenshot.pin", "Pin to Screen with %1"},
  };
  return texts;
}

}  // namespace

QString text(const QString& key) { return table().value(key, key); }

QString text(const QString& key, const QString& argument) { return text(key).arg(argument); }

}  // namespace ContextMenuStrings
