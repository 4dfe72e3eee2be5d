// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the history remembers between two looks at the clipboard, so that a change is taken once
// and our own writes are not taken as copies: the change last examined, whether the next change
// is our own write, the text an append is waiting for, the applications whose copies, sounds and
// previews are ignored, and the signature of our last write.
struct CaptureState {
  qint64 changeCount = 0;
  bool ignoreNextPasteboardChange = false;
  std::optional<QString> pendingAppendText;
  QSet<QString> ignoredCopiesBundleIdentifiers;
  QSet<QString> ignoredSoundBundleIdentifiers;
  QSet<QString> ignoredPreviewBundleIdentifiers;
  std::optional<QString> lastPasteboardSignature;
  std::optional<QDateTime> lastPasteboardSignatureTimestamp;

  // The change `current` is on the clipboard by our doing and already taken into account.
  void adoptChange(qint64 current);
  // Remembers the signature of our latest write (none forgets it) and when it was made.
  void rememberSignature(const std::optional<QString>& signature, const QDateTime& now);
  // Whether `signature` is that of our latest write, made less than `windowSeconds` before `now`.
  bool matchesRecentSignature(const QString& signature, const QDateTime& now,
                              double windowSeconds) const;
  void setIgnoredApplications(const QStringList& copies, const QStringList& sounds,
                              const QStringList& previews);
};
