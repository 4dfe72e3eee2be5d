// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPainter>
#include <QtConcurrent>
#include <mutex>

#include "Items/AppColorRegistry.h"
#include "Support/SharedSeams.h"

namespace {

QColor hex(const char* text) { return AppColorRegistry::colorFromHex(QString::fromLatin1(text)); }

// An icon source over a fixed set of icons, counting how often each identifier is asked for.
class AppColorRegistryIcons : public ::testing::Test {
 protected:
  AppColorRegistryIcons() {
    AppColorRegistry::IconSource source;
    source.isValidBundleIdentifier = [](const QString& text) {
      return !text.isEmpty() && !text.contains(' ') && !text.contains("..") && text.contains('.');
    };
    source.icon = [this](const QString& identifier) {
      std::lock_guard lock(mutex);
      ++asked[identifier];
      return icons.value(identifier);
    };
    AppColorRegistry::setIconSource(source);
  }

  static QImage filled(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
  }

  QHash<QString, QImage> icons;
  std::mutex mutex;
  QHash<QString, int> asked;
  ScopedRestore restore{[] { AppColorRegistry::setIconSource(std::nullopt); }};
  AppColorRegistry& registry = AppColorRegistry::shared();
};

}  // namespace

TEST(AppColorRegistry, BuiltInTableAndItsContainmentPass) {
  auto& registry = AppColorRegistry::shared();
  struct Row {
    const char* identifier;
    const char* light;
    const char* dark;
  };
  for (const Row& row : {Row{"org.gnome.Nautilus", "1E90FF", "1A82E6"},
                         Row{"org.gnome.nautilus", "1E90FF", "1A82E6"},
                         Row{"thunar", "2A7FD4", "2572BE"},
                         Row{"org.kde.dolphin", "1D99F3", "1A8ADB"},
                         Row{"firefox-esr", "FF7139", "E66633"},
                         Row{"ORG.MOZILLA.FIREFOX.desktop", "FF7139", "E66633"},
                         // A Flatpak id that carries a Debian id inside it.
                         Row{"md.obsidian.Obsidian", "7C3AED", "6E34D4"},
                         // The class of an X terminal window, and Debian's desktop id of it.
                         Row{"XTerm", "1C1C1E", "0F0F10"},
                         Row{"debian-uxterm", "1C1C1E", "0F0F10"},
                         // A fragment of many keys: the first key of the fixed order wins.
                         Row{"org.gnome", "1E90FF", "1A82E6"},
                         Row{"org.", "1E90FF", "1A82E6"}}) {
    const QString id = QString::fromLatin1(row.identifier);
    EXPECT_EQ(registry.color(id, ColorScheme::light), hex(row.light)) << row.identifier;
    EXPECT_EQ(registry.color(id, ColorScheme::dark), hex(row.dark)) << row.identifier;
  }
}

TEST(AppColorRegistry, HexTextsOfTheTable) {
  EXPECT_EQ(hex("007AFF"), QColor::fromRgbF(0, 122 / 255.f, 1));
  EXPECT_EQ(hex("#F0A"), QColor::fromRgbF(1, 0, 170 / 255.f));
  EXPECT_EQ(hex("  #1A1A1A; "), QColor::fromRgbF(26 / 255.f, 26 / 255.f, 26 / 255.f));
  EXPECT_EQ(hex("12345"), QColor::fromRgbF(128 / 255.f, 128 / 255.f, 128 / 255.f));
  EXPECT_EQ(hex(""), QColor::fromRgbF(128 / 255.f, 128 / 255.f, 128 / 255.f));
  // Reading stops at the first character that is no hex digit.
  EXPECT_EQ(hex("12zz34"), QColor::fromRgbF(0, 0, 0x12 / 255.f));
}

TEST(AppColorRegistry, DarkVariantAndDominantColour) {
  const QColor dim = QColor::fromHsvF(0.5f, 0.5f, 0.2f);
  EXPECT_NEAR(AppColorRegistry::darkVariant(dim).valueF(), 0.3, 1e-3);
  EXPECT_NEAR(AppColorRegistry::darkVariant(dim).hsvSaturationF(), 0.55, 1e-3);
  const QColor vivid = QColor::fromHsvF(0.1f, 0.95f, 0.8f);
  EXPECT_NEAR(AppColorRegistry::darkVariant(vivid).hsvSaturationF(), 1.0, 1e-3);
  EXPECT_NEAR(AppColorRegistry::darkVariant(vivid).valueF(), 0.68, 1e-3);

  // Greys, faint pixels and too dark or too light pixels give nothing.
  QImage greys(64, 64, QImage::Format_ARGB32);
  greys.fill(QColor(120, 120, 120));
  EXPECT_FALSE(AppColorRegistry::dominantColor(greys));
  QImage faint(64, 64, QImage::Format_ARGB32);
  faint.fill(QColor(255, 0, 0, 100));
  EXPECT_FALSE(AppColorRegistry::dominantColor(faint));
  EXPECT_FALSE(AppColorRegistry::dominantColor(QImage()));

  // The most vivid colour wins; a dull one loses.
  QImage two(64, 64, QImage::Format_ARGB32);
  two.fill(QColor(150, 120, 110));
  QPainter(&two).fillRect(QRect(32, 32, 32, 32), QColor(230, 40, 40));
  EXPECT_EQ(AppColorRegistry::dominantColor(two), QColor::fromRgbF(230 / 255.f, 40 / 255.f,
                                                                   40 / 255.f));
  // A wide icon is sampled over its centred square: the red margins are outside it.
  QImage wide(1000, 500, QImage::Format_ARGB32);
  wide.fill(QColor(230, 40, 40));
  QPainter(&wide).fillRect(QRect(250, 0, 500, 500), QColor(40, 90, 220));
  EXPECT_EQ(AppColorRegistry::dominantColor(wide), QColor::fromRgbF(40 / 255.f, 90 / 255.f,
                                                                    220 / 255.f));
}

TEST_F(AppColorRegistryIcons, UnknownApplicationsTakeTheirIconsColourOnce) {
  const QColor green(30, 180, 60);
  icons.insert("org.gnome.Sudoku", filled(48, 48, green));
  const QColor light = registry.color(QStringLiteral(" org.gnome.Sudoku\n"), ColorScheme::light);
  EXPECT_EQ(light, QColor::fromRgbF(30 / 255.f, 180 / 255.f, 60 / 255.f));
  EXPECT_EQ(registry.color(QStringLiteral("org.gnome.Sudoku"), ColorScheme::dark),
            AppColorRegistry::darkVariant(light));
  EXPECT_EQ(asked.value("org.gnome.Sudoku"), 1);

  // Not installed: grey, and not asked again.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(registry.color(QStringLiteral("org.example.Missing"), ColorScheme::light),
              AppColorRegistry::neutralGrey(ColorScheme::light));
  EXPECT_EQ(asked.value("org.example.Missing"), 1);

  // No identifier, or a malformed one: grey without asking.
  for (const std::optional<QString>& id :
       {std::optional<QString>(), std::optional<QString>("my app"),
        std::optional<QString>("org.example..tool"), std::optional<QString>("")})
    EXPECT_EQ(registry.color(id, ColorScheme::dark), AppColorRegistry::neutralGrey(ColorScheme::dark));
  EXPECT_EQ(asked.size(), 2);
}

TEST_F(AppColorRegistryIcons, CallersOnSeveralThreadsGetOneColour) {
  icons.insert("org.kde.kpat", filled(128, 128, QColor(20, 100, 200)));
  QList<QFuture<QColor>> futures;
  for (int i = 0; i < 6; ++i)
    futures << QtConcurrent::run([this] {
      return registry.color(QStringLiteral("org.kde.kpat"), ColorScheme::light);
    });
  for (auto& future : futures)
    EXPECT_EQ(future.result(), QColor::fromRgbF(20 / 255.f, 100 / 255.f, 200 / 255.f));
}
