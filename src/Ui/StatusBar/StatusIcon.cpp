#include "Ui/StatusBar/StatusIcon.h"

#include <QEasingCurve>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QPainter>
#include <cmath>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/TextHelpers.h"

static void initStatusBarResources() { Q_INIT_RESOURCE(StatusBar); }

namespace StatusIcon {
namespace {

// Bundled icons by name, with the icon-theme name that overrides each.
struct Bundled {
  const char* name;
  const char* resource;
  const char* themeName;
};
constexpr Bundled kBundled[] = {
    {"menubar-icon", ":/statusbar/menubar-icon.svg", "zelkora-tray"},
    {"star.slash.fill", ":/statusbar/menubar-icon-off.svg", "zelkora-tray-off"},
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
  const QString name = customIcon.isEmpty() ? kDefaultIconName : customIcon;
  if (!captureEnabled && name == kDefaultIconName) return kCaptureOffIconName;
  return name;
}

QIcon iconForName(const QString& name) {
  initStatusBarResources();
  for (const Bundled& bundled : kBundled) {
    if (name != QLatin1String(bundled.name)) continue;
    return QIcon::fromTheme(QLatin1String(bundled.themeName),
                            QIcon(QLatin1String(bundled.resource)));
  }
  if (name.isEmpty()) return {};
  // The setting may name one of the views' symbols ("doc.on.clipboard") or an icon-theme name.
  const QString themeName = SymbolIcon::themeName(name);
  if (!themeName.isEmpty()) {
    const QIcon themed = QIcon::fromTheme(themeName);
    if (!themed.isNull()) return themed;
  }
  if (SymbolIcon::hasBundledGlyph(name)) {
    const QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
    return QIcon(SymbolIcon::pixmap(name, 44, colour));
  }
  return QIcon::fromTheme(name);
}

QString previewText(const ClipboardItem* item, qint64 limit) {
  if (!item) return {};
  if (limit < 1) limit = kDefaultPreviewLimit;
  if (item->isConcealed()) return QStringLiteral("••••••");
  if (item->hasText()) {
    const std::optional<QString>& content = item->content();
    QString text = content.value_or(QString());
    text.replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\t'), QLatin1Char(' '));
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHorizontalSpace(text.at(start))) ++start;
    while (end > start && isHorizontalSpace(text.at(end - 1))) --end;
    return TextHelpers::prefix(text.mid(start, end - start), int(std::min<qint64>(limit, 1 << 20)));
  }
  if (item->isFile()) {
    if (item->fileURLs() && item->fileURLs()->size() >= 2)
      return QString::number(item->fileURLs()->size()) + QStringLiteral(" files");
    if (item->fileURL()) return item->fileURL()->fileName();
    if (item->fileURLs() && item->fileURLs()->size() == 1) return item->fileURLs()->first().fileName();
    return item->filename().value_or(QStringLiteral("File"));
  }
  if (item->isImage() || (item->images() && !item->images()->isEmpty()))
    return QStringLiteral("Screenshot");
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
