// SPDX-License-Identifier: GPL-3.0-or-later
// A small window of another program that takes whatever is dropped on it and prints what it got,
// one line per thing, then "drop N done":
//   formats <the MIME types offered, comma separated>
//   text <the plain text, line breaks as \n>
//   url <each address>
//   file <name> bytes=<size> picture=<WxH or none>     (for each local file)
//   picture <WxH>                                      (picture data, not a file)
//   data <type> <the bytes in hex>                      (for each --show TYPE offered)
// With --passes, also "entered <formats>" when a drag comes over it and "left" when it goes
// without a drop.
// Usage: drop_target [--title TITLE] [--geometry X,Y,W,H] [--full-screen] [--passes]
//                    [--show TYPE]...
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

void say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

class DropTarget : public QWidget {
 public:
  DropTarget(bool passes, QStringList shown) : m_passes(passes), m_shown(std::move(shown)) {
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Drop here"), this));
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (m_passes) say(QStringLiteral("entered ") + event->mimeData()->formats().join(QLatin1Char(',')));
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
  void dragLeaveEvent(QDragLeaveEvent*) override {
    if (m_passes) say(QStringLiteral("left"));
  }
  void dropEvent(QDropEvent* event) override {
    const QMimeData* data = event->mimeData();
    say(QStringLiteral("formats ") + data->formats().join(QLatin1Char(',')));
    if (data->hasText()) {
      QString text = data->text();
      text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
      say(QStringLiteral("text ") + text);
    }
    for (const QUrl& url : data->urls()) {
      say(QStringLiteral("url ") + url.toString());
      if (!url.isLocalFile()) continue;
      const QFileInfo info(url.toLocalFile());
      const QImage picture(info.filePath());
      say(QStringLiteral("file %1 bytes=%2 picture=%3")
              .arg(info.fileName())
              .arg(info.exists() ? info.size() : -1)
              .arg(picture.isNull() ? QStringLiteral("none")
                                    : QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
    }
    if (data->hasImage()) {
      const QImage picture = qvariant_cast<QImage>(data->imageData());
      say(QStringLiteral("picture %1x%2").arg(picture.width()).arg(picture.height()));
    }
    for (const QString& type : m_shown)
      if (data->hasFormat(type))
        say(QStringLiteral("data ") + type + QLatin1Char(' ') + QString::fromLatin1(data->data(type).toHex()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    say(QStringLiteral("drop %1 done").arg(++m_drops));
  }

 private:
  bool m_passes = false;
  QStringList m_shown;
  int m_drops = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString title = QStringLiteral("Drop Target");
  QRect geometry(40, 40, 300, 300);
  const QStringList args = app.arguments();
  QStringList shown;
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--title")) title = args[++i];
    else if (args[i] == QLatin1String("--show")) shown << args[++i];
    else if (args[i] == QLatin1String("--geometry")) {
      const QStringList parts = args[++i].split(QLatin1Char(','));
      if (parts.size() == 4)
        geometry = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    }
  }
  DropTarget window(args.contains(QLatin1String("--passes")), shown);
  window.setWindowTitle(title);
  window.setGeometry(geometry);
  if (args.contains(QLatin1String("--full-screen")))
    window.showFullScreen();
  else
    window.show();
  say(QStringLiteral("ready"));
  return app.exec();
}
