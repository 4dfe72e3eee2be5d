// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/UiKitServices.h"

#include "Ui/Kit/DialogTitleFit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "Base/UserDefaults.h"
#include "Platform/SystemAppearance.h"
#include "Ui/Kit/AccessibleEvents.h"
#include "Ui/Kit/AccessibleRoles.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ToastContainer.h"
#include "Ui/Kit/ToastManager.h"

UiKitServices::UiKitServices() = default;

std::unique_ptr<UiKitServices> UiKitServices::install(std::unique_ptr<SystemAppearance> appearance,
                                                      bool translucentWindows) {
  std::unique_ptr<UiKitServices> services(new UiKitServices);
  // Before the first window: what readers are told of the widgets, and of the hidden ones not.
  AccessibleRoles::install();
  AccessibleEvents::keepHiddenWidgetsQuiet();
  services->m_appearance = std::move(appearance);
  services->m_themeManager =
      std::make_unique<ThemeManager>(UserDefaults::standard(), *services->m_appearance);
  ThemeManager::setShared(services->m_themeManager.get());
  services->m_themeManager->setTranslucentWindows(translucentWindows);
  services->m_themeManager->applyTheme(false);  // now installed: gives the application its palette
  services->m_toastManager = std::make_unique<ToastManager>();
  ToastPresenter::setShared(services->m_toastManager.get());
  services->m_toastWindow = std::make_unique<ToastContainer>(
      *services->m_toastManager, services->m_themeManager.get(), nullptr);
  services->m_dialogTitles = std::make_unique<DialogTitleFit>();
  // The font configuration and the list of fonts are read once per process, on first use: tens
  // of milliseconds that would otherwise fall on the first window. The font database may be
  // used from any thread; the fonts its engines load here stay this thread's, the files and the
  // configuration are read for all.
  const QFont font = QGuiApplication::font();
  services->m_fontWarmup = std::thread([font] {
    QFontDatabase::families();
    QFontMetricsF(font).height();
  });
  return services;
}

UiKitServices::~UiKitServices() {
  if (m_fontWarmup.joinable()) m_fontWarmup.join();
  if (ToastPresenter::shared() == m_toastManager.get()) ToastPresenter::setShared(nullptr);
  if (ThemeManager::shared() == m_themeManager.get()) ThemeManager::setShared(nullptr);
  m_toastWindow.reset();
  m_dialogTitles.reset();
}
