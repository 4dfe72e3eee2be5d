// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt program that copies and quits, as editors do when closed right after a copy: it puts TEXT
// (and, with --html, the same words as HTML) on the clipboard, says "copied", and quits half a
// second later. At its exit Qt asks the desktop's clipboard manager, when one runs, to keep the
// clipboard (SAVE_TARGETS) and waits for the answer. Prints "exited after N ms" of that exit.
// As a password manager: --secret adds the password-manager hint; --clear-after MS clears the
// clipboard that long after the copy as KeePassXC does (an empty text with the hint, the program
// still owning the clipboard) and --give-up-after MS by leaving it without owner; it says
// "cleared" and quits half a second later.
// Usage: qt_copy_and_quit TEXT [--html] [--secret] [--clear-after MS | --give-up-after MS]
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  auto app = std::make_unique<QApplication>(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: qt_copy_and_quit TEXT [--html]\n");
    return 2;
  }
  const bool secret = arguments.contains(QStringLiteral("--secret"));
  const auto copy = [secret](const QString& text, bool html) {
    auto* data = new QMimeData;
    data->setText(text);
    if (html) data->setHtml(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()));
    if (secret) data->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    QGuiApplication::clipboard()->setMimeData(data);
  };
  copy(arguments.at(1), arguments.contains(QStringLiteral("--html")));
  std::printf("copied\n");
  std::fflush(stdout);
  const auto after = [&arguments](const char* option) {
    const qsizetype at = arguments.indexOf(QLatin1String(option));
    return at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : -1;
  };
  const int clearAfter = after("--clear-after");
  const int giveUpAfter = after("--give-up-after");
  if (clearAfter >= 0 || giveUpAfter >= 0) {
    QTimer::singleShot(std::max(clearAfter, giveUpAfter), app.get(), [&, clearAfter] {
      if (clearAfter >= 0)
        copy(QString(), false);
      else
        QGuiApplication::clipboard()->clear();
      std::printf("cleared\n");
      std::fflush(stdout);
      QTimer::singleShot(500, app.get(), [] { QCoreApplication::quit(); });
    });
  } else {
    QTimer::singleShot(500, app.get(), [] { QCoreApplication::quit(); });
  }
  app->exec();
  // The clipboard's hand-over happens as the application goes.
  QElapsedTimer exit;
  exit.start();
  app.reset();
  std::printf("exited after %lld ms\n", static_cast<long long>(exit.elapsed()));
  return 0;
}
