#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "App/StatusItem.h"

namespace {

class TrayStatusItem : public StatusItem {
 public:
  explicit TrayStatusItem(Actions actions) : m_actions(std::move(actions)) {
    m_icon = QIcon::fromTheme(QStringLiteral("edit-paste"));
    if (m_icon.isNull()) m_icon = QIcon::fromTheme(QStringLiteral("edit-copy"));
    m_tray.setIcon(m_icon);
    m_tray.setToolTip(QStringLiteral("Zelkora"));
    QAction* open = m_menu.addAction(QStringLiteral("Open Clipboard History"));
    QObject::connect(open, &QAction::triggered, [this] {
      if (m_actions.toggleHistory) m_actions.toggleHistory();
    });
    m_menu.addSeparator();
    QAction* quit = m_menu.addAction(QStringLiteral("Quit Zelkora"));
    QObject::connect(quit, &QAction::triggered, [this] {
      if (m_actions.quit) m_actions.quit();
    });
    m_tray.setContextMenu(&m_menu);
    QObject::connect(&m_tray, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       if (reason == QSystemTrayIcon::Trigger && m_actions.toggleHistory)
                         m_actions.toggleHistory();
                     });
    m_tray.show();
  }

  void animateCopy(const QString& style) override {
    // A tray icon can only change its picture: every style is one short flash of the copy icon.
    Q_UNUSED(style);
    const QIcon flash = QIcon::fromTheme(QStringLiteral("edit-copy"));
    if (flash.isNull() || !m_tray.isVisible()) return;
    m_tray.setIcon(flash);
    QTimer::singleShot(500, &m_menu, [this] { m_tray.setIcon(m_icon); });
  }

  void cleanup() override {
    m_tray.hide();
    m_tray.setContextMenu(nullptr);
  }

 private:
  Actions m_actions;
  QIcon m_icon;
  QMenu m_menu;
  QSystemTrayIcon m_tray;
};

}  // namespace

std::unique_ptr<StatusItem> makeTrayStatusItem(StatusItem::Actions actions, QString* error) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    if (error) *error = QStringLiteral("no system tray host is running");
    return nullptr;
  }
  return std::make_unique<TrayStatusItem>(std::move(actions));
}
