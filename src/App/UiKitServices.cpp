#include "App/UiKitServices.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

#include "Base/UserDefaults.h"
#include "Platform/Linux/PortalSystemAppearance.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ToastContainer.h"
#include "Ui/Kit/ToastManager.h"

namespace {

// Whether a compositing manager runs on the X screen (it owns _NET_WM_CM_S<screen>): only then
// can windows be see-through.
bool compositingManagerRuns() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  const QByteArray name = "_NET_WM_CM_S0";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
  if (!atom) return false;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
  const bool owned = owner && owner->owner != XCB_NONE;
  free(owner);
  free(atom);
  return owned;
}

}  // namespace

UiKitServices::UiKitServices() = default;

std::unique_ptr<UiKitServices> UiKitServices::install() {
  std::unique_ptr<UiKitServices> services(new UiKitServices);
  // Read before a theme replaces the application palette.
  services->m_appearance = std::make_unique<PortalSystemAppearance>();
  services->m_themeManager =
      std::make_unique<ThemeManager>(UserDefaults::standard(), *services->m_appearance);
  ThemeManager::setShared(services->m_themeManager.get());
  services->m_themeManager->setTranslucentWindows(compositingManagerRuns());
  services->m_themeManager->applyTheme(false);  // now installed: gives the application its palette
  services->m_toastManager = std::make_unique<ToastManager>();
  ToastPresenter::setShared(services->m_toastManager.get());
  services->m_toastWindow = std::make_unique<ToastContainer>(
      *services->m_toastManager, services->m_themeManager.get(), nullptr);
  return services;
}

UiKitServices::~UiKitServices() {
  if (ToastPresenter::shared() == m_toastManager.get()) ToastPresenter::setShared(nullptr);
  if (ThemeManager::shared() == m_themeManager.get()) ThemeManager::setShared(nullptr);
  m_toastWindow.reset();
}
