// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/CaptureState.h"

#include "Items/ContentSignature.h"

void CaptureState::adoptChange(qint64 current) {
  changeCount = current;
  ignoreNextPasteboardChange = false;
}

void CaptureState::rememberSignature(const std::optional<QString>& signature,
                                     const QDateTime& now) {
  lastPasteboardSignature = signature;
  lastPasteboardSignatureTimestamp = signature ? std::optional<QDateTime>(now) : std::nullopt;
}

bool CaptureState::matchesRecentSignature(const QString& signature, const QDateTime& now,
                                          double windowSeconds) const {
  return ContentSignature::isRecentPasteboardSignature(
      signature, lastPasteboardSignature, lastPasteboardSignatureTimestamp, now, windowSeconds);
}

void CaptureState::setIgnoredApplications(const QStringList& copies, const QStringList& sounds,
                                          const QStringList& previews) {
  ignoredCopiesBundleIdentifiers = QSet<QString>(copies.begin(), copies.end());
  ignoredSoundBundleIdentifiers = QSet<QString>(sounds.begin(), sounds.end());
  ignoredPreviewBundleIdentifiers = QSet<QString>(previews.begin(), previews.end());
}
