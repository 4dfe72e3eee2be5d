// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

// Services of neighbouring subsystems that the history calls. Each may be left empty but the
// text recognition, which a new image needs.
struct HistoryServices {
  // What the text recognition of a new item reads: the image bytes, else the image file, else
  // the image.
  struct ImageTextSource {
    QUuid id;
    std::optional<QByteArray> imageData;
    std::optional<QString> imagePath;
    QImage image;
  };

  // The categories: whether any exist, and creating the defaults.
  std::function<bool()> hasCategories;
  std::function<void()> createDefaultCategories;
  // The link-preview image cache: prune its throttle state, empty its memory tier, remove one
  // image (memory and disk).
  std::function<void(const QDateTime&)> pruneLinkPreviewThrottleState;
  std::function<void()> emptyLinkPreviewMemoryTier;
  std::function<void(const QString&)> removeLinkPreviewImage;
  // Keeps the link preview images of these links only (after a clear).
  std::function<void(const QStringList&)> keepOnlyLinkPreviewImages;
  // The application-icon cache: load icons of these bundle identifiers in the background.
  std::function<void(const QStringList&)> prewarmIcons;
  // Starts a link preview for an item whose text is one link.
  std::function<void(const ClipboardItemPtr&)> fetchLinkPreview;
  // Takes a new item once its save has finished, for the automatic export.
  std::function<void(const ClipboardItemPtr&)> exportNewItem;
  // Reads the text of a new item's image off the main thread. `done` runs once, on the main
  // thread, with the text (empty when none was found), or with nothing when recognition
  // failed or could not start. Required once an image is to be read.
  using TextDone = std::function<void(const std::optional<QString>& text)>;
  std::function<void(const ImageTextSource& source, TextDone done)> recognizeImageText;
  // The icon repair: called on the main thread when a pass starts, it gives the lookup the
  // pass then uses on its own thread alone: the icon (PNG) of a source application, or
  // nothing. Empty: no pass runs.
  using AppIconLookup = std::function<std::optional<QByteArray>(const QString& sourceApp)>;
  std::function<AppIconLookup()> makeAppIconLookup;
  // The stored history is read and made into items on a thread of its own at start, handed to
  // the history in a few large steps while copies are taken and saved; off: read at once, in
  // the constructor.
  bool loadInBackground = false;
};
