// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Application icons by bundle identifier (desktop-entry id), loaded once through the desktop
// entry and the icon theme (AppIconLookup), 128 by 128 pixels, and kept in memory. Any thread.
class AppIconCache {
 public:
  static constexpr int kIconSide = 128;
  static constexpr int kCountLimit = 200;

  // Finds the PNG icon of a bundle identifier; nothing when no application is known for it.
  using Loader = std::function<std::optional<QByteArray>(const QString& bundleIdentifier)>;

  // Uses AppIconLookup when `loader` is empty.
  explicit AppIconCache(Loader loader = {});

  // The shared instance, created on first use.
  static AppIconCache& shared();

  // Letters (any script), digits, "-" and "_" in at least two dot-separated pieces; no "/", ":"
  // or blank. Expects a trimmed text.
  static bool isValidBundleIdentifier(const QString& text);

  // The cached icon, or the icon loaded now; null for an invalid identifier or an unknown
  // application (remembered: an unknown application is asked for once per run).
  QImage icon(const QString& bundleIdentifier);
  // The icon only when it is already cached.
  QImage cachedIcon(const QString& bundleIdentifier);
  void setIcon(const QImage& image, const QString& bundleIdentifier);
  // Loads the icons in the background and returns at once; pauses 10 ms after every ten.
  void prewarmIcons(const QStringList& bundleIdentifiers);
  // Waits until every prewarm started so far has ended (for tests and shutdown).
  void waitForPrewarm();

 private:
  QImage loadIcon(const QString& key);

  Loader m_loader;
  QMutex m_mutex;
  QCache<QString, QImage> m_cache;
  QSet<QString> m_failedBundleIds;
  QMutex m_prewarmMutex;
  QList<std::shared_ptr<std::atomic<bool>>> m_prewarms;
};
