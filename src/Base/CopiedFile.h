// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Files named by a copied file list. Whatever owns the clipboard chooses those names, so any of
// them may be a FIFO (an open blocks for good), a device (/dev/zero never ends), a link into
// ~/.ssh, a hard link to a private key, or gigabytes. Every read of such a file goes through
// here:
// - only a regular file is opened, with O_NONBLOCK and O_NOCTTY; its type is checked on the
//   path before the open and again on the opened descriptor (a swap in between is caught);
// - nothing of a pseudo file system (/proc, /sys, /dev, ...) is read;
// - nothing out of the home's hidden folders (~/.ssh, ~/.gnupg, keyrings, histories), whether
//   the name as copied or the file it leads to (through links) lies there;
// - a file with more than one name whose mode lets nobody else read it (0600: what keys and
//   keyrings are) is refused: another of its names may be a private one;
// - nothing larger than the limit given is read, checked on the descriptor before the read and
//   again while reading (a file that grows meanwhile is refused one byte past it).
// These calls block only on the disk; callers keep them off the GUI thread wherever the file's
// contents are read (only `check` is cheap enough for it).
namespace CopiedFile {

enum class Refusal {
  none,
  notLocal,          // no absolute local path
  hiddenFolder,      // named in, or leading into, a hidden folder of the home
  privateHardLink,   // one of several names of a file only its owner may read
  notRegular,        // a folder, FIFO, device or socket (named in `reason`)
  pseudoFileSystem,  // /proc, /sys, /dev and their kind
  tooLarge,          // above the limit (before or while reading)
  unreadable,        // missing, no permission, a read error
};

struct Status {
  Refusal refusal = Refusal::none;
  QString reason;     // the system's error text for `unreadable`, the kind for `notRegular`
  qint64 size = -1;   // the opened file's size, once known
};

// The largest file whose bytes travel with an item: "maxFileDataSizeMB" (a Double; missing,
// not a number or infinite: 50; above 500: 500; below 1: 1) in megabytes of 1,048,576 bytes.
qint64 dataLimitBytes();
// The largest image file decoded for showing it: the same limit.
inline qint64 imageLimitBytes() { return dataLimitBytes(); }

// Whether `path`, as named or where it leads, lies in a hidden folder of the home.
bool isInHiddenFolderOfHome(const QString& path);

// What a refusal means, in a few words for the log ("a FIFO, device or socket", ...).
QString describe(const Status& status);

// The rules above without reading anything: whether the file may be handed to a reader that
// opens it by name (an audio or video library, a viewer). Cheap: stat calls only.
bool check(const QString& path, qint64 maxBytes, Status* status = nullptr);

// The file opened for reading under the rules above, or nullptr (`status` says why).
std::unique_ptr<QFile> open(const QString& path, qint64 maxBytes, Status* status = nullptr);

// A document the user chose to read (an import): the same rules but the hidden-folder one (the
// user named the file themselves): only a regular file, never of a pseudo file system, at most
// `maxBytes`. A FIFO or a device is refused with what it is, before anything is opened.
std::unique_ptr<QFile> openChosen(const QString& path, qint64 maxBytes, Status* status = nullptr);

// The file's bytes, at most `maxBytes`, or nullopt (`status` says why).
std::optional<QByteArray> read(const QString& path, qint64 maxBytes, Status* status = nullptr);

// The image in the file, read at no more than `maxPixelSize` along its longer edge when that is
// positive, its orientation honoured; a null image when refused or not an image.
QImage readImage(const QString& path, qint64 maxBytes, double maxPixelSize = 0,
                 Status* status = nullptr);

// Tests: `observer` is told the path of every file about to be opened for its contents (open,
// read, readImage), on the thread that opens it; none (the default) for no one. Returns the
// observer it replaces.
using OpenObserver = std::function<void(const QString& path)>;
OpenObserver setOpenObserver(OpenObserver observer);

}  // namespace CopiedFile
