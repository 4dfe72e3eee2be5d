// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the whole X screen to the file given (PNG by its name), for people to look
// at what an x11 test showed:  screen_grab /path/shot.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || !QGuiApplication::primaryScreen()) return 2;
  return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1])) ? 0
                                                                                                : 1;
}
