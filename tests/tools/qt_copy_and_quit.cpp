// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt program that copies and quits, as editors do when closed right after a copy: it puts TEXT
// (and, with --html, the same words as HTML) on the clipboard, says "copied", and quits half a
// second later. At its exit Qt asks the desktop's clipboard manager, when one runs, to keep the
// clipboard (SAVE_TARGETS) and waits for the answer. Prints "exited after N ms" of that exit.
// Usage: qt_copy_and_quit TEXT [--html]
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  auto app = std::make_unique<QApplication>(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: qt_copy_and_quit TEXT [--html]\n");
    return 2;
  }
  auto* data = new QMimeData;
  data->setText(arguments.at(1));
  if (arguments.contains(QStringLiteral("--html")))
    data->setHtml(QStringLiteral("<b>%1</b>").arg(arguments.at(1).toHtmlEscaped()));
  QGuiApplication::clipboard()->setMimeData(data);
  std::printf("copied\n");
  std::fflush(stdout);
  QTimer::singleShot(500, app.get(), [] { QCoreApplication::quit(); });
  app->exec();
  // The clipboard's hand-over happens as the application goes.
  QElapsedTimer exit;
  exit.start();
  app.reset();
  std::printf("exited after %lld ms\n", static_cast<long long>(exit.elapsed()));
  return 0;
}
