// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/SymbolIcon.h"

#include <algorithm>

#include <QCache>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <optional>

#include "Ui/Kit/IconThemeProbe.h"
#include "Ui/Kit/KeptRenderings.h"

static void initSymbolResources() { Q_INIT_RESOURCE(ZelkoraSymbols); }

namespace {

const QHash<QString, QString>& table() {
  static const QHash<QString, QString> map = {
      {"clock.arrow.circlepath", "document-open-recent"},
      {"scissors", "edit-cut"},
      {"arrow.down.to.line.compact", "go-bottom"},
      {"arrow.up.to.line.compact", "go-top"},
      {"arrow.triangle.2.circlepath.icloud", "view-refresh"},
      {"checkmark.icloud", "emblem-ok"},
      {"exclamationmark.icloud", "dialog-error"},
      {"cloud", "folder-cloud"},
      {"exclamationmark.triangle", "dialog-warning"},
      {"gear.circle", "preferences-system"},
      {"gearshape", "preferences-system"},
      {"questionmark.folder", "dialog-question"},
      {"info.circle", "dialog-information"},
      {"checkmark.circle", "emblem-ok"},
      {"xmark.circle", "window-close"},
      {"xmark", "window-close"},
      {"waveform", "audio-x-generic"},
      {"speaker.wave.2", "audio-volume-high"},
      {"pause.fill", "media-playback-pause"},
      {"play.fill", "media-playback-start"},
      {"stop.fill", "media-playback-stop"},
      {"magnifyingglass", "edit-find"},
      {"doc.on.doc", "edit-copy"},
      {"doc", "text-x-generic"},
      {"cube.box.fill", "package-x-generic"},
      {"link", "insert-link"},
      {"photo", "image-x-generic"},
      {"video", "video-x-generic"},
      {"trash", "user-trash"},
      {"pin", "view-pin"},
      {"pin.fill", "view-pin"},
      {"pin.slash", "view-unpin"},
      {"tag", "tag"},
      {"tag.slash", "tag-delete"},
      {"bookmark", "bookmark-new"},
      {"plus.circle.dashed", "list-add"},
      {"plus.circle", "list-add"},
      {"plus.circle.fill", "list-add"},
      {"lightbulb.fill", "dialog-information"},
      {"rectangle.portrait.and.arrow.right", "window-new"},
      {"note.text", "view-pim-notes"},
      {"camera.viewfinder", "camera-photo"},
      {"doc.text.viewfinder", "edit-find"},
      {"arrow.up.arrow.down", "view-sort-ascending"},
      {"plus", "list-add"},
      {"ellipsis", "view-more"},
      {"chevron.down", "go-down"},
      {"chevron.up", "go-up"},
      {"chevron.left", "go-previous"},
      {"chevron.right", "go-next"},
      {"link.circle.fill", "insert-link"},
      {"link.badge.plus", "insert-link"},
      {"questionmark.circle.fill", "dialog-question"},
      {"questionmark.circle", "help-contents"},
      {"questionmark", "dialog-question"},
      {"doc.on.doc.fill", "edit-copy"},
      {"doc.richtext", "x-office-document"},
      {"photo.stack", "image-x-generic"},
      {"iphone", "phone"},
      {"checkmark", "object-select"},
      {"xmark.circle.fill", "edit-clear"},
      {"line.3.horizontal.decrease.circle", "view-filter"},
      {"line.3.horizontal.decrease.circle.fill", "view-filter"},
      {"doc.text", "text-x-generic"},
      {"folder", "folder"},
      {"folder.badge.plus", "folder-new"},
      {"app.badge.fill", "application-x-executable"},
      {"desktopcomputer", "computer"},
      {"key.fill", "dialog-password"},
      {"sidebar.squares.leading", "view-list-details"},
      {"list.bullet.rectangle", "view-list-text"},
      {"list.bullet", "view-list"},
      {"ellipsis.circle", "view-more"},
      {"ellipsis.circle.fill", "view-more"},
      {"lock.open", "object-unlocked"},
      {"lock.fill", "object-locked"},
      {"gear", "preferences-system"},
      {"keyboard", "input-keyboard"},
      {"nosign", "action-unavailable"},
      {"wand.and.rays", "tools-wizard"},
      {"cursorarrow.click.2", "input-mouse"},
      {"sidebar.leading", "view-split-left-right"},
      {"square.grid.3x3", "view-grid"},
      {"square.grid.2x2", "view-grid"},
      {"macwindow", "window"},
      {"macwindow.badge.plus", "window-new"},
      {"sidebar.left", "view-left-new"},
      {"sidebar.right", "view-right-new"},
      {"rectangle.topthird.inset.filled", "go-top"},
      {"rectangle.bottomthird.inset.filled", "go-bottom"},
      {"lock.square", "object-locked"},
      {"rectangle.on.rectangle.angled", "view-list-icons"},
      {"rectangle.on.rectangle.angled.fill", "view-list-icons"},
      {"dot.scope", "zoom-select"},
      {"power", "system-shutdown"},
      {"moon.fill", "weather-clear-night"},
      {"sun.max.fill", "weather-clear"},
      {"circle.lefthalf.filled", "preferences-desktop-theme"},
      {"chevron.compact.down", "go-down"},
      {"chevron.compact.up", "go-up"},
      {"square.and.arrow.down", "document-save"},
      {"square.and.arrow.down.on.square", "document-save-all"},
      {"square.and.arrow.up.on.square", "document-export"},
      // The detail panel, its editor and its previews.
      {"doc.plaintext", "format-text-plaintext"},
      {"text.badge.checkmark", "format-text-rich"},
      {"square.dashed", "edit-select"},
      {"eye", "view-reveal"},
      {"list.number", "view-list-ordered"},
      {"minus", "list-remove"},
      {"checkmark.circle.fill", "emblem-ok"},
      {"square.on.square", "edit-copy"},
      {"doc.on.clipboard", "edit-paste"},
      {"clipboard", "edit-paste"},
      {"pencil", "document-edit"},
      {"safari", "web-browser"},
      {"arrow.up.forward.app", "document-open"},
      {"textformat", "format-text-plaintext"},
      {"square.and.arrow.up", "document-send"},
      {"text.analyze", "tools-wizard"},
      {"tag.fill", "tag"},
      {"music.note", "audio-x-generic"},
      {"questionmark.app.fill", "dialog-question"},
      {"tray.2", "mail-folder-inbox"},
      {"folder.fill", "folder"},
      {"eye.slash", "view-hidden"},
      {"circle", "radio-unchecked"},
      {"arrow.down.circle", "folder-download"},
      {"menubar.dock.rectangle", "user-desktop"},
      {"wand.and.stars", "tools-wizard"},
      {"pencil.and.outline", "document-edit"},
      // The status menu.
      {"gearshape.fill", "preferences-system"},
      {"macwindow.on.rectangle", "view-restore"},
      {"rectangle.3.group", "view-grid"},
      {"list.clipboard", "edit-paste"},
      {"speaker.fill", "audio-volume-high"},
      {"speaker.slash.fill", "audio-volume-muted"},
      {"viewfinder.circle", "edit-find"},
      {"command", "input-keyboard"},
      {"hand.wave.fill", "help-browser"},
      {"star.fill", "emblem-favorite"},
      {"star.circle.fill", "starred"},
      {"arrow.triangle.2.circlepath", "view-refresh"},
      {"info.circle.fill", "help-about"},
      {"power.circle.fill", "application-exit"},
      {"doc.text.magnifyingglass", "edit-find"},
      {"rectangle.split.2x1", "view-split-left-right"},
      {"arrow.up.circle", "go-up"},
      {"square.stack.3d.up", "view-list-icons"},
      // The settings pages: resets, the toolbar editors, the category symbols.
      {"arrow.counterclockwise", "edit-undo"},
      {"clock", "appointment-soon"},
      {"play.circle.fill", "media-playback-start"},
      {"rectangle.stack", "view-list"},
      {"photo.fill", "image-x-generic"},
      {"curlybraces", "text-x-script"},
      {"briefcase", "folder-documents"},
      {"person.circle", "avatar-default"},
      {"hammer", "applications-engineering"},
      {"heart", "emblem-favorite"},
      {"star", "starred"},
      {"flag", "mail-mark-important"},
      {"bell", "preferences-system-notifications"},
      {"calendar", "x-office-calendar"},
      {"location", "mark-location"},
      {"globe", "applications-internet"},
      {"gamecontroller", "input-gaming"},
      {"paintbrush", "applications-graphics"},
      {"wrench", "preferences-other"},
      {"folder.badge.gearshape", "folder"},
  };
  return map;
}

// Symbols without a glyph of their own (most of them named only by the release notes), drawn
// with the glyph of a close symbol of the table.
const QHash<QString, QString>& aliases() {
  static const QHash<QString, QString> map = {
      {"app.badge", "app.badge.fill"},
      {"app.fill", "app.badge.fill"},
      {"arrow.down.app.fill", "arrow.down.circle"},
      {"arrow.left.to.line", "chevron.left"},
      {"arrow.triangle.merge", "arrow.triangle.2.circlepath"},
      {"arrow.up.and.down", "arrow.up.arrow.down"},
      {"arrow.up.and.down.text.horizontal", "arrow.up.arrow.down"},
      {"arrow.up.arrow.down.circle.fill", "arrow.up.arrow.down"},
      {"arrow.up.forward.square.fill", "arrow.up.forward.app"},
      {"arrow.up.left.and.arrow.down.right", "macwindow"},
      {"arrow.up.right.square", "arrow.up.forward.app"},
      {"arrow.uturn.backward.circle.fill", "arrow.counterclockwise"},
      {"brain.fill", "lightbulb.fill"},
      {"chevron.up.chevron.down", "arrow.up.arrow.down"},
      {"clock.fill", "clock"},
      {"computermouse", "cursorarrow.click.2"},
      {"computermouse.fill", "cursorarrow.click.2"},
      {"cursorarrow.click", "cursorarrow.click.2"},
      {"cursorarrow.motionlines", "cursorarrow.click.2"},
      {"doc.fill", "doc"},
      {"doc.on.clipboard.fill", "doc.on.clipboard"},
      {"doc.richtext.fill", "doc.richtext"},
      {"doc.text.fill", "doc.text"},
      {"drop.circle.fill", "circle"},
      {"drop.fill", "circle"},
      {"escape", "xmark.circle"},
      {"exclamationmark.triangle.fill", "exclamationmark.triangle"},
      {"eye.fill", "eye"},
      {"eye.slash.fill", "eye.slash"},
      {"faceid", "person.circle"},
      {"flame.fill", "star.fill"},
      {"folder.circle", "folder"},
      {"folder.fill.badge.plus", "folder.badge.plus"},
      {"gearshape.2.fill", "gearshape.fill"},
      {"hand.draw.fill", "hand.wave.fill"},
      {"hand.tap.fill", "hand.wave.fill"},
      {"icloud.and.arrow.up", "arrow.up.circle"},
      {"icloud.circle", "checkmark.icloud"},
      {"icloud.fill", "checkmark.icloud"},
      {"infinity", "arrow.triangle.2.circlepath"},
      {"iphone.gen3", "iphone"},
      {"iphone.homebutton.radiowaves.left.and.right", "iphone"},
      {"keyboard.badge.ellipsis", "keyboard"},
      {"keyboard.fill", "keyboard"},
      {"line.3.horizontal", "list.bullet"},
      {"lock.doc.fill", "lock.fill"},
      {"lock.shield.fill", "lock.fill"},
      {"magnifyingglass.circle.fill", "magnifyingglass"},
      {"menubar.rectangle", "menubar.dock.rectangle"},
      {"moon.zzz.fill", "moon.fill"},
      {"music.note.list", "music.note"},
      {"number.circle.fill", "list.number"},
      {"paintbrush.fill", "paintbrush"},
      {"paintbrush.pointed", "paintbrush"},
      {"paintpalette", "paintbrush"},
      {"paintpalette.fill", "paintbrush"},
      {"photo.badge.plus", "photo"},
      {"pin.circle.fill", "pin.fill"},
      {"plus.square.on.square", "plus.circle"},
      {"rectangle.and.hand.point.up.left.filled", "macwindow"},
      {"rectangle.center.inset.filled", "macwindow"},
      {"rectangle.compress.vertical", "rectangle.bottomthird.inset.filled"},
      {"rectangle.inset.topleading.filled", "rectangle.topthird.inset.filled"},
      {"rectangle.on.rectangle", "macwindow.on.rectangle"},
      {"rectangle.roundedtop.fill", "rectangle.topthird.inset.filled"},
      {"rectangle.split.2x1.fill", "rectangle.split.2x1"},
      {"rectangle.split.3x1", "rectangle.3.group"},
      {"scroll.fill", "doc.text"},
      {"shield.fill", "lock.square"},
      {"sidebar.trailing", "sidebar.right"},
      {"slider.horizontal.3", "line.3.horizontal.decrease.circle"},
      {"sparkles", "wand.and.stars"},
      {"speaker.wave.3.fill", "speaker.wave.2"},
      {"square.and.arrow.down.fill", "square.and.arrow.down"},
      {"square.and.arrow.up.on.square", "square.and.arrow.up"},
      {"square.grid.2x2.fill", "square.grid.2x2"},
      {"square.grid.3x1.below.line.grid.1x2.fill", "square.grid.3x3"},
      {"square.on.square.fill", "square.on.square"},
      {"square.stack.3d.up.fill", "square.stack.3d.up"},
      {"stethoscope", "wrench"},
      {"symbol", "star.circle.fill"},
      {"symbol.circle.fill", "star.circle.fill"},
      {"text.alignleft", "list.bullet"},
      {"text.cursor", "pencil"},
      {"text.justify.leading", "list.bullet"},
      {"text.viewfinder", "doc.text.viewfinder"},
      {"text.word.spacing", "textformat"},
      {"textformat.size", "textformat"},
      {"timer", "clock"},
      {"trash.circle.fill", "trash"},
      {"trash.fill", "trash"},
      {"trash.slash", "nosign"},
      {"tray.full.fill", "tray.2"},
      {"viewfinder", "viewfinder.circle"},
      {"waveform.path", "waveform"},
      {"wrench.and.screwdriver", "wrench"},
  };
  return map;
}

QString resolved(const QString& name) { return aliases().value(name, name); }

QString glyphPath(const QString& name) {
  static const bool initialised = [] {
    initSymbolResources();
    return true;
  }();
  Q_UNUSED(initialised);
  return QStringLiteral(":/ZelkoraSymbols/") + name + QStringLiteral(".svg");
}

QCache<QString, QPixmap>& cache() {
  static QCache<QString, QPixmap> pixmaps(400);
  return pixmaps;
}

// The symbolic variant of the theme's icon first: it is drawn in one colour like the symbols.
// (The loader's fallbacks of the symbolic name include the plain one: when the theme cannot have
// the first, it has neither.) Where a glyph of our own stands by, only an icon of the very name
// is taken: the loader's shorter names are more general things (a plain folder for a cloud
// folder, a document for a half-filled circle).
QIcon themeIcon(const QString& themeName, bool ownGlyphStandsBy) {
  const QString symbolic = themeName + QStringLiteral("-symbolic");
  if (!IconThemeProbe::mayHave(symbolic)) return QIcon();
  if (ownGlyphStandsBy) {
    if (IconThemeProbe::mayHave(symbolic, IconThemeProbe::Fallbacks::none))
      return QIcon::fromTheme(symbolic);
    if (IconThemeProbe::mayHave(themeName, IconThemeProbe::Fallbacks::none))
      return QIcon::fromTheme(themeName);
    return QIcon();
  }
  QIcon icon = QIcon::fromTheme(symbolic);
  if (icon.isNull()) icon = QIcon::fromTheme(themeName);
  return icon;
}

// Turns the white of a black-and-white glyph into holes: the glyph is drawn in one colour, which
// would otherwise fill the cut-outs as well and leave a plain blot.
void cutOutWhite(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      const int alpha = qAlpha(pixel);
      if (alpha == 0) continue;
      // Premultiplied: a white pixel has its colour channels equal to its alpha.
      const int light = qGray(pixel) * 255 / alpha;
      const int kept = alpha * (255 - std::min(light, 255)) / 255;
      line[x] = qRgba(0, 0, 0, kept);
    }
  }
}

// What a symbol is drawn from, found once per name. A bundled glyph is drawn from its SVG only
// when no rendering of it is kept (KeptRenderings): drawing one takes a fifth of a millisecond,
// the first also loads the SVG icon engine, and the first window draws a score of them. Only
// its coverage is kept, every pixmap being that coverage in one colour. A theme's icon keeps the
// renderings it made, so the same symbol in another colour is only tinted again.
struct Glyph {
  QIcon icon;  // the theme's icon; for a bundled glyph, made when first drawn
  bool own = false;
  // Whether the glyph cuts shapes out of its fill with white (a filled tile with a question
  // mark, a tag with its hole).
  bool cuts = false;
  // The SVG's digest: a kept rendering of another SVG of the name is not used.
  QByteArray digest;
};

QHash<QString, Glyph>& glyphs() {
  static QHash<QString, Glyph> found;
  return found;
}

Glyph& glyph(const QString& name, const QString& themeName) {
  QHash<QString, Glyph>& found = glyphs();
  const auto it = found.find(name);
  if (it != found.end()) return *it;
  Glyph glyph;
  QFile file(glyphPath(name));
  const QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  // A glyph with cut-outs is ours even where the theme has an icon of the name: a theme icon
  // drawn in one colour would lose them.
  glyph.cuts = svg.contains("#fff");
  if (!glyph.cuts) glyph.icon = themeIcon(themeName, !svg.isEmpty());
  glyph.own = glyph.icon.isNull();
  if (glyph.own) glyph.digest = QCryptographicHash::hash(svg, QCryptographicHash::Sha256);
  return *found.insert(name, glyph);
}

// The coverage of a bundled glyph at `side` pixels, drawn from its SVG.
QImage drawCoverage(Glyph& glyph, const QString& name, int side) {
  if (glyph.icon.isNull()) glyph.icon = QIcon(glyphPath(name));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  glyph.icon.paint(&painter, QRect(0, 0, side, side));
  painter.end();
  if (glyph.cuts) cutOutWhite(image);
  return image.convertToFormat(QImage::Format_Alpha8);
}

}  // namespace

QStringList SymbolIcon::names() {
  QStringList result = table().keys() + aliases().keys();
  result.sort();
  return result;
}

QString SymbolIcon::themeName(const QString& name) { return table().value(resolved(name)); }

bool SymbolIcon::hasBundledGlyph(const QString& name) {
  const QString own = resolved(name);
  return table().contains(own) && QFile::exists(glyphPath(own));
}

void SymbolIcon::clearCache() {
  cache().clear();
  glyphs().clear();
  IconThemeProbe::clear();
}

QPixmap SymbolIcon::pixmap(const QString& wanted, int size, const QColor& colour, qreal dpr) {
  const QString name = resolved(wanted);
  const auto entry = table().constFind(name);
  if (entry == table().constEnd() || size <= 0) return QPixmap();
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(size).arg(colour.name(QColor::HexArgb)).arg(dpr);
  if (const QPixmap* cached = cache().object(key)) return *cached;

  const int side = qMax(1, qRound(size * dpr));
  Glyph& source = glyph(name, *entry);
  QImage image;
  if (source.own) {
    const QString shape = name + QLatin1Char('|') + QString::number(side);
    std::optional<QImage> coverage = KeptRenderings::find(shape, source.digest);
    if (!coverage) {
      coverage = drawCoverage(source, name, side);
      KeptRenderings::keep(shape, source.digest, *coverage);
    }
    // Black where the glyph covers, then the colour.
    image = coverage->convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } else {
    image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    source.icon.paint(&painter, QRect(0, 0, side, side));
  }
  {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
  }
  QPixmap result = QPixmap::fromImage(image);
  result.setDevicePixelRatio(dpr);
  cache().insert(key, new QPixmap(result));
  return result;
}
