#pragma once

#include <memory>

#include "Actions/HotkeySet.h"
#include "App/AppDelegate.h"

class GlobalHotkeyRegistry;
class GlobalHotkeys;
class UserDefaults;

// The program's global hotkeys as the delegate switches them: the hotkey set over a registry of
// the platform's grabs. Registers the hotkey settings' defaults when made. Must go before the
// platform's GlobalHotkeys. Main thread.
class AppHotkeys : public HotkeyRegistrar {
 public:
  AppHotkeys(GlobalHotkeys& platform, UserDefaults& defaults, HotkeySet::Actions actions);
  ~AppHotkeys() override;

  void registerHotkeys() override;
  void releaseAll() override;

  GlobalHotkeyRegistry& registry() { return *m_registry; }

 private:
  std::unique_ptr<GlobalHotkeyRegistry> m_registry;
  std::unique_ptr<HotkeySet> m_set;
};
