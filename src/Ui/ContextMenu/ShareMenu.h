// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtGlobal>
#include <functional>

#include "Items/ClipboardItem.h"
#include "Items/ItemPicture.h"

class QMenu;
class QWidget;

// Sharing an item on the desktop: a small menu at the pointer with what this desktop offers —
// e-mail through xdg-email (the text as the body, files and images as attachments), opening the
// files with their default application, copying, and saving to a file. While the menu and what
// it started are up, the share activity flag is set (the history window stays open); it is
// cleared a second after the share ends, with "sharePickerDidFinish". What goes to another
// program (the mail, the opened picture, the saved file) leaves only as every item does, through
// the one way out: nothing while the history is locked, a concealed item once the reveal gate let
// it. The pictures written for it are the item's files, gone with its erase. Main thread.
class ShareMenu {
 public:
  static inline const QString kSharePickerDidFinish = QStringLiteral("sharePickerDidFinish");
  static constexpr int kFinishDelayMs = 1000;

  // What a share hands on, in order: the text, the images, the files, the source link.
  struct Values {
    QString text;
    QList<QImage> images;
    QList<QUrl> files;
    std::optional<QUrl> sourceURL;
    // The item's own picture, not read yet: its bytes (in memory or in the store) or its image
    // file. `withPicture` reads it on a worker and hands it on as `picturePng`.
    ItemPicture::Source picture;
    // The picture as PNG, once read.
    std::optional<QByteArray> picturePng;
    bool hasPictureToRead() const { return picture.isSet(); }
    bool hasImages() const { return !images.isEmpty() || picturePng || hasPictureToRead(); }
    bool isEmpty() const { return text.isEmpty() && !hasImages() && files.isEmpty() && !sourceURL; }
  };

  // What a program run reports once it has ended: nothing when it did what it was asked, else
  // why not.
  using ProgramDone = std::function<void(const std::optional<QString>& failure)>;

  struct Services {
    // Runs a program with arguments (never through a shell); `done` (main thread) hears how it
    // ended, also when it could not start.
    std::function<void(const QString& program, const QStringList& arguments, ProgramDone done)>
        runProgram;
    // Whether a program is installed.
    std::function<bool(const QString& program)> hasProgram;
    std::function<bool(const QUrl&)> openUrl;
    std::function<void(const ClipboardItemPtr&)> copyItem;
    // Asks for a file to save to; `chosen` gets the path, or nothing when cancelled.
    std::function<void(const QString& suggestedName,
                       std::function<void(const std::optional<QString>& path)> chosen)>
        chooseSaveFile;
    // Tells the user that a share did not happen.
    std::function<void(const QString& message, const QString& detail)> showError;
  };

  static constexpr const char* kEmailFailedText =
      QT_TRANSLATE_NOOP("ShareMenu", "The item could not be handed to the mail program");
  static constexpr const char* kSaveFailedText =
      QT_TRANSLATE_NOOP("ShareMenu", "The file could not be saved");
  // The messages in English, and as the user is shown them (translated).
  static inline const QString kEmailFailedMessage = QString::fromUtf8(kEmailFailedText);
  static inline const QString kSaveFailedMessage = QString::fromUtf8(kSaveFailedText);
  static QString emailFailedMessage();
  static QString saveFailedMessage();
  // Writes the values' text (or its picture, else its first image, as PNG) to `path`; why not,
  // when it fails.
  static std::optional<QString> saveToFile(const Values& values, const QString& path);

  // What `item` shares; its picture is only named here, not read.
  static Values shareableValues(const ClipboardItem& item);
  // Hands `values` to `then` (main thread) with their picture read and encoded as PNG on a
  // worker (a picture that cannot be read is left out); at once when there is none to read.
  static void withPicture(Values values, std::function<void(const Values&)> then);
  // The xdg-email arguments for the values; image files are written to the private temporary
  // folder first, as files of the item `id`. Empty when there is nothing to send.
  static QStringList emailArguments(const Values& values, const QUuid& id);

  // Shows the menu at `at` (the pointer). Returns the menu (deleted when it closes).
  static QMenu* show(const ClipboardItemPtr& item, const Services& services, QPoint at,
                     QWidget* parent = nullptr);
  // Builds the menu without showing it.
  static QMenu* build(const ClipboardItemPtr& item, const Services& services, QWidget* parent);
  // The end of a share: the flag is cleared after kFinishDelayMs unless a newer share began.
  static void finish(quint64 generation);
};
