#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <csignal>
#include <cstdio>

namespace {
void quitOnSignal(int) { QCoreApplication::quit(); }
}

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (qEnvironmentVariableIsEmpty("DISPLAY") && (platform.isEmpty() || platform.startsWith("xcb"))) {
    std::fprintf(stderr,
                 "zelkora: no X display (DISPLAY is not set); start Zelkora from an X11 session.\n");
    return 1;
  }
  if (platform.isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb");

  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZELKORA_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);
  std::signal(SIGINT, quitOnSignal);
  std::signal(SIGTERM, quitOnSignal);

  QSystemTrayIcon tray(QIcon::fromTheme(QStringLiteral("edit-paste")));
  QMenu menu;
  QObject::connect(menu.addAction(QStringLiteral("Quit Zelkora")), &QAction::triggered, &app,
                   &QCoreApplication::quit);
  tray.setContextMenu(&menu);
  tray.setToolTip(QStringLiteral("Zelkora"));
  if (QSystemTrayIcon::isSystemTrayAvailable())
    tray.show();
  else
    std::fprintf(stderr, "zelkora: no system tray host found; running without a status icon.\n");

  return app.exec();
}
