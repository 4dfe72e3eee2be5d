// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/AppIcon.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QIconEngine>
#include <QPainter>

#include "Ui/Kit/IconThemeProbe.h"
#include "Ui/Kit/KeptRenderings.h"

static void initAppIconResources() { Q_INIT_RESOURCE(AppIcon); }

namespace {

const QString kShippedIcon = QStringLiteral(":/appicon/zelkora.svg");

// The shipped icon, drawn from its SVG at each size once: later starts take the pictures kept
// (KeptRenderings), and the SVG icon engine is not loaded for them.
class ShippedAppIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    if (size.isEmpty()) return QPixmap();
    // Other modes (disabled, selected) are drawn by the SVG engine as they are asked for.
    if (mode != QIcon::Normal || state != QIcon::Off) return svg().pixmap(size, scale, mode, state);
    const QSize pixels = (QSizeF(size) * scale).toSize().expandedTo(QSize(1, 1));
    const QString key = QStringLiteral("appicon|%1x%2").arg(pixels.width()).arg(pixels.height());
    std::optional<QImage> picture = KeptRenderings::find(key, digest());
    if (!picture) {
      picture = svg().pixmap(pixels).toImage();
      KeptRenderings::keep(key, digest(), *picture);
    }
    QPixmap result = QPixmap::fromImage(*picture);
    result.setDevicePixelRatio(scale);
    return result;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  // Scalable: a window system that asks picks its own sizes.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("ShippedAppIconEngine"); }
  QIconEngine* clone() const override { return new ShippedAppIconEngine(*this); }

 private:
  const QIcon& svg() {
    if (!m_svg) m_svg = QIcon(kShippedIcon);
    return *m_svg;
  }
  const QByteArray& digest() {
    if (m_digest.isEmpty()) {
      QFile file(kShippedIcon);
      m_digest = QCryptographicHash::hash(file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                         : QByteArray(),
                                          QCryptographicHash::Sha256);
    }
    return m_digest;
  }
  std::optional<QIcon> m_svg;
  QByteArray m_digest;
};

// The icon of every window: the theme is searched when a window first asks for a picture, not
// at start (the search of the icon theme's folders takes a dozen milliseconds).
class DeferredAppIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    resolved().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return resolved().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return resolved().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return resolved().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return resolved().availableSizes(mode, state);
  }
  QString iconName() override { return resolved().name(); }
  bool isNull() override { return resolved().isNull(); }
  QString key() const override { return QStringLiteral("DeferredAppIconEngine"); }
  QIconEngine* clone() const override { return new DeferredAppIconEngine(*this); }

 private:
  const QIcon& resolved() {
    if (!m_icon) m_icon = AppIcon::icon();
    return *m_icon;
  }
  std::optional<QIcon> m_icon;
};

}  // namespace

namespace AppIcon {

QIcon icon() {
  static const bool loaded = (initAppIconResources(), true);
  (void)loaded;
  QIcon shipped(new ShippedAppIconEngine);
  if (!IconThemeProbe::mayHave(QStringLiteral("zelkora"))) return shipped;
  return QIcon::fromTheme(QStringLiteral("zelkora"), shipped);
}

void install() { QApplication::setWindowIcon(QIcon(new DeferredAppIconEngine)); }

}  // namespace AppIcon
