// SPDX-License-Identifier: GPL-3.0-or-later
// A small X client that shows a few words in large black letters on white, for tests that read
// text off the screen. Usage: text_poster TEXT. Prints "ready <window id>" once it is shown.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString text = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("HELLO");
  QLabel label(text);
  label.setWindowTitle(QStringLiteral("text poster"));
  label.setAlignment(Qt::AlignCenter);
  label.setStyleSheet(QStringLiteral("QLabel { background: white; color: black; }"));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(48);
  label.setFont(font);
  label.resize(700, 160);
  label.show();
  QTimer::singleShot(300, [&label] {
    std::printf("ready %llu\n", static_cast<unsigned long long>(label.winId()));
    std::fflush(stdout);
  });
  return app.exec();
}
