// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QUuid>
#include <functional>
#include <mutex>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

// The heights of the standard list's rows, measured from their content at a width and cached
// per item, width bucket (2 points), height settings and text fingerprint, so that a change of
// any of them measures again instead of reusing an old height. "No adaptive height" is cached
// too. One store per process, guarded by its own lock; entries leave only through prune().
namespace AdaptiveCardHeight {

// Equal for equal settings of a row's height within one run: the fixed height, the title bar,
// the link and image previews, the font size and the text lines (linkPreviewFillCard, read only
// by the cap test, plays no part).
qint64 heightSignature(const EnhancedClipboardCardSettings& settings);

struct Key {
  QUuid itemId;
  qint64 widthBucket = 0;
  qint64 settingsSignature = 0;
  qint64 textFingerprint = 0;
  bool operator==(const Key&) const = default;
};
size_t qHash(const Key& key, size_t seed = 0);

// The decoded thumbnail of an item, if any (no decoding happens here).
using ThumbnailLookup = std::function<std::optional<QImage>(const QUuid& id)>;

// round-half-away(width / 2).
qint64 widthBucket(double width);
// The first 500 characters of the display text plus "…" when longer; none without content.
std::optional<QString> measurementText(const ClipboardItem& item);
qint64 textFingerprint(const std::optional<QString>& text);
// The measured height, or none when the row sizes itself. Pure: no cache access.
std::optional<double> measure(const ClipboardItem& item, const std::optional<QString>& text,
                              double width, const EnhancedClipboardCardSettings& settings,
                              const ThumbnailLookup& thumbnails);
// False only for rows that show a card-filling media (or link) preview.
bool shouldCapRowHeight(const ClipboardItem& item, const EnhancedClipboardCardSettings& settings);
constexpr double kRowHeightCap = 280;

class Store {
 public:
  static Store& shared();

  // Looks the item up and measures on a miss; both outcomes are stored. A width or measurement
  // that is not finite gives none and stores nothing.
  std::optional<double> height(const ClipboardItem& item, double width,
                               const EnhancedClipboardCardSettings& settings,
                               const ThumbnailLookup& thumbnails = {});
  // Drops every entry of another item, signature or width bucket, then the surplus over
  // 4 x max(kept ids, 100) entries.
  void prune(const QSet<QUuid>& keeping, qint64 settingsSignature, qint64 widthBucket);
  int size() const;
  // Counts measurements (for tests and diagnostics).
  int measurementCount() const { return m_measurements; }

 private:
  mutable std::mutex m_lock;
  // none: the row has no adaptive height.
  QHash<Key, std::optional<double>> m_values;
  int m_measurements = 0;
};

}  // namespace AdaptiveCardHeight
