#include "Ui/Kit/AppIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

#include "Ui/Kit/IconThemeProbe.h"

static void initAppIconResources() { Q_INIT_RESOURCE(AppIcon); }

namespace {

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
  QIcon shipped(QStringLiteral(":/appicon/zelkora.svg"));
  if (!IconThemeProbe::mayHave(QStringLiteral("zelkora"))) return shipped;
  return QIcon::fromTheme(QStringLiteral("zelkora"), shipped);
}

void install() { QApplication::setWindowIcon(QIcon(new DeferredAppIconEngine)); }

}  // namespace AppIcon
