// SPDX-License-Identifier: GPL-3.0-or-later
// A small X client that receives pastes: one line edit in a window. Prints "ready <window id>"
// once the line edit has the keyboard focus, then "text:<text>" after every change of its text.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLineEdit edit;
  edit.setWindowTitle(QStringLiteral("paste target"));
  edit.resize(400, 40);
  QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& text) {
    std::printf("text:%s\n", text.toUtf8().constData());
    std::fflush(stdout);
  });
  edit.show();
  edit.activateWindow();
  edit.raise();
  QTimer ready;
  QObject::connect(&ready, &QTimer::timeout, [&] {
    if (!edit.isActiveWindow() || !edit.hasFocus()) return;
    std::printf("ready %llu\n", static_cast<unsigned long long>(edit.winId()));
    std::fflush(stdout);
    ready.stop();
  });
  ready.start(20);
  return app.exec();
}
