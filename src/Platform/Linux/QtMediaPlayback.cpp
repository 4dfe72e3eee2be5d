// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/QtMediaPlayback.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>

#include "Platform/Linux/MultimediaLibrary.h"
#include "Platform/Linux/MultimediaModule.h"

// Makes a player for a local file once the URL, the file's existence and its readability have been
// checked, in that order, and only then asks for the playback library. A bad file thus gets its
// own message even where the library is unavailable. The file's content is not probed here.
std::unique_ptr<MediaPlayback> QtMediaPlaybackFactory::create(const QUrl& url, QString* error) {
  const auto fail = [error](const QString& message) {
    if (error) *error = message;
    // Deduced as std::nullptr_t, which converts to the empty unique_ptr that create() returns.
    return nullptr;
  };
  if (!url.isLocalFile())
    return fail(QCoreApplication::translate("QtMediaPlaybackFactory",
                                            "Only files on this computer can be played."));
  const QFileInfo info(url.toLocalFile());
  if (!info.exists())
    return fail(
        QCoreApplication::translate("QtMediaPlaybackFactory", "The file is no longer there."));
  if (!info.isReadable())
    return fail(QCoreApplication::translate("QtMediaPlaybackFactory", "The file cannot be read."));
  QString needs;
  const MultimediaModule* media = MultimediaLibrary::playback(&needs);
  if (!media) return fail(needs);
  return std::unique_ptr<MediaPlayback>(media->makeMediaPlayback(url));
}
