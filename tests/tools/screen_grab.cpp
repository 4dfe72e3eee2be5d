// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the whole X screen (or of one window, by its id) to the file given (PNG by
// its name), for people to look at what a test showed:  screen_grab /path/shot.png [WINDOW-ID]
//
// A window is read from its own pixels, not from the screen where it lies: on Xwayland each
// window is drawn into a picture of its own that the compositor shows, and the X screen itself
// stays black.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <memory>

namespace {

QImage windowImage(xcb_window_t window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return {};
  xcb_connection_t* connection = x11->connection();
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
  if (!geometry || geometry->width == 0 || geometry->height == 0) return {};
  const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
      xcb_get_image_reply(connection,
                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                        geometry->width, geometry->height, ~0u),
                          nullptr),
      &std::free);
  // 24- and 32-bit windows hold four bytes a pixel, blue first; the alpha byte is not used.
  if (!image || (image->depth != 24 && image->depth != 32) ||
      xcb_get_image_data_length(image.get()) < int(geometry->width) * geometry->height * 4)
    return {};
  return QImage(xcb_get_image_data(image.get()), geometry->width, geometry->height,
                geometry->width * 4, QImage::Format_RGB32)
      .copy();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || !QGuiApplication::primaryScreen()) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  if (argc > 2) {
    const QImage image = windowImage(xcb_window_t(QByteArray(argv[2]).toULongLong()));
    return !image.isNull() && image.save(path) ? 0 : 1;
  }
  return QGuiApplication::primaryScreen()->grabWindow(0).save(path) ? 0 : 1;
}
