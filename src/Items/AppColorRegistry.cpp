// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/AppColorRegistry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

struct Row {
  const char* identifier;
  const char* light;
  const char* dark;
};

// Well-known applications. The containment pass tries them in this order, so that an
// identifier that several keys match always gets the same colour.
constexpr Row kRows[] = {
    {"com.apple.Safari", "007AFF", "0066DD"},
    {"com.apple.mail", "147EFB", "1270E0"},
    {"com.apple.MobileSMS", "34C759", "2DB84E"},
    {"com.apple.iChat", "34C759", "2DB84E"},
    {"com.apple.Notes", "FFCC00", "E6B800"},
    {"com.apple.reminders", "5856D6", "4E4CC0"},
    {"com.apple.iCal", "FF3B30", "E6352B"},
    {"com.apple.Photos", "FF9500", "E68600"},
    {"com.apple.Music", "FA243C", "E02036"},
    {"com.apple.podcasts", "9B59B6", "8A4FA3"},
    {"com.apple.TV", "1C1C1E", "0F0F10"},
    {"com.apple.Maps", "34C759", "2DB84E"},
    {"com.apple.finder", "1E90FF", "1A82E6"},
    {"com.apple.Preview", "007AFF", "0066DD"},
    {"com.apple.TextEdit", "8E8E93", "7D7D82"},
    {"com.apple.Terminal", "1C1C1E", "0F0F10"},
    {"com.apple.dt.Xcode", "157EFB", "1270E0"},
    {"com.apple.AppStore", "0D84FF", "0B76E6"},
    {"com.apple.systempreferences", "8E8E93", "7D7D82"},
    {"com.apple.FaceTime", "32D74B", "2BC243"},
    {"com.apple.AddressBook", "FF9500", "E68600"},
    {"com.apple.news", "FC3158", "E32C4F"},
    {"com.apple.Keynote", "007AFF", "0066DD"},
    {"com.apple.Pages", "FF9500", "E68600"},
    {"com.apple.Numbers", "34C759", "2DB84E"},
    {"com.apple.freeform", "000000", "1A1A1A"},
    {"com.apple.VoiceMemos", "FF3B30", "E6352B"},
    {"com.apple.Stocks", "000000", "1A1A1A"},
    {"com.apple.Weather", "5AC8FA", "51B4E0"},
    {"com.apple.Home", "FF9500", "E68600"},
    {"com.apple.shortcuts", "FF3B30", "E6352B"},
    {"com.apple.ScreenCaptureUI", "8E8E93", "7D7D82"},
    {"com.openai.chat", "10A37F", "0E926F"},
    {"com.anthropic.claudefordesktop", "D97757", "C46A4D"},
    {"md.obsidian", "7C3AED", "6E34D4"},
    {"notion.id", "000000", "1A1A1A"},
    {"com.linear", "5E6AD2", "545FBC"},
    {"com.lukilabs.lukiapp", "0066FF", "005CE6"},
    {"com.culturedcode.ThingsMac", "4A90D9", "4282C4"},
    {"com.flexibits.fantastical2.mac", "FF2D55", "E6284D"},
    {"net.shinyfrog.bear", "DD4C4F", "C74447"},
    {"com.todoist.mac.Todoist", "E44332", "CD3C2D"},
    {"com.agiletortoise.Drafts-OSX", "007AFF", "0066DD"},
    {"com.omnigroup.OmniFocus3.MacAppStore", "774D9E", "6A458D"},
    {"com.tinyspeck.slackmacgap", "4A154B", "3D1140"},
    {"com.hnc.Discord", "5865F2", "4E5AD9"},
    {"ru.keepcoder.Telegram", "0088CC", "007AB8"},
    {"net.whatsapp.WhatsApp", "25D366", "21BD5B"},
    {"com.microsoft.teams", "6264A7", "585A96"},
    {"us.zoom.xos", "2D8CFF", "287EE6"},
    {"com.readdle.smartemail-Mac", "007AFF", "0066DD"},
    {"com.google.Chrome", "EA4335", "D33D30"},
    {"org.mozilla.firefox", "FF7139", "E66633"},
    {"company.thebrowser.Browser", "5E6AD2", "545FBC"},
    {"com.brave.Browser", "FB542B", "E24C27"},
    {"com.operasoftware.Opera", "FF1B2D", "E61828"},
    {"org.chromium.Chromium", "4285F4", "3B78DB"},
    {"com.vivaldi.Vivaldi", "EF3939", "D63333"},
    {"org.webkit.nightly.WebKit", "007AFF", "0066DD"},
    {"com.microsoft.VSCode", "007ACC", "006EB8"},
    {"com.sublimetext.4", "FF9800", "E68A00"},
    {"com.github.atom", "66595C", "5C5053"},
    {"com.jetbrains.intellij", "087CFA", "0770E0"},
    {"com.panic.Nova", "7B68EE", "6E5DD6"},
    {"com.barebones.bbedit", "000000", "1A1A1A"},
    {"abnerworks.Typora", "8E8E93", "7D7D82"},
    {"com.github.GitHubClient", "24292E", "1F2428"},
    {"com.todesktop.230313mzl4w4u92", "24292E", "1F2428"},
    {"com.docker.docker", "2496ED", "2087D4"},
    {"com.figma.Desktop", "A259FF", "9250E6"},
    {"com.bohemiancoding.sketch3", "FF9500", "E68600"},
    {"com.adobe.Photoshop", "31A8FF", "2C97E6"},
    {"com.adobe.illustrator", "FF9A00", "E68B00"},
    {"com.adobe.InDesign", "FF3366", "E62E5C"},
    {"com.adobe.Lightroom", "31A8FF", "2C97E6"},
    {"com.pixelmatorteam.pixelmator.x", "39AFEC", "339DD4"},
    {"com.affinity.designer2", "1B72BE", "1866AA"},
    {"com.affinity.photo2", "7E4DD2", "7145BC"},
    {"com.1password.1password", "0094F5", "0085DC"},
    {"com.spotify.client", "1DB954", "1AA64B"},
    {"com.apple.iMovieApp", "9B59B6", "8A4FA3"},
    {"com.apple.FinalCut", "9B59B6", "8A4FA3"},
    {"com.apple.Logic10", "1C1C1E", "0F0F10"},
    {"com.apple.garageband10", "FF9500", "E68600"},
    {"com.bitwarden.desktop", "175DDC", "1454C6"},
    {"com.dashlane.dashlanemac", "0E6660", "0D5C56"},
    {"com.getdropbox.dropbox", "0061FF", "0057E6"},
    {"com.googlecode.iterm2", "000000", "1A1A1A"},
    {"co.quennart.PastePal", "007AFF", "0066DD"},
    {"com.raycast.macos", "FF6363", "E65959"},
    {"com.runningwithcrayons.Alfred", "5C1F87", "531C7A"},
    {"com.apple.Notes.WidgetExtension", "FFCC00", "E6B800"},
};

struct TableEntry {
  QString identifier;
  QString lowered;
  QColor light;
  QColor dark;
};

// Built once (thread-safe static initialisation) and only read afterwards.
const QList<TableEntry>& table() {
  static const QList<TableEntry> entries = [] {
    QList<TableEntry> result;
    for (const Row& row : kRows) {
      const QString identifier = QString::fromLatin1(row.identifier);
      result.append({identifier, identifier.toLower(),
                     AppColorRegistry::colorFromHex(QString::fromLatin1(row.light)),
                     AppColorRegistry::colorFromHex(QString::fromLatin1(row.dark))});
    }
    return result;
  }();
  return entries;
}

const QHash<QString, int>& exactIndex() {
  static const QHash<QString, int> index = [] {
    QHash<QString, int> result;
    for (int i = 0; i < table().size(); ++i) result.insert(table().at(i).identifier, i);
    return result;
  }();
  return index;
}

}  // namespace

AppColorRegistry& AppColorRegistry::shared() {
  static AppColorRegistry registry;
  return registry;
}

void AppColorRegistry::setIconSource(std::optional<IconSource> source) {
  shared().reset(std::move(source));
}

void AppColorRegistry::reset(std::optional<IconSource> source) {
  QMutexLocker lock(&m_mutex);
  m_iconSource = std::move(source);
  m_iconColors.clear();
  m_iconFailures.clear();
}

QColor AppColorRegistry::neutralGrey(ColorScheme scheme) {
  if (scheme == ColorScheme::dark) return QColor::fromRgbF(0.373f, 0.4f, 0.451f, 1.0f);
  return QColor::fromRgbF(0.42f, 0.447f, 0.502f, 1.0f);
}

QStringList AppColorRegistry::builtInIdentifiers() {
  QStringList result;
  for (const TableEntry& entry : table()) result << entry.identifier;
  return result;
}

QColor AppColorRegistry::color(const std::optional<QString>& bundleIdentifier,
                               ColorScheme scheme) {
  if (!bundleIdentifier) return neutralGrey(scheme);
  const bool dark = scheme == ColorScheme::dark;
  const auto exact = exactIndex().constFind(*bundleIdentifier);
  if (exact != exactIndex().constEnd()) {
    const TableEntry& entry = table().at(*exact);
    return dark ? entry.dark : entry.light;
  }
  if (!bundleIdentifier->isEmpty()) {
    const QString lowered = bundleIdentifier->toLower();
    for (const TableEntry& entry : table()) {
      if (lowered.contains(entry.lowered) || entry.lowered.contains(lowered))
        return dark ? entry.dark : entry.light;
    }
  }
  return iconColor(*bundleIdentifier, scheme);
}

QColor AppColorRegistry::iconColor(const QString& bundleIdentifier, ColorScheme scheme) {
  const QString identifier = bundleIdentifier.trimmed();
  std::optional<IconSource> source;
  {
    QMutexLocker lock(&m_mutex);
    source = m_iconSource;
  }
  if (!source || !source->isValidBundleIdentifier || !source->icon ||
      !source->isValidBundleIdentifier(identifier))
    return neutralGrey(scheme);
  {
    QMutexLocker lock(&m_mutex);
    const auto it = m_iconColors.constFind(identifier);
    if (it != m_iconColors.constEnd()) return scheme == ColorScheme::dark ? it->dark : it->light;
    if (m_iconFailures.contains(identifier)) return neutralGrey(scheme);
  }
  // Asked without the lock: two callers may work out the same colour at once.
  const std::optional<QColor> dominant = dominantColor(source->icon(identifier));
  QMutexLocker lock(&m_mutex);
  if (!dominant) {
    m_iconFailures.insert(identifier);
    return neutralGrey(scheme);
  }
  const Pair pair{*dominant, darkVariant(*dominant)};
  m_iconColors.insert(identifier, pair);
  return scheme == ColorScheme::dark ? pair.dark : pair.light;
}

std::optional<QColor> AppColorRegistry::dominantColor(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  const int side = std::min(image.width(), image.height());
  if (side < 1) return std::nullopt;
  QImage square(side, side, QImage::Format_RGBA8888_Premultiplied);
  if (square.isNull()) return std::nullopt;
  square.fill(Qt::transparent);
  {
    QPainter painter(&square);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(-((image.width() - side) / 2), -((image.height() - side) / 2)),
                      image);
  }
  const int step = side >= 32 ? side / 32 : 1;
  double bestScore = -1;
  std::optional<QColor> best;
  for (int row = 0; row < side; row += step) {
    const uchar* line = square.constScanLine(row);
    for (int column = 0; column < side; column += step) {
      const uchar* pixel = line + 4 * column;
      const double alpha = pixel[3] / 255.0;
      if (alpha < 0.5) continue;
      const double r = pixel[0] / 255.0, g = pixel[1] / 255.0, b = pixel[2] / 255.0;
      const double maximum = std::max({r, g, b}), minimum = std::min({r, g, b});
      if (maximum == minimum) continue;
      const double l = (maximum + minimum) / 2;
      const double s = l > 0.5 ? (maximum - minimum) / (2 - maximum - minimum)
                               : (maximum - minimum) / (maximum + minimum);
      if (s < 0.15 || l > 0.9 || l < 0.1) continue;
      const double score = 0.5 * s + 0.3 * (1 - std::abs(l - 0.55));
      if (score > bestScore) {
        bestScore = score;
        best = QColor::fromRgbF(float(r), float(g), float(b), 1.0f);
      }
    }
  }
  if (!best || bestScore <= 0) return std::nullopt;
  return best;
}

QColor AppColorRegistry::darkVariant(const QColor& colour) {
  float hue = 0, saturation = 0, value = 0, alpha = 0;
  colour.toRgb().getHsvF(&hue, &saturation, &value, &alpha);
  return QColor::fromHsvF(hue, std::min(1.0f, saturation * 1.1f), std::max(0.3f, value * 0.85f),
                          alpha)
      .toRgb();
}

QColor AppColorRegistry::colorFromHex(const QString& text) {
  qsizetype start = 0, end = text.size();
  while (start < end && !text.at(start).isLetterOrNumber()) ++start;
  while (end > start && !text.at(end - 1).isLetterOrNumber()) --end;
  const QString trimmed = text.mid(start, end - start);
  quint64 value = 0;
  for (const QChar ch : trimmed) {
    const char16_t c = ch.unicode();
    int digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    if (digit < 0) break;
    value = (value * 16 + quint64(digit)) & 0xFFFFFFFFFFFFull;
  }
  int red = 128, green = 128, blue = 128;
  if (trimmed.size() == 6) {
    red = int(value >> 16) & 0xFF;
    green = int(value >> 8) & 0xFF;
    blue = int(value) & 0xFF;
  } else if (trimmed.size() == 3) {
    red = int((value >> 8) & 0xF) * 17;
    green = int((value >> 4) & 0xF) * 17;
    blue = int(value & 0xF) * 17;
  }
  return QColor::fromRgbF(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
}
