// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

class HistoryCopy;
class HistoryFeed;
class ItemActionPrompts;
class ItemCopyAction;
class RevealGate;
class SnippetCreator;

// The commands for one history item besides the plain copy: paste or copy it as plain text,
// open it with its default application, make a snippet of it and save it as a file.
//
// Opening, saving and making a snippet of a concealed item ask the reveal gate first; a
// snippet made from a concealed item is private. Image files for opening go to the private
// temporary area (ContextMenu) as "clipboard-<8 id characters>.<extension>" with an allowed
// extension. A save that fails or writes nothing shows an alert and plays no sound. Main thread.
class ItemCommands : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTriggerPasteDelayMs = 50;
  static constexpr int kCloseWindowDelayMs = 150;
  static constexpr int kSnippetTitleLimit = 50;
  static inline const QString kSaveFailedMessage =
      QString::fromUtf8(QT_TRANSLATE_NOOP("ItemCommands", "Failed to Save File"));

  // The stored image bytes of an item (its store row), if any.
  using StoredImageLookup = std::function<std::optional<QByteArray>(const QUuid& id)>;

  // None of the arguments is owned; `snippets` may be null (no snippet library yet).
  ItemCommands(HistoryFeed& history, HistoryCopy& copyBack, ItemCopyAction& copyAction,
               ItemActionPrompts& prompts, RevealGate& revealGate, SnippetCreator* snippets,
               QObject* parent = nullptr);

  void pasteItemAsPlainText(const ClipboardItemPtr& item);
  void copyItemAsPlainText(const ClipboardItemPtr& item);
  void openItem(const ClipboardItemPtr& item);
  void createSnippetFromItem(const ClipboardItemPtr& item);
  void saveAsFile(const ClipboardItemPtr& item);
  // The save panel's answer: the chosen path, or nothing when cancelled.
  void finishSaveAsFile(const std::optional<QString>& path, const ClipboardItemPtr& item);

  // Writes image bytes to the temporary file of the item and opens it; the file's path, or
  // nothing when it could not be written.
  std::optional<QString> openImageData(const QByteArray& data, const QUuid& itemId,
                                       const std::optional<QString>& formatHint);
  // The hint in lower case when it is an allowed extension, else the extension of the bytes'
  // image format when allowed, else "png".
  static QString imageFileExtension(const QByteArray& data,
                                    const std::optional<QString>& formatHint);
  // The title of a snippet made from the item.
  static QString snippetTitle(const ClipboardItem& item);
  // What the toast says once a snippet is saved: its title and its folder (none: no folder).
  static QString snippetSavedText(const QString& title, const std::optional<QString>& folder);

 signals:
  // After each finished save: whether it succeeded.
  void saveFinished(bool ok);

 private:
  void withReveal(const ClipboardItemPtr& item, const QString& purpose,
                  std::function<void()> action);
  void performOpen(const ClipboardItemPtr& item);
  bool openImage(const ClipboardItemPtr& item, const QImage& image);
  void performCreateSnippet(const ClipboardItemPtr& item);
  // Tells the user why the item was not saved as a snippet.
  void reportSnippetNotSaved(const QString& why);
  void performSaveAsFile(const ClipboardItemPtr& item);
  void reportSaveError(const QString& error);
  // Reports a save's end: the alert or the sound, and saveFinished.
  void endSave(bool saved, const QString& error);

  HistoryFeed& m_history;
  HistoryCopy& m_copyBack;
  ItemCopyAction& m_copyAction;
  ItemActionPrompts& m_prompts;
  RevealGate& m_revealGate;
  SnippetCreator* m_snippets;
  StoredImageLookup m_storedImageLookup;
};
