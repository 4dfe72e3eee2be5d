// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/QtAudioPlayback.h"

#include <QCoreApplication>
#include <QFile>

#include "Platform/Linux/MultimediaLibrary.h"
#include "Platform/Linux/MultimediaModule.h"

namespace {

// Checks that a local audio file can be played and makes its player, reporting failures through an
// optional MediaError. create() tests the URL, then the playback library, and then runs probe(),
// whose duration it hands to the new player. `error` is written only on failure, and may be null
// throughout.
const QString kDomain = QStringLiteral("ZelkoraMediaErrorDomain");

}  // namespace

std::optional<double> QtAudioPlaybackFactory::probe(const QString& path, MediaError* error) {
  // Missing and unreadable files are told apart before GStreamer looks at the file.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (!error) return std::nullopt;
    if (!file.exists()) {
      *error = {FileError::domain, FileError::fileReadNoSuchFile,
                QCoreApplication::translate("QtAudioPlayback", "The file doesn’t exist.")};
    } else if (file.error() == QFileDevice::PermissionsError) {
      *error = {FileError::domain, FileError::fileReadNoPermission,
                QCoreApplication::translate("QtAudioPlayback",
                                            "You don’t have permission to read the file.")};
    } else {
      *error = {
          kDomain, 1,
          QCoreApplication::translate("QtAudioPlayback", "The file couldn’t be opened as audio.")};
    }
    return std::nullopt;
  }
  // Opening was only a test of access: the module gets the path, not this handle, so the file can
  // still vanish or change before it is read.
  file.close();
  QString reason;
  const MultimediaModule* media = MultimediaLibrary::get(&reason);
  if (!media) {
    if (error) *error = {kDomain, 1, reason};
    return std::nullopt;
  }
  const auto duration = media->mediaDuration(path, MediaTrack::Audio, &reason, nullptr);
  // The optional is tested, not the number: a duration of 0 counts as success. On failure this
  // fixed message replaces whatever mediaDuration() left in `reason`.
  if (!duration && error)
    *error = {
        kDomain, 1,
        QCoreApplication::translate("QtAudioPlayback", "The file contains no playable audio.")};
  return duration;
}

std::unique_ptr<AudioPlayback> QtAudioPlaybackFactory::create(const QUrl& url, MediaError* error) {
  if (!url.isLocalFile()) {
    if (error)
      *error = {kDomain, 3,
                QCoreApplication::translate("QtAudioPlayback", "Only local files can be played.")};
    return nullptr;
  }
  // Playback first: without its packages GStreamer cannot read the file's length either.
  QString needs;
  const MultimediaModule* media = MultimediaLibrary::playback(&needs);
  if (!media) {
    if (error) *error = {kDomain, 4, needs};
    return nullptr;
  }
  const auto duration = probe(url.toLocalFile(), error);
  // probe() has already filled `error`, so writing it here would hide the more exact cause, such
  // as a missing file.
  if (!duration) return nullptr;
  return std::unique_ptr<AudioPlayback>(media->makeAudioPlayback(url, *duration));
}
