// SPDX-License-Identifier: GPL-3.0-or-later
// Draws an SVG icon as square PNG files for the icon theme's fixed sizes:
//   render-icon ICON.svg OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/SIZExSIZE/apps/<name>.png
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstdio>

// Renders the SVG afresh for each requested size, in argument order, and stops at the first
// failure, so PNG files already written for earlier sizes stay on disk. Exit status 2 means bad
// arguments, 1 a failed read or write.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() < 4) {
    std::fprintf(stderr, "usage: render-icon ICON.svg OUTPUT_FOLDER SIZE...\n");
    return 2;
  }
  const QString source = arguments.at(1);
  // Only the last suffix is dropped, so a dotted name such as org.example.App.svg gives
  // org.example.App.
  const QString name = QFileInfo(source).completeBaseName();
  for (qsizetype i = 3; i < arguments.size(); ++i) {
    bool ok = false;
    const int size = arguments.at(i).toInt(&ok);
    if (!ok || size <= 0) {
      std::fprintf(stderr, "render-icon: %s is not a size\n", qPrintable(arguments.at(i)));
      return 2;
    }
    QImageReader reader(source, "svg");
    // Must come before read(), which produces the image at this size.
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull()) {
      std::fprintf(stderr, "render-icon: %s: %s\n", qPrintable(source),
                   qPrintable(reader.errorString()));
      return 1;
    }
    // The second arg() fills both %2 markers: out and 48 give out/48x48/apps.
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(2)).arg(size);
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // save() does not create missing folders, so mkpath() runs first; it also succeeds when the
    // folder already exists.
    if (!QDir().mkpath(folder) || !image.save(target, "PNG")) {
      std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(target));
      return 1;
    }
  }
  return 0;
}
