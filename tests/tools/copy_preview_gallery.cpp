// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the cut-out copy preview's content views into PNG files, for a person to look at:
// copy_preview_gallery OUTPUT_FOLDER. The copy preview's body is drawn here as a plain black cut-out shape
// behind each view. Run it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cstdio>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Ui/CopyPreview/CopyPreviewButtons.h"
#include "Ui/CopyPreview/CopyPreviewFileShelfView.h"
#include "Ui/CopyPreview/CopyPreviewImageShelf.h"
#include "Ui/CopyPreview/CopyPreviewCards.h"
#include "Ui/CopyPreview/CopyPreviewTextShelfView.h"
#include "Ui/CopyPreview/CopyPreviewViewHost.h"
#include "Ui/CopyPreview/PreviewHoverFeedbackView.h"
#include "Ui/Shelves/FileShelf.h"

namespace {

// A black copy preview body with rounded lower corners, holding one content view.
class CopyPreviewBody : public QWidget {
 public:
  // Takes over the content view: adding it to the layout makes it a child, so it dies with this
  // body. When pinned, the three buttons stay outside the layout and are placed by hand.
  explicit CopyPreviewBody(QWidget* content, bool pinned = false) {
    // Leaves the area outside the painted shape clear, so the backdrop shows at the cut corners.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(this);
    // The taller top margin of a pinned body keeps the content below the buttons, which sit at y =
    // 6.
    layout->setContentsMargins(18, pinned ? 30 : 14, 18, 14);
    layout->addWidget(content);
    if (pinned) {
      auto* close = new CopyPreviewRoundButton(CopyPreviewRoundButton::Kind::close, this);
      close->move(10, 6);
      auto* tear = new CopyPreviewRoundButton(CopyPreviewRoundButton::Kind::tearOff, this);
      auto* pin = new CopyPreviewRoundButton(CopyPreviewRoundButton::Kind::pin, this);
      // Filled only for a pinned body. The order matters, because resizeEvent places the entries
      // by index.
      m_right = {tear, pin};
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // An unpinned body has an empty list and nothing to place. Otherwise the buttons keep their
    // distance from the right edge: at width 300 they land at x = 244 and x = 270.
    if (m_right.size() == 2) {
      m_right[0]->move(width() - 56, 6);
      m_right[1]->move(width() - 30, 6);
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = rect();
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.right(), r.bottom() - 22);
    // The corner itself is the control point, so the curve starts 22 pixels above it and ends 22
    // pixels to its left.
    path.quadTo(r.bottomRight(), QPointF(r.right() - 22, r.bottom()));
    path.lineTo(r.left() + 22, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - 22));
    path.closeSubpath();
    p.fillPath(path, Qt::black);
  }

 private:
  QList<QWidget*> m_right;
};

// Lays out, shows, renders and hides one widget, which stays the caller's. Returns false only when
// the PNG can't be written. The widget is shown first so that its layout and resizeEvent have run
// before it is drawn.
bool shoot(QWidget* widget, const QDir& out, const QString& name) {
  widget->adjustSize();
  widget->show();
  // Several rounds, because handling one event can post further ones, such as a relayout.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  QPixmap shot(widget->size());
  shot.fill(QColor(200, 205, 215));
  // Without DrawWindowBackground the widget's own background is left out, so the grey fill remains
  // wherever nothing is painted.
  widget->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
  const QString path = out.filePath(name);
  if (!shot.save(path)) {
    std::fprintf(stderr, "copy_preview_gallery: could not write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  widget->hide();
  return true;
}

// Draws a stand-alone test picture of the given size. For 320 x 240 the circle is centred at (112,
// 96) with a radius of about 53.
QImage sample(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor(255, 140, 60));
  g.setColorAt(1, QColor(120, 60, 200));
  // A new QImage holds undefined pixels. This opaque fill covers them all before the half-clear
  // circle is blended on top.
  p.fillRect(image.rect(), g);
  p.setBrush(QColor(255, 255, 255, 180));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(size.width() * 0.35, size.height() * 0.4), size.width() / 6.0,
                size.width() / 6.0);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Static, so the folder outlives the locals of main, including the application object. The
  // environment is pointed at it before QApplication starts, which keeps the user's own settings
  // and data out of the pictures.
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
  // Comes before the argument check because Qt takes its own options out of argc and argv: with
  // "-platform offscreen out", argc is 2 afterwards.
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: copy_preview_gallery OUTPUT_FOLDER\n");
    return 2;
  }
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  // Installed before the shelf, the host and the views are built, so values read through the
  // standard defaults come from memory.
  UserDefaults::setStandard(&defaults);
  QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(".");
  QDir files(home.filePath("files"));
  files.mkpath(".");
  QList<QUrl> urls;
  for (const char* name : {"Quarterly report.pdf", "photo.png", "notes.txt", "budget.ods"}) {
    const QString path = files.filePath(name);
    // The picture file gets real image data; the other three only need to exist and hold one byte.
    if (QString(name).endsWith(".png")) sample({320, 240}).save(path);
    else {
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write("x");
    }
    // Keeps the order of the names above. The slices below depend on it: index 0 is the report and
    // index 1 the photo.
    urls.append(QUrl::fromLocalFile(path));
  }

  FileShelf shelf;
  bool pinned = false;
  CopyPreviewViewHost host(&shelf);
  // Captures the flag by reference, so changing it later changes the host's answer without setting
  // the callback again.
  host.isPinned = [&] { return pinned; };
  host.singleLineCardWidth = [] { return 180.0; };
  host.stackSizePreference = [] { return 100.0; };
  bool ok = true;

  {
    // Each view is created with new and handed to a body on the stack, which deletes it at the end
    // of the block. The host is declared earlier and so outlives the views that point to it.
    auto* view = new CopyPreviewTextShelfView(
        ClipboardItem::initWithText({}, "Meeting moved to 3 pm, room 4B"),
        {ClipboardItem::initWithText({}, "Meeting moved to 3 pm, room 4B")}, 200, 40, &host);
    CopyPreviewBody body(view);
    ok &= shoot(&body, out, "peek-text.png");
  }
  {
    // The lines of a long text, as with the one-line setting off.
    Settings::copyPreviewTextSingleLine.set(false);
    auto* view = new CopyPreviewCards;
    view->setStackSizeOverride(200);
    view->setItems({ClipboardItem::initWithText(
        {}, "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor "
            "jugs. How vexingly quick daft zebras jump!")});
    CopyPreviewBody body(view);
    ok &= shoot(&body, out, "peek-text-lines.png");
    // Undone only after the shot, so that the setting stays off while the view is laid out and
    // painted.
    Settings::copyPreviewTextSingleLine.reset();
  }
  {
    auto* view = new CopyPreviewImageShelf(sample({400, 300}), 150, 110, &host);
    CopyPreviewBody body(view);
    ok &= shoot(&body, out, "peek-image.png");
  }
  {
    auto* view = new CopyPreviewCards;
    view->setStackSizeOverride(260);
    // Two items: the report alone, then the remaining three files together in one item.
    view->setItems({ClipboardItem::initWithFile({}, urls[0]),
                    ClipboardItem::initWithFiles({}, urls.mid(1))});
    CopyPreviewBody body(view);
    ok &= shoot(&body, out, "peek-files.png");
  }
  {
    auto* view = new CopyPreviewFileShelfView(urls.mid(0, 2), 120, 90, &host);
    CopyPreviewBody body(view);
    ok &= shoot(&body, out, "peek-file-stack.png");
  }
  {
    // The flag and the shelf contents are set before the view is built, so it finds the pinned
    // state from the start. The shelf holds all four files although the view is handed just the
    // first.
    pinned = true;
    shelf.setShelfItems(urls);
    auto* view = new CopyPreviewFileShelfView(urls.mid(0, 1), 120, 90, &host);
    CopyPreviewBody body(view, true);
    ok &= shoot(&body, out, "pinned-shelf.png");
    // The shelf is emptied before the second view is built; the first body is still alive until
    // the block ends.
    shelf.setShelfItems({});
    auto* empty = new CopyPreviewFileShelfView({}, 120, 90, &host);
    CopyPreviewBody emptyBody(empty, true);
    ok &= shoot(&emptyBody, out, "pinned-shelf-empty.png");
    pinned = false;
  }
  {
    QWidget holder;
    // The fixed size keeps adjustSize in shoot from changing the holder, which has no layout to
    // ask for a size.
    holder.setFixedSize(320, 60);
    auto* feedback = new PreviewHoverFeedbackView(false, 200, 0, &holder);
    feedback->setGeometry(0, 0, 320, 35);
    feedback->setShadowOpacity(1);
    ok &= shoot(&holder, out, "hover-feedback.png");
  }
  // A failed shot doesn't stop the later ones, since shoot runs before its result is combined with
  // ok. One failure is enough for exit code 1.
  return ok ? 0 : 1;
}
