// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <thread>

class DialogTitleFit;
class SystemAppearance;
class ThemeManager;
class ToastContainer;
class ToastManager;

// The shared pieces of the user interface, made once by the program: the desktop's light or dark
// preference, the theme manager and the toasts, installed as the shared theme manager and the
// shared toast presenter. Until a history view wraps the toasts, they show in a small window of
// their own at the bottom of the screen. Removes what it installed when it ends.
class UiKitServices {
 public:
  // Needs the QApplication. `appearance` is the desktop's preference; `translucentWindows` says
  // whether windows can be see-through (a compositing manager runs).
  static std::unique_ptr<UiKitServices> install(std::unique_ptr<SystemAppearance> appearance,
                                                bool translucentWindows);
  ~UiKitServices();

  ThemeManager& themeManager() { return *m_themeManager; }

 private:
  UiKitServices();

  std::unique_ptr<SystemAppearance> m_appearance;
  std::unique_ptr<ThemeManager> m_themeManager;
  std::unique_ptr<ToastManager> m_toastManager;
  std::unique_ptr<ToastContainer> m_toastWindow;
  // Widens every dialog that would cut its title.
  std::unique_ptr<DialogTitleFit> m_dialogTitles;
  // Reads the installed fonts while the launch goes on, so that the first window that shows
  // text does not wait for it.
  std::thread m_fontWarmup;
};
