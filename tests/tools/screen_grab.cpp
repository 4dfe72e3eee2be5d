// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the whole X screen (or of one window, by its id) to the file given (PNG by
// its name), for people to look at what a test showed:  screen_grab /path/shot.png [WINDOW-ID]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || !QGuiApplication::primaryScreen()) return 2;
  const WId window = argc > 2 ? WId(QByteArray(argv[2]).toULongLong()) : 0;
  return QGuiApplication::primaryScreen()->grabWindow(window).save(QString::fromLocal8Bit(argv[1]))
             ? 0
             : 1;
}
