// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/StatusIcon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <functional>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/IconThemeProbe.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/TextHelpers.h"

namespace StatusIcon {
namespace {

// The shipped tray icons (Resources/menubar-icon.svg and menubar-icon-off.svg), drawn in code
// with the painter calls the SVG renderer makes for those files, so that they look the same at
// every size (the rounded corners' edge pixels differ by a shade): showing the tray icon then
// loads neither the SVG icon plugin nor QtSvg.
enum class Drawing { tray, trayOff };

// One SVG shape: filled without a pen, then stroked without a brush, as the SVG renderer does.
void drawShape(QPainter& painter, const QBrush& fill, const QPen& stroke,
               const std::function<void()>& draw) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  draw();
  painter.setPen(stroke);
  painter.setBrush(Qt::NoBrush);
  draw();
}

QPen svgPen(const QColor& colour, qreal width, Qt::PenCapStyle cap = Qt::FlatCap,
            Qt::PenJoinStyle join = Qt::SvgMiterJoin) {
  QPen pen(QBrush(colour), width, Qt::SolidLine, cap, join);
  pen.setMiterLimit(4);
  return pen;
}

// An SVG <rect> with rounded corners: the renderer turns the radius into a share of each half
// side.
void drawSvgRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                        const QPen& stroke) {
  const qreal rx = radius * (100 / (rect.width() / 2));
  const qreal ry = radius * (100 / (rect.height() / 2));
  drawShape(painter, fill, stroke,
            [&] { painter.drawRoundedRect(rect, rx, ry, Qt::RelativeSize); });
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& point : points) {
    if (first)
      path.moveTo(point);
    else
      path.lineTo(point);
    first = false;
  }
  if (closed) path.closeSubpath();
  return path;
}

// Draws the icon in its 22 x 22 view box onto `painter`, scaled to `side` pixels.
void drawIcon(QPainter& painter, Drawing drawing, qreal side) {
  const bool off = drawing == Drawing::trayOff;
  const QColor ink(0x2b, 0x2b, 0x2b);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(side / 22, side / 22);
  drawSvgRoundedRect(painter, QRectF(3.5, 3.5, 15, 17), 2.5,
                     off ? QColor(0xd9, 0xd9, 0xd9) : QColor(0xf4, 0xf4, 0xf4), svgPen(ink, 1.6));
  drawSvgRoundedRect(painter, QRectF(7, 1.6, 8, 4), 1.4,
                     off ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x5b, 0x8d, 0xef), svgPen(ink, 1.2));
  const QPainterPath star =
      polyline({{11, 8.6}, {12.3, 11.3}, {15.2, 11.6}, {13, 13.6}, {13.7, 16.5}, {11, 15},
                {8.3, 16.5}, {9, 13.6}, {6.8, 11.6}, {9.7, 11.3}},
               true);
  drawShape(painter, off ? QColor(0xa0, 0xa0, 0xa0) : QColor(0xf2, 0xb7, 0x05),
            svgPen(ink, 0.8, Qt::FlatCap, Qt::RoundJoin), [&] { painter.drawPath(star); });
  if (off) {
    // The slash: a stroke only (the default black fill of an open line covers nothing).
    const QPainterPath slash = polyline({{5, 19}, {17, 6}}, false);
    drawShape(painter, Qt::black, svgPen(QColor(0xc0, 0x39, 0x2b), 2, Qt::RoundCap),
              [&] { painter.drawPath(slash); });
  }
}

// A QIcon engine for a drawn icon: a square picture at each size asked for, as an SVG icon.
class DrawnIconEngine : public QIconEngine {
 public:
  explicit DrawnIconEngine(Drawing drawing) : m_drawing(drawing) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    QSize size = rect.size();
    if (painter->device()) size *= painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(size, mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QSize(22, 22).scaled(size, Qt::KeepAspectRatio);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty()) return {};
    const quint64 key = (quint64(actual.width()) << 32) | (quint64(actual.height()) << 4) |
                        quint64(mode);
    if (const auto it = m_pixmaps.constFind(key); it != m_pixmaps.constEnd()) return *it;
    QImage image(actual, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter, m_drawing, actual.width());
    painter.end();
    QPixmap result = QPixmap::fromImage(image);
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, result, &option);
      if (!generated.isNull()) result = generated;
    }
    m_pixmaps.insert(key, result);
    return result;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("ZelkoraDrawnIcon"); }
  QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

 private:
  Drawing m_drawing;
  QHash<quint64, QPixmap> m_pixmaps;
};

// Bundled icons by name, with the icon-theme name that overrides each.
struct Bundled {
  const char* name;
  Drawing drawing;
  const char* themeName;
};
constexpr Bundled kBundled[] = {
    {"menubar-icon", Drawing::tray, "zelkora-tray"},
    {"star.slash.fill", Drawing::trayOff, "zelkora-tray-off"},
};

bool isHorizontalSpace(QChar c) {
  return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

double eased(QEasingCurve::Type type, double progress) {
  return QEasingCurve(type).valueForProgress(std::clamp(progress, 0.0, 1.0));
}

Frame frameAt(const Animation& animation, int ms) {
  Frame frame;
  frame.atMs = ms;
  const double t = animation.durationMs > 0 ? double(ms) / animation.durationMs : 1.0;
  switch (animation.style) {
    case Style::none:
      break;
    case Style::spin:
      frame.rotationDegrees = 360.0 * animation.turns * eased(QEasingCurve::InOutQuad, t);
      if (ms >= animation.durationMs) frame.rotationDegrees = 0;  // a whole turn looks the same
      break;
    case Style::flyUp:
      if (ms < kFlyUpExitMs) {
        const double p = eased(QEasingCurve::InQuad, double(ms) / kFlyUpExitMs);
        frame.offsetY = -p;
        frame.opacity = 1 - p;
      } else {
        const double p = eased(QEasingCurve::OutQuad, double(ms - kFlyUpExitMs) / kFlyUpExitMs);
        frame.offsetY = 1 - p;
        frame.opacity = p;
      }
      break;
    case Style::blink: {
      // Out in 0.15 s, back in 0.15 s.
      const double half = animation.durationMs / 2.0;
      const double p = ms <= half ? ms / half : (animation.durationMs - ms) / half;
      frame.opacity = 1 - eased(QEasingCurve::InOutQuad, p);
      break;
    }
    case Style::pulse: {
      // Key times 0, 0.42, 1: out to 1.08 and 0.94 opacity easing out, back easing in and out.
      const double p = t <= 0.42 ? eased(QEasingCurve::OutQuad, t / 0.42)
                                 : 1 - eased(QEasingCurve::InOutQuad, (t - 0.42) / 0.58);
      frame.scale = 1 + 0.08 * p;
      frame.opacity = 1 - 0.06 * p;
      break;
    }
  }
  if (ms >= animation.durationMs) {
    frame.offsetY = 0;
    frame.opacity = 1;
    frame.scale = 1;
  }
  return frame;
}

}  // namespace

QString iconName(const QString& customIcon, bool captureEnabled) {
  // The setting may come from imported or restored settings: only a plain icon name (letters,
  // digits, dots, dashes, underscores) is looked up, never anything that reads as a path.
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}$"));
  const QString name = customIcon.isEmpty() || !plainName.match(customIcon).hasMatch()
                           ? kDefaultIconName
                           : customIcon;
  if (!captureEnabled && name == kDefaultIconName) return kCaptureOffIconName;
  return name;
}

QPixmap panelGlyph(const QString& name) {
  // The panel's colour is not known (and not the windows' colour): a dark glyph in a light
  // outline reads on light and dark panels alike.
  constexpr int kSize = 44;
  constexpr int kInset = 3;
  const QPixmap glyph = SymbolIcon::pixmap(name, kSize - 2 * kInset, QColor(0x1f, 0x1f, 0x1f));
  const QPixmap halo = SymbolIcon::pixmap(name, kSize - 2 * kInset, QColor(0xf5, 0xf5, 0xf5));
  QPixmap out(kSize, kSize);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy)
      if (dx * dx + dy * dy <= 5 && (dx || dy)) painter.drawPixmap(kInset + dx, kInset + dy, halo);
  painter.drawPixmap(kInset, kInset, glyph);
  return out;
}

QIcon iconForName(const QString& name) {
  for (const Bundled& bundled : kBundled) {
    if (name != QLatin1String(bundled.name)) continue;
    QIcon drawn(new DrawnIconEngine(bundled.drawing));
    const QString themeName = QLatin1String(bundled.themeName);
    if (!IconThemeProbe::mayHave(themeName)) return drawn;
    return QIcon::fromTheme(themeName, drawn);
  }
  if (name.isEmpty()) return {};
  // The setting may name one of the views' symbols ("doc.on.clipboard") or an icon-theme name.
  const QString themeName = SymbolIcon::themeName(name);
  if (!themeName.isEmpty()) {
    const QIcon themed = QIcon::fromTheme(themeName);
    if (!themed.isNull()) return themed;
  }
  if (SymbolIcon::hasBundledGlyph(name)) return QIcon(panelGlyph(name));
  return QIcon::fromTheme(name);
}

QString previewText(const ClipboardItem* item, qint64 limit) {
  if (!item) return {};
  if (limit < 1) limit = kDefaultPreviewLimit;
  if (item->isConcealed()) return QStringLiteral("••••••");
  if (item->hasText()) {
    const std::optional<QString>& content = item->content();
    if (!content) return {};
    const QString& text = *content;
    // Line breaks and tabs show as spaces; spaces at either end go. Only the start of the text
    // is looked at (an item may hold megabytes): a piece twice the limit, more only when the
    // piece does not hold the limit's characters.
    const auto spaceLike = [](QChar c) {
      return c == QLatin1Char('\n') || c == QLatin1Char('\r') || isHorizontalSpace(c);
    };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && spaceLike(text.at(start))) ++start;
    while (end > start && spaceLike(text.at(end - 1))) --end;
    const int count = int(std::min<qint64>(limit, 1 << 20));
    qsizetype span = std::min<qsizetype>(end - start, qsizetype(count) * 2 + 16);
    for (;;) {
      QString piece = text.mid(start, span);
      piece.replace(QLatin1Char('\n'), QLatin1Char(' '))
          .replace(QLatin1Char('\r'), QLatin1Char(' '))
          .replace(QLatin1Char('\t'), QLatin1Char(' '));
      QString shown = TextHelpers::prefix(piece, count);
      if (start + span >= end || shown.size() < piece.size()) return shown;
      span = std::min(end - start, span * 2);
    }
  }
  if (item->isFile()) {
    if (item->fileURLs() && item->fileURLs()->size() >= 2)
      return QCoreApplication::translate("StatusIcon", "%1 files").arg(item->fileURLs()->size());
    if (item->fileURL()) return item->fileURL()->fileName();
    if (item->fileURLs() && item->fileURLs()->size() == 1) return item->fileURLs()->first().fileName();
    return item->filename().value_or(QCoreApplication::translate("StatusIcon", "File"));
  }
  if (item->isImage() || (item->images() && !item->images()->isEmpty()))
    return QCoreApplication::translate("StatusIcon", "Screenshot");
  return {};
}

QString title(const QString& previewText) {
  return previewText.isEmpty() ? QString() : QLatin1Char(' ') + previewText;
}

Style styleFromSetting(const QString& value) {
  if (value == QLatin1String("none")) return Style::none;
  if (value == QLatin1String("flyUp")) return Style::flyUp;
  if (value == QLatin1String("blink")) return Style::blink;
  if (value == QLatin1String("pulse")) return Style::pulse;
  return Style::spin;
}

static std::optional<Animation> animationFor(const QString& style, int spinMs, double turns) {
  switch (styleFromSetting(style)) {
    case Style::none:
      return std::nullopt;
    case Style::spin:
      return Animation{Style::spin, spinMs, turns};
    case Style::flyUp:
      return Animation{Style::flyUp, 2 * kFlyUpExitMs, 0};
    case Style::blink:
      return Animation{Style::blink, 300, 0};
    case Style::pulse:
      return Animation{Style::pulse, 360, 0};
  }
  return std::nullopt;
}

std::optional<Animation> clickAnimation(const QString& style) {
  return animationFor(style, 200, 0.25);
}

std::optional<Animation> copyAnimation(const QString& style) {
  return animationFor(style, 500, 1.0);
}

QList<Frame> frames(const Animation& animation, int intervalMs) {
  QList<Frame> result;
  if (animation.style == Style::none || animation.durationMs <= 0) return result;
  intervalMs = std::max(intervalMs, 1);
  for (int ms = 0; ms < animation.durationMs; ms += intervalMs)
    result.append(frameAt(animation, ms));
  result.append(frameAt(animation, animation.durationMs));
  return result;
}

QImage renderFrame(const QImage& base, const Frame& frame) {
  QImage image(base.size(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(base.devicePixelRatio());
  image.fill(Qt::transparent);
  if (frame.opacity <= 0) return image;
  const QSizeF size = base.deviceIndependentSize();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(std::min(frame.opacity, 1.0));
  painter.translate(size.width() / 2, size.height() / 2 + frame.offsetY * size.height());
  painter.rotate(frame.rotationDegrees);
  painter.scale(frame.scale, frame.scale);
  painter.translate(-size.width() / 2, -size.height() / 2);
  painter.drawImage(QRectF(QPointF(0, 0), size), base);
  return image;
}

}  // namespace StatusIcon
