// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

// Writers of the shelf's own temporary files, kept directly in the program's private temporary
// folder (directory()):
//   "shelf_<UUID>_<name>"        copies of files put on the shelf,
//   "clipboard_image_<UUID>.png" pictures of an image preview put on the shelf,
//   "dropped_image_<UUID>.png"   pictures dropped onto the copy preview (never deleted by the shelf).
// UUIDs are upper-case with hyphens. Which of them the shelf deletes when they leave it is
// FileShelf's rule (FileShelf::isDeletableTempShelfFile).
namespace ShelfTemporaryFiles {

inline constexpr const char* kShelfCopyPrefix = "shelf_";
inline constexpr const char* kClipboardImagePrefix = "clipboard_image_";
inline constexpr const char* kDroppedImagePrefix = "dropped_image_";

// Every file of the shelf's is made readable and writable by its owner alone: the files hold
// items.
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The temporary folder of the shelf's files (FileShelf uses the same): the program's private
// one (TemporaryFileArea::privateBaseDirectory(): the runtime folder, else the cache folder, the
// user's alone), never TMPDIR, which other users may share. Empty when it cannot be had; the
// files of an earlier run left in another folder are then no longer the shelf's to move or
// delete, only to read.
QString directory();

// A new upper-case UUID with hyphens, as the names above carry.
QString newUuidString();

// Writes `image` as "<prefix><UUID>.png" into the temporary folder. Nothing when the image is
// empty or cannot be encoded; the error text when the write fails.
struct WrittenFile {
  std::optional<QUrl> url;
  QString error;  // empty unless a write failed
};
WrittenFile writeImagePng(const QImage& image, const QString& prefix);

// Copies the file at `source` to "shelf_<UUID>_<its name>" in the temporary folder.
WrittenFile copyToShelf(const QUrl& source);

// Copies the copied file `source` (under the rules of CopiedFile: a regular file, nothing out of
// a hidden folder) to the new file `target`; false, and `error`, when refused or failed.
bool copyFile(const QString& source, const QString& target, QString* error = nullptr);

}  // namespace ShelfTemporaryFiles
