// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// Hands a log or report to the user's mail program: the text goes into a new file of the private
// temporary area (mode 0600, created exclusively) and xdg-email opens a draft to the support
// address with that file attached. Main thread.
struct SupportMail {
  // Starts a program without waiting; false when it could not be started.
  std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
  // Opens a link with the desktop's handler (the fallback without xdg-email).
  std::function<void(const QUrl& url)> openUrl;
  // Whether the desktop has a program for mail links; empty: taken as yes.
  std::function<bool()> hasMailProgram;
  // Where the mail goes. Empty when the build set no support address: then nothing is mailed,
  // and the windows offer no mail button.
  QString address;

  // The real programs (QProcess::startDetached and QDesktopServices::openUrl) and the build's
  // support address.
  static SupportMail system();
  static QString supportAddress();

  // Writes `text` as `fileName` into the temporary area. The path, or nullopt with `error` set.
  static std::optional<QString> writeAttachment(const QString& fileName, const QString& text,
                                                QString* error);
  // Composes the draft with `attachment` (may be empty). Without xdg-email it opens a mailto
  // link with the subject only. False without an address (a draft nobody receives), when the
  // desktop has no mail program, or when neither could be started.
  bool compose(const QString& subject, const QString& attachment) const;
};
