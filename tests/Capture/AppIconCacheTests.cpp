// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <atomic>

#include "Capture/AppIconCache.h"

namespace {

QByteArray iconPNG(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::magenta);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

TEST(AppIconCacheTest, BundleIdentifierTest) {
  for (const char* valid : {"com.apple.Safari", "org.gnome.TextEditor", "com..example.App",
                            ".com.example.", "org.kde.k-write_2", "org.пример.Приложение"})
    EXPECT_TRUE(AppIconCache::isValidBundleIdentifier(QString::fromUtf8(valid))) << valid;
  for (const char* invalid : {"", "Safari", "com/apple.Safari", "com.apple:Safari",
                              "com.apple Safari", "https://example.com", "com.apple.Saf@ri", "."})
    EXPECT_FALSE(AppIconCache::isValidBundleIdentifier(QString::fromUtf8(invalid))) << invalid;
}

TEST(AppIconCacheTest, LoadsOnceRemembersFailuresAndScales) {
  std::atomic<int> lookups{0};
  AppIconCache cache([&](const QString& id) -> std::optional<QByteArray> {
    ++lookups;
    if (id == "org.example.Known") return iconPNG(256);
    return std::nullopt;
  });
  EXPECT_TRUE(cache.cachedIcon("org.example.Known").isNull()) << "never loaded yet";
  const QImage icon = cache.icon("  org.example.Known\n");
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(128, 128));
  EXPECT_FALSE(cache.cachedIcon("org.example.Known").isNull());
  cache.icon("org.example.Known");
  EXPECT_EQ(lookups, 1);

  EXPECT_TRUE(cache.icon("org.example.Missing").isNull());
  EXPECT_TRUE(cache.icon("org.example.Missing").isNull());
  EXPECT_EQ(lookups, 2) << "a missing application is asked for once";
  EXPECT_TRUE(cache.icon("not-valid").isNull());
  EXPECT_EQ(lookups, 2);

  QImage custom(16, 16, QImage::Format_ARGB32);
  custom.fill(Qt::yellow);
  cache.setIcon(custom, "org.example.Missing");
  EXPECT_EQ(cache.icon("org.example.Missing"), custom);

  QStringList many;
  for (int i = 0; i < 25; ++i) many << QStringLiteral("org.example.App%1").arg(i);
  cache.prewarmIcons(many);
  cache.waitForPrewarm();
  EXPECT_EQ(lookups, 27);
}
