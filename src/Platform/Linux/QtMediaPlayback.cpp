// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/QtMediaPlayback.h"

#include <QFileInfo>
#include <QObject>

#include "Platform/Linux/MultimediaLibrary.h"
#include "Platform/Linux/MultimediaModule.h"

std::unique_ptr<MediaPlayback> QtMediaPlaybackFactory::create(const QUrl& url, QString* error) {
  const auto fail = [error](const QString& message) {
    if (error) *error = message;
    return nullptr;
  };
  if (!url.isLocalFile()) return fail(QObject::tr("Only files on this computer can be played."));
  const QFileInfo info(url.toLocalFile());
  if (!info.exists()) return fail(QObject::tr("The file is no longer there."));
  if (!info.isReadable()) return fail(QObject::tr("The file cannot be read."));
  QString unavailable;
  const MultimediaModule* media = MultimediaLibrary::get(&unavailable);
  if (!media) return fail(QObject::tr("Playback is not available: %1").arg(unavailable));
  if (const QStringList missing = media->missingBackendElements(); !missing.isEmpty())
    return fail(QObject::tr("Playback is not available: GStreamer lacks %1.")
                    .arg(missing.join(QStringLiteral(", "))));
  return std::unique_ptr<MediaPlayback>(media->makeMediaPlayback(url));
}
