// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Items/ItemPicture.h"

class HistoryFeed;

// What the detail panel asks of the rest of the program. Every hook may be left empty; the panel
// then leaves that action out of its effect (tests set only what they look at).
struct DetailPanelServices {
  // Puts the item on the clipboard; true when the clipboard took it.
  std::function<bool(const ClipboardItemPtr&)> copyItem;
  std::function<bool(const ClipboardItemPtr&)> copyPlainText;
  std::function<void()> playCopySound;
  // Copies the item and pastes it into the previously active application.
  std::function<void(const ClipboardItemPtr&)> pasteItem;
  std::function<void(const QUuid&)> deleteItem;
  // The history's answer to an inline edit: `stored` once the store holds it, else the reason in
  // plain words (the history refused it, or the store did not write it). It may come before
  // editItem returns.
  using EditAnswer = std::function<void(bool stored, const QString& reason)>;
  // Stores an inline edit and answers.
  std::function<void(const ClipboardItemPtr&, const QString& text,
                     const std::optional<QByteArray>& rtf, EditAnswer answer)>
      editItem;
  // The displayed list's entry with this identifier (for the save's log line); null when absent.
  std::function<ClipboardItemPtr(const QUuid&)> displayedItem;
  // Hands a link or a file to the desktop; false when nothing took it.
  std::function<bool(const QUrl&)> openUrl;
  // Shows the folder holding the file, with the file selected where the file manager can.
  std::function<void(const QUrl&)> revealInFileManager;
  // Asks where to save; empty when the user cancelled.
  std::function<QString(const QString& suggestedName, const QString& filter)> chooseSaveFile;
  // Asks to reveal a concealed item. Empty: the panel asks the reveal gate and, when it grants,
  // posts the reveal notification for the view that holds the revealed items.
  std::function<void(const ClipboardItemPtr&)> revealItem;
  // Tells the user that an action failed.
  std::function<void(const QString& message)> showError;
  // Shares the item the way the item menu's Share does (text, images and files alike). Empty:
  // the item's text or file address goes to the mail program as a message body.
  std::function<void(const ClipboardItemPtr&)> shareItem;

  // The program's services over `manager` and the desktop (QDesktopServices, a file dialog, a
  // message box for errors).
  static DetailPanelServices forManager(HistoryFeed& manager);
};

// One item action of the panel's header.
struct ToolbarAction {
  // Stable key: "copy", "paste", "delete", "edit", "open", "reveal", "copyPlain", "save",
  // "share".
  QString key;
  QString icon;
  QString label;
  std::optional<QColor> tint;
  std::function<void()> action;
};

namespace DetailActions {

// The actions an item gets, in order, without their closures.
QList<ToolbarAction> toolbarActions(const ClipboardItem& item, bool showCopiedFeedback);
// How many actions fit inline in a header `panelWidth` points wide.
int maxVisibleToolbarActions(double panelWidth);

// The file name the save dialog suggests, and its filter.
QString suggestedSaveName(const ClipboardItem& item);
QString saveFilter(const ClipboardItem& item);

// What saving the item to a file takes from it, on the GUI thread and without reading anything:
// a file item's file, a text, or an image's picture (its bytes, its file, a decoded picture or
// the cached thumbnail).
struct SaveSource {
  bool isImage = false;
  std::optional<QString> filePath;
  std::optional<QString> text;
  ItemPicture::Source picture;
  QImage thumbnail;
};
SaveSource saveSourceOf(const ClipboardItem& item);
// Writes `source` to `path` atomically: a file item's file copied byte for byte, a text as
// UTF-8, an image as its own bytes (or its file's) when the extension names their format, else
// encoded into the format the extension names. False with `error` when nothing could be written.
// Reads and writes files: on a worker.
bool writeToFile(const SaveSource& source, const QString& path, QString* error);

// The link an "Open URL" opens: the item's text trimmed, when it parses as an http or https URL.
std::optional<QUrl> singleLinkOf(const ClipboardItem& item);

// Writes the item's image to a new private preview file (mode 0600) and returns its path; empty
// when the item has no image or the write failed. The file is removed `keepMs` later.
QString writePreviewImageFile(const ClipboardItem& item, QObject* context, int keepMs,
                              QString* error = nullptr);
inline constexpr int kPreviewFileKeepMs = 10 * 60 * 1000;

}  // namespace DetailActions
