// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/AppColorRegistry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Gives each application a colour for light and dark schemes. A fixed table of hex strings is
// parsed once and searched first by exact identifier, then by containment in either direction.
// What the table does not know goes to an icon source set from outside, whose picture is reduced
// to its most striking colour and a dark variant derived from it. Those results, failures
// included, are cached in the shared registry under its mutex until the icon source is replaced.
// Wherever no colour can be found, a neutral grey stands in.
struct Row {
  const char* identifier;
  const char* light;
  const char* dark;
};

// Well-known applications of this desktop, by their desktop-file ids (Debian's own and the
// common Flatpak ones). The containment pass tries them in this order, so that an identifier that
// several keys match always gets the same colour.
constexpr Row kRows[] = {
    {"org.gnome.Nautilus", "1E90FF", "1A82E6"},
    {"org.kde.dolphin", "1D99F3", "1A8ADB"},
    {"thunar", "2A7FD4", "2572BE"},
    {"pcmanfm", "3C8CD8", "3680C4"},
    {"pcmanfm-qt", "3C8CD8", "3680C4"},
    {"caja", "87A556", "7A954D"},
    {"nemo", "5294E2", "4A86CC"},
    {"firefox-esr", "FF7139", "E66633"},
    {"org.mozilla.firefox", "FF7139", "E66633"},
    {"chromium", "4285F4", "3B78DB"},
    {"org.chromium.Chromium", "4285F4", "3B78DB"},
    {"google-chrome", "EA4335", "D33D30"},
    {"com.google.Chrome", "EA4335", "D33D30"},
    {"brave-browser", "FB542B", "E24C27"},
    {"com.brave.Browser", "FB542B", "E24C27"},
    {"vivaldi-stable", "EF3939", "D63333"},
    {"opera", "FF1B2D", "E61828"},
    {"org.gnome.Epiphany", "4A86CF", "4279BA"},
    {"org.kde.falkon", "2F9CD8", "2A8CC2"},
    {"thunderbird", "0A84FF", "0977E6"},
    {"org.mozilla.Thunderbird", "0A84FF", "0977E6"},
    {"org.gnome.Evolution", "147EFB", "1270E0"},
    {"org.kde.kmail2", "147EFB", "1270E0"},
    {"org.gnome.Geary", "147EFB", "1270E0"},
    {"org.gnome.Calendar", "FF3B30", "E6352B"},
    {"org.gnome.Contacts", "FF9500", "E68600"},
    {"org.gnome.Terminal", "1C1C1E", "0F0F10"},
    {"org.gnome.Console", "1C1C1E", "0F0F10"},
    {"org.kde.konsole", "1C1C1E", "0F0F10"},
    {"xfce4-terminal", "1C1C1E", "0F0F10"},
    {"xterm", "1C1C1E", "0F0F10"},
    {"terminator", "1C1C1E", "0F0F10"},
    {"com.gexperts.Tilix", "1C1C1E", "0F0F10"},
    {"kitty", "1C1C1E", "0F0F10"},
    {"Alacritty", "1C1C1E", "0F0F10"},
    {"org.gnome.TextEditor", "8E8E93", "7D7D82"},
    {"org.gnome.gedit", "8E8E93", "7D7D82"},
    {"org.kde.kate", "1D99F3", "1A8ADB"},
    {"org.kde.kwrite", "8E8E93", "7D7D82"},
    {"org.xfce.mousepad", "8E8E93", "7D7D82"},
    {"pluma", "8E8E93", "7D7D82"},
    {"geany", "E8A33D", "D09337"},
    {"emacs", "7F5AB6", "7251A3"},
    {"gvim", "019833", "01882E"},
    {"com.visualstudio.code", "007ACC", "006EB8"},
    {"sublime_text", "FF9800", "E68A00"},
    {"jetbrains-idea", "087CFA", "0770E0"},
    {"org.gnome.Builder", "4A86CF", "4279BA"},
    {"github-desktop", "24292E", "1F2428"},
    {"docker-desktop", "2496ED", "2087D4"},
    {"libreoffice-writer", "0369A3", "035E92"},
    {"libreoffice-calc", "43C330", "3CAF2B"},
    {"libreoffice-impress", "D0502A", "BB4826"},
    {"libreoffice-draw", "E8A000", "D09000"},
    {"org.onlyoffice.desktopeditors", "FF6F3D", "E66437"},
    {"org.gnome.Evince", "D63C3C", "C13636"},
    {"org.kde.okular", "1D99F3", "1A8ADB"},
    {"org.gnome.Papers", "D63C3C", "C13636"},
    {"md.obsidian", "7C3AED", "6E34D4"},
    {"obsidian", "7C3AED", "6E34D4"},
    {"net.cozic.joplin_desktop", "1071D3", "0E66BE"},
    {"org.gnome.Notes", "FFCC00", "E6B800"},
    {"com.github.xournalpp.xournalpp", "5856D6", "4E4CC0"},
    {"org.telegram.desktop", "0088CC", "007AB8"},
    {"discord", "5865F2", "4E5AD9"},
    {"com.discordapp.Discord", "5865F2", "4E5AD9"},
    {"slack", "4A154B", "3D1140"},
    {"com.slack.Slack", "4A154B", "3D1140"},
    {"signal-desktop", "3A76F0", "346AD8"},
    {"org.signal.Signal", "3A76F0", "346AD8"},
    {"im.riot.Riot", "0DBD8B", "0BAA7D"},
    {"element-desktop", "0DBD8B", "0BAA7D"},
    {"zoom", "2D8CFF", "287EE6"},
    {"teams-for-linux", "6264A7", "585A96"},
    {"gimp", "5C5543", "524C3C"},
    {"org.gimp.GIMP", "5C5543", "524C3C"},
    {"org.inkscape.Inkscape", "000000", "1A1A1A"},
    {"org.kde.krita", "3DAEE9", "37A0D6"},
    {"darktable", "8E8E93", "7D7D82"},
    {"org.gnome.eog", "FF9500", "E68600"},
    {"org.gnome.Loupe", "FF9500", "E68600"},
    {"org.kde.gwenview", "FF9500", "E68600"},
    {"org.gnome.Shotwell", "FF9500", "E68600"},
    {"vlc", "FF8800", "E67A00"},
    {"org.gnome.Totem", "1C1C1E", "0F0F10"},
    {"org.gnome.Rhythmbox3", "FA243C", "E02036"},
    {"org.kde.elisa", "FA243C", "E02036"},
    {"spotify", "1DB954", "1AA64B"},
    {"com.spotify.Client", "1DB954", "1AA64B"},
    {"org.keepassxc.KeePassXC", "6CAC4D", "619B45"},
    {"com.bitwarden.desktop", "175DDC", "1454C6"},
    {"bitwarden", "175DDC", "1454C6"},
    {"1password", "0094F5", "0085DC"},
    {"org.gnome.seahorse.Application", "8E8E93", "7D7D82"},
    {"org.gnome.Settings", "8E8E93", "7D7D82"},
    {"org.gnome.Software", "0D84FF", "0B76E6"},
    {"org.kde.discover", "1D99F3", "1A8ADB"},
    {"org.gnome.Calculator", "8E8E93", "7D7D82"},
    {"org.kde.kcalc", "8E8E93", "7D7D82"},
    {"org.gnome.Maps", "34C759", "2DB84E"},
    {"org.gnome.Weather", "5AC8FA", "51B4E0"},
    {"org.gnome.clocks", "1C1C1E", "0F0F10"},
    {"org.gnome.Screenshot", "8E8E93", "7D7D82"},
    {"org.kde.spectacle", "8E8E93", "7D7D82"},
    {"org.flameshot.Flameshot", "FF6F00", "E66400"},
    {"org.gnome.Characters", "5856D6", "4E4CC0"},
    {"com.dropbox.Client", "0061FF", "0057E6"},
    {"dropbox", "0061FF", "0057E6"},
};

// A row of kRows made ready for lookup: the lower-case form is kept beside the identifier so that
// the containment pass need not convert each row at each call.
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

// Maps an identifier, case and all, to its position in table(). The positions stay good because
// the table does not change once built.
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

// Colours and failures both came from the former source, so they go together with it, under one
// lock. An identifier that had failed before gets another try with the new source.
void AppColorRegistry::reset(std::optional<IconSource> source) {
  QMutexLocker lock(&m_mutex);
  m_iconSource = std::move(source);
  m_iconColors.clear();
  m_iconFailures.clear();
}

// The fallback for every lookup that finds nothing: about 95, 102, 115 of 255 in the dark scheme
// and 107, 114, 128 in the light one.
QColor AppColorRegistry::neutralGrey(ColorScheme scheme) {
  if (scheme == ColorScheme::dark) return QColor::fromRgbF(0.373f, 0.4f, 0.451f, 1.0f);
  return QColor::fromRgbF(0.42f, 0.447f, 0.502f, 1.0f);
}

// Tries the cheapest and surest answer first: the exact identifier, then containment without
// regard to case, then the icon. The table is read without the mutex, since only the icon caches
// and the source change.
QColor AppColorRegistry::color(const std::optional<QString>& bundleIdentifier,
                               ColorScheme scheme) {
  if (!bundleIdentifier) return neutralGrey(scheme);
  const bool dark = scheme == ColorScheme::dark;
  const auto exact = exactIndex().constFind(*bundleIdentifier);
  if (exact != exactIndex().constEnd()) {
    const TableEntry& entry = table().at(*exact);
    return dark ? entry.dark : entry.light;
  }
  // Every string contains the empty one, so an empty identifier would otherwise take the colour of
  // the first row.
  if (!bundleIdentifier->isEmpty()) {
    const QString lowered = bundleIdentifier->toLower();
    for (const TableEntry& entry : table()) {
      // "Firefox" has no exact entry, but its lower-case form is part of "firefox-esr" and so gets
      // FF7139. The first matching row wins, so reordering kRows can change colours.
      if (lowered.contains(entry.lowered) || entry.lowered.contains(lowered))
        return dark ? entry.dark : entry.light;
    }
  }
  return iconColor(*bundleIdentifier, scheme);
}

// Looks up or works out the colour of an application the table does not know. The mutex is taken
// in short stretches, to copy the source, to read the caches and to store the result, and is free
// while the source's functions run.
QColor AppColorRegistry::iconColor(const QString& bundleIdentifier, ColorScheme scheme) {
  // The trimmed form is what the source is asked for and what both caches are keyed by.
  const QString identifier = bundleIdentifier.trimmed();
  std::optional<IconSource> source;
  {
    QMutexLocker lock(&m_mutex);
    source = m_iconSource;
  }
  // Both functions must be set before either is called. An identifier turned down here is not
  // noted as a failure, so it is checked anew each time.
  if (!source || !source->isValidBundleIdentifier || !source->icon ||
      !source->isValidBundleIdentifier(identifier))
    return neutralGrey(scheme);
  {
    QMutexLocker lock(&m_mutex);
    const auto it = m_iconColors.constFind(identifier);
    if (it != m_iconColors.constEnd()) return scheme == ColorScheme::dark ? it->dark : it->light;
    // An icon that gave no colour before is not fetched and scanned again.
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
  // Both variants are stored whichever scheme was asked for, so a change of scheme needs no second
  // look at the icon.
  m_iconColors.insert(identifier, pair);
  return scheme == ColorScheme::dark ? pair.dark : pair.light;
}

// Picks the single sampled pixel with the best score, not an average, so the result is a colour
// that occurs in the picture. None when the image is null or no sampled pixel is colourful enough.
std::optional<QColor> AppColorRegistry::dominantColor(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  const int side = std::min(image.width(), image.height());
  if (side < 1) return std::nullopt;
  // This format lays out each pixel as the bytes red, green, blue, alpha on every platform, which
  // the indexing below depends on.
  QImage square(side, side, QImage::Format_RGBA8888_Premultiplied);
  if (square.isNull()) return std::nullopt;
  square.fill(Qt::transparent);
  {
    // The block ends the painter before the pixels are read.
    QPainter painter(&square);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Centres the crop: an image of 100 by 60 has a side of 60 and is drawn 20 pixels to the left,
    // losing 20 at each end.
    painter.drawImage(QPoint(-((image.width() - side) / 2), -((image.height() - side) / 2)),
                      image);
  }
  // Keeps the work small for large icons: a side of 256 gives a step of 8 and so 32 by 32 samples,
  // while a side under 64 is read pixel by pixel.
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
      // Pure greys have no hue to offer, and black or white would make the saturation below divide
      // zero by zero.
      if (maximum == minimum) continue;
      const double l = (maximum + minimum) / 2;
      // Saturation as in HSL, where the divisor depends on which half of the lightness range the
      // pixel lies in.
      const double s = l > 0.5 ? (maximum - minimum) / (2 - maximum - minimum)
                               : (maximum - minimum) / (maximum + minimum);
      // Drops what is nearly grey, nearly white or nearly black, so that backgrounds and outlines
      // do not set the colour.
      if (s < 0.15 || l > 0.9 || l < 0.1) continue;
      // Saturation counts most, then nearness to a lightness of 0.55. Pure red has s 1 and l 0.5
      // and scores 0.5 + 0.3 * 0.95 = 0.785; a dull red of 0.8, 0.4, 0.4 has s 0.5 and l 0.6 and
      // scores 0.535.
      const double score = 0.5 * s + 0.3 * (1 - std::abs(l - 0.55));
      // Only a better score replaces the choice, so among equals the first from the top left
      // stays.
      if (score > bestScore) {
        bestScore = score;
        best = QColor::fromRgbF(float(r), float(g), float(b), 1.0f);
      }
    }
  }
  // `best` is still empty when every sample was passed over, as with a black and white icon.
  if (!best || bestScore <= 0) return std::nullopt;
  return best;
}

// Makes the colour a tenth more saturated and 15 percent darker: saturation 0.5 becomes 0.55 and
// value 0.8 becomes 0.68. The cap keeps saturation in the range fromHsvF() accepts, and the floor
// lifts a very dark colour, so a value of 0.2 comes out as 0.3.
QColor AppColorRegistry::darkVariant(const QColor& colour) {
  float hue = 0, saturation = 0, value = 0, alpha = 0;
  colour.toRgb().getHsvF(&hue, &saturation, &value, &alpha);
  return QColor::fromHsvF(hue, std::min(1.0f, saturation * 1.1f), std::max(0.3f, value * 0.85f),
                          alpha)
      .toRgb();
}

// Reads six or three hex digits, in either case, after stripping whatever is neither letter nor
// number from both ends, so "#1E90FF" and "1E90FF" give the same colour.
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
    // The mask keeps the low 48 bits, so the value stays bounded however long the text is.
    value = (value * 16 + quint64(digit)) & 0xFFFFFFFFFFFFull;
  }
  // The mid grey that stays when the length is neither six nor three.
  int red = 128, green = 128, blue = 128;
  if (trimmed.size() == 6) {
    // Two digits a channel: 1E90FF gives 30, 144 and 255.
    red = int(value >> 16) & 0xFF;
    green = int(value >> 8) & 0xFF;
    blue = int(value) & 0xFF;
  } else if (trimmed.size() == 3) {
    // Times 17 doubles the digit, as in the short CSS notation: F becomes FF (255) and A becomes
    // AA (170).
    red = int((value >> 8) & 0xF) * 17;
    green = int((value >> 4) & 0xF) * 17;
    blue = int(value & 0xF) * 17;
  }
  return QColor::fromRgbF(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
}
