// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/CopyStackView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Base/CountText.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogger.h"
#include "Items/ThumbnailCache.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Ui/Kit/LinkOpener.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Shelves/DetachedShelfTiles.h"

namespace {

QImage loadImage(const QUrl& url) {
  if (!isImageFileURL(url)) return {};
  return ThumbnailCache::thumbnailFromImageSource(url.toLocalFile(), 1024);
}

QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

// The first three files as fanned cards.
class CardStack : public QWidget {
 public:
  CardStack(QList<QUrl> files, double box, double card, double offsetScale, bool copyPreview,
            QWidget* parent)
      : QWidget(parent), m_box(box), m_card(card), m_offsetScale(offsetScale), m_copyPreview(copyPreview) {
    for (const QUrl& url : files.mid(0, 3)) {
      QImage image = loadImage(url);
      m_cards.append({image.isNull() ? ThumbnailCache::fileIcon(url, 128) : image, !image.isNull()});
    }
    setFixedSize(int(std::ceil(box)), int(std::ceil(box)));
  }
  void setHovered(bool hovered) {
    m_hovered = hovered;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    const double scale = m_hovered ? 1.05 : 1.0;
    painter.scale(scale, scale);
    const int n = static_cast<int>(m_cards.size());
    const double radius = m_copyPreview ? 4 : m_box * 0.05;
    for (int i = 0; i < n; ++i) {
      const auto g = CopyStackView::stackCardGeometry(i, n);
      painter.save();
      painter.translate(g.x * m_offsetScale, g.y * m_offsetScale);
      painter.rotate(g.rotation);
      QSizeF size(m_card, m_card);
      const QImage& picture = m_cards[i].picture;
      if (m_cards[i].isImage && picture.height() > 0) {
        const double r = double(picture.width()) / picture.height();
        size = r < 1 ? QSizeF(m_card * r, m_card) : QSizeF(m_card, m_card / r);
      }
      const QRectF rect(-size.width() / 2, -size.height() / 2, size.width(), size.height());
      QPainterPath path;
      path.addRoundedRect(rect, radius, radius);
      painter.fillPath(path.translated(1, 1), QColor(0, 0, 0, 64));
      if (!m_cards[i].isImage && !m_copyPreview)
        painter.fillPath(path, withAlpha(palette().color(QPalette::Window), 0.9));
      painter.save();
      painter.setClipPath(path);
      QSizeF drawn = QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
      painter.drawImage(QRectF(rect.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn),
                        picture);
      painter.restore();
      if (!m_copyPreview) {
        painter.setPen(QPen(withAlpha(Qt::gray, 0.4), 0.5));
        painter.drawPath(path);
      }
      painter.restore();
    }
  }

 private:
  struct Card {
    QImage picture;
    bool isImage;
  };
  QList<Card> m_cards;
  double m_box, m_card, m_offsetScale;
  bool m_copyPreview;
  bool m_hovered = false;
};

// The picture of a single image file, glowing while the pointer is over it.
class SingleImage : public QWidget {
 public:
  SingleImage(QImage image, QString overlayName, QWidget* parent)
      : QWidget(parent), m_image(std::move(image)), m_name(std::move(overlayName)) {
    setAccessibleName(m_name.isEmpty() ? QCoreApplication::translate("CopyStackView", "Image")
                                       : m_name);
  }
  void setHovered(bool hovered) {
    m_hovered = hovered;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QSizeF size = QSizeF(m_image.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF rect(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    if (m_hovered) {
      for (int i = 4; i >= 1; --i) {
        painter.setPen(QPen(QColor(255, 255, 255, 20), i * 3));
        painter.drawRect(rect);
      }
    }
    painter.drawImage(rect, m_image);
    if (m_name.isEmpty()) return;
    QFont font = this->font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString text = metrics.elidedText(m_name, Qt::ElideRight, width() - 10 - 16);
    const QRectF label(5, height() - 5 - metrics.height() - 8, metrics.horizontalAdvance(text) + 16,
                       metrics.height() + 8);
    QPainterPath path;
    path.addRoundedRect(label, 4, 4);
    painter.fillPath(path, QColor(0, 0, 0, 178));
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, text);
  }

 private:
  QImage m_image;
  QString m_name;
  bool m_hovered = false;
};

// The glow around a hovered preview; clicks pass through.
class HoverGlow : public QWidget {
 public:
  explicit HoverGlow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 6; i >= 1; --i) {
      painter.setPen(QPen(QColor(255, 255, 255, 30), i * 2.5));
      painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
    }
  }
};

}  // namespace

CopyStackView::Sizes CopyStackView::sizesFor(double maxDim) {
  if (!(maxDim > 50)) return {20, 100, 50, 30};
  return {std::clamp(maxDim * 0.12, 20.0, 40.0), std::clamp(maxDim * 0.6, 100.0, 250.0), maxDim,
          maxDim * 0.6};
}

CopyStackView::CardGeometry CopyStackView::stackCardGeometry(int i, int n) {
  if (n < 2) return {};
  const int m = n - 1;
  const int c = i - m / 2;
  return {(-10.0 / m) * c, (12.0 / m) * c * -0.7, (12.0 / m) * i * 0.5};
}

CopyStackView::Presentation CopyStackView::presentationFor(Mode mode, const QList<QUrl>& files,
                                                           bool isImage, bool imageLoads,
                                                           bool useStackedView) {
  const bool copyPreview = mode == Mode::copyPreview;
  if (files.isEmpty()) return Presentation::empty;
  if (files.size() == 1) {
    if (isImage && imageLoads) return Presentation::singleImage;
    if (copyPreview) return Presentation::copyPreviewFile;
    if (isImage) return Presentation::fileRow;
    return useStackedView ? Presentation::stacked : Presentation::fileRow;
  }
  if (copyPreview) return Presentation::copyPreviewStack;
  return useStackedView ? Presentation::stacked : Presentation::list;
}

CopyStackView::CopyStackView(Mode mode, QList<QUrl> files, bool overlayFilename,
                             std::function<void()> closeAction,
                             std::optional<double> copyPreviewSide, QWidget* parent)
    : QWidget(parent),
      m_mode(mode),
      m_files(std::move(files)),
      m_overlayFilename(overlayFilename),
      m_closeAction(std::move(closeAction)),
      m_copyPreviewSide(copyPreviewSide.value_or(100)) {
  setAccessibleName(tr("Copy Preview"));
  QPalette dark = palette();
  dark.setColor(QPalette::Window, Qt::black);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Text, Qt::white);
  setPalette(dark);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_content = buildContent();
  layout->addWidget(m_content);
  if (m_mode != Mode::copyPreview) {
    auto* close = new QToolButton(this);
    close->setAutoRaise(true);
    close->setToolTip(tr("Close Copy Preview"));
    close->setAccessibleName(tr("Close Copy Preview"));
    close->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("xmark.circle.fill"), 16,
                                            withAlpha(Qt::white, 0.6), devicePixelRatioF())));
    close->setFixedSize(22, 22);
    close->move(6, 6);
    connect(close, &QToolButton::clicked, this, [this] {
      if (m_closeAction) m_closeAction();
    });
    m_closeButton = close;
    m_glow = new HoverGlow(this);
    m_glow->hide();
  }
}

void CopyStackView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_glow) m_glow->setGeometry(rect());
}

ShelfDragSource* CopyStackView::dragSource(QList<QUrl> files, QWidget* parent) {
  auto* source = new ShelfDragSource(parent);
  source->setDragPayload([files] { return files; });
  connect(source, &ShelfDragSource::dragStarted, this, &CopyStackView::dragStarted);
  connect(source, &ShelfDragSource::dragEnded, this, &CopyStackView::dragEnded);
  return source;
}

QWidget* CopyStackView::fileRow(const QUrl& url, QWidget* parent) {
  const Sizes sizes = sizesFor(Settings::copyStackMaxDimension.get());
  ShelfDragSource* row = dragSource({url}, parent);
  row->setAccessibleName(QFileInfo(url.toLocalFile()).fileName());
  row->setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(8, 5, 8, 5);
  layout->setSpacing(6);
  auto* icon = new QLabel(row);
  const int side = int(sizes.rowIcon);
  icon->setPixmap(QPixmap::fromImage(ThumbnailCache::fileIcon(url, side * 2))
                      .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  icon->setFixedSize(side, side);
  auto* name = new QLabel(row);
  QFont font = name->font();
  font.setPixelSize(11);
  name->setFont(font);
  name->setText(QFontMetrics(font).elidedText(QFileInfo(url.toLocalFile()).fileName(),
                                              Qt::ElideRight, int(sizes.rowNameWidth)));
  name->setMaximumWidth(int(sizes.rowNameWidth));
  auto* copy = new QToolButton(row);
  copy->setAutoRaise(true);
  copy->setFixedSize(18, 18);
  copy->setToolTip(tr("Copy this file"));
  copy->setAccessibleName(tr("Copy this file"));
  copy->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("doc.on.doc"), 12, Qt::gray,
                                         devicePixelRatioF())));
  auto* opacity = new QGraphicsOpacityEffect(copy);
  opacity->setOpacity(0);
  copy->setGraphicsEffect(opacity);
  connect(copy, &QToolButton::clicked, this, [url] {
    if (!Pasteboard::hasGeneral()) return;
    Pasteboard::general().clearContents();
    Pasteboard::general().writeRepresentations({{PasteboardType::fileURL, url.toEncoded()}});
  });
  layout->addWidget(icon);
  layout->addWidget(name);
  layout->addStretch(1);
  layout->addWidget(copy);
  connect(row, &ShelfDragSource::hoverChanged, row, [row, opacity](bool hovered) {
    opacity->setOpacity(hovered ? 1 : 0);
    QPalette palette = row->palette();
    QColor fill = row->palette().color(QPalette::Highlight);
    fill.setAlphaF(hovered ? 0.2 : 0);
    palette.setColor(QPalette::Window, fill);
    row->setPalette(palette);
  });
  connect(row, &ShelfDragSource::doubleClicked, this,
          [this, url] { LinkOpener::desktop(this).open(url); });
  QPalette clear = row->palette();
  clear.setColor(QPalette::Window, Qt::transparent);
  row->setPalette(clear);
  return row;
}

QWidget* CopyStackView::buildContent() {
  const bool isImage = m_files.size() == 1 && isImageFileURL(m_files.first());
  const QImage image = isImage ? loadImage(m_files.first()) : QImage();
  const bool stacked = Settings::copyStackStacked.get();
  m_presentation = presentationFor(m_mode, m_files, isImage, !image.isNull(), stacked);
  const Sizes sizes = sizesFor(Settings::copyStackMaxDimension.get());

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  switch (m_presentation) {
    case Presentation::empty: {
      column->addStretch(1);
      auto* title = new QLabel(tr("No files in stack"), content);
      QFont font = title->font();
      font.setPixelSize(20);
      title->setFont(font);
      auto* hint = new QLabel(tr("Copy files to see them here."), content);
      for (QLabel* label : {title, hint}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
      }
      column->addStretch(1);
      break;
    }
    case Presentation::singleImage: {
      ShelfDragSource* source = dragSource(m_files, content);
      auto* layout = new QVBoxLayout(source);
      layout->setContentsMargins(0, 0, 0, 0);
      auto* picture = new SingleImage(
          image, m_overlayFilename ? QFileInfo(m_files.first().toLocalFile()).fileName() : QString(),
          source);
      layout->addWidget(picture);
      connect(source, &ShelfDragSource::hoverChanged, picture,
              [picture](bool hovered) { picture->setHovered(hovered); });
      column->addWidget(source);
      break;
    }
    case Presentation::fileRow:
      column->addStretch(1);
      column->addWidget(fileRow(m_files.first(), content));
      column->addStretch(1);
      break;
    case Presentation::copyPreviewFile: {
      const double s = m_copyPreviewSide;
      ShelfDragSource* source = dragSource(m_files, content);
      source->setFixedSize(int(s), int(s));
      auto* layout = new QVBoxLayout(source);
      layout->setContentsMargins(int(s * 0.025), int(s * 0.08), int(s * 0.025), int(s * 0.08));
      layout->setSpacing(int(s * 0.05));
      auto* icon = new QLabel(source);
      const int side = int(s * 0.45);
      icon->setPixmap(QPixmap::fromImage(ThumbnailCache::fileIcon(m_files.first(), side)));
      icon->setAlignment(Qt::AlignCenter);
      auto* name = new QLabel(QFileInfo(m_files.first().toLocalFile()).fileName(), source);
      QFont font = name->font();
      font.setPixelSize(std::max(10, int(s * 0.12)));
      name->setFont(font);
      name->setAlignment(Qt::AlignCenter);
      name->setWordWrap(true);
      name->setMaximumHeight(QFontMetrics(font).height() * 2);
      layout->addWidget(icon);
      layout->addWidget(name);
      column->addWidget(source, 0, Qt::AlignCenter);
      break;
    }
    case Presentation::copyPreviewStack: {
      const double s = m_copyPreviewSide;
      auto* cards = new CardStack(m_files, s, s * 0.65, (s / 100) * 0.5, true, content);
      auto* hover = dragSource({}, content);  // hover only: the copy preview stack is no drag source
      auto* layout = new QVBoxLayout(hover);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(cards);
      connect(hover, &ShelfDragSource::hoverChanged, hover,
              [cards](bool hovered) { cards->setHovered(hovered); });
      column->addWidget(hover, 0, Qt::AlignCenter);
      break;
    }
    case Presentation::stacked: {
      column->addStretch(1);
      ShelfDragSource* source = dragSource(m_files, content);
      source->setAccessibleName(tr("Copied Files"));
      auto* layout = new QVBoxLayout(source);
      layout->setContentsMargins(0, 0, 0, 0);
      auto* cards = new CardStack(m_files, sizes.stackSide, sizes.stackCard, 1.0, false, source);
      layout->addWidget(cards);
      connect(source, &ShelfDragSource::hoverChanged, source,
              [cards](bool hovered) { cards->setHovered(hovered); });
      connect(source, &ShelfDragSource::doubleClicked, this,
              [this] { LinkOpener::desktop(this).open(m_files.first()); });
      column->addWidget(source, 0, Qt::AlignCenter);
      const int count = static_cast<int>(m_files.size());
      auto* caption = new QLabel(CountText::count(count, tr("Item"), tr("Items")), content);
      QFont font = caption->font();
      font.setPixelSize(10);
      caption->setFont(font);
      caption->setAlignment(Qt::AlignCenter);
      caption->setContentsMargins(0, 4, 0, 0);
      column->addSpacing(8);
      column->addWidget(caption);
      column->addStretch(1);
      break;
    }
    case Presentation::list: {
      auto* area = new QScrollArea(content);
      area->setWidgetResizable(true);
      area->setFrameShape(QFrame::NoFrame);
      auto* inner = new QWidget(area);
      auto* rows = new QVBoxLayout(inner);
      rows->setContentsMargins(2, 0, 2, 0);
      rows->setSpacing(4);
      DebugLogger::logCopyStackWindow(
          QStringLiteral("🏗️ CopyStackList LazyVStack appeared with %1 files").arg(m_files.size()));
      for (const QUrl& url : std::as_const(m_files)) rows->addWidget(fileRow(url, inner));
      rows->addStretch(1);
      area->setWidget(inner);
      if (ThemeManager* themes = ThemeManager::shared();
          themes && themes->currentTheme() == AppTheme::candyShop)
        area->setStyleSheet(QStringLiteral("QScrollArea { border: 4px solid orange; border-radius: 10px; }"));
      column->addWidget(area);
      break;
    }
  }
  return content;
}
