// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "Actions/HotkeySet.h"
#include "App/AppDelegate.h"

class GlobalHotkeyRegistry;
class GlobalHotkeys;
class TransformationPasteHotkeyStore;
class UserDefaults;

// The program's global hotkeys as the delegate switches them: the hotkey set over a registry of
// the platform's grabs. Registers the hotkey settings' defaults when made. Must go before the
// platform's GlobalHotkeys. The transformation paste hotkeys come from `transformations` (not
// owned; none without it). Main thread.
class AppHotkeys : public HotkeyRegistrar {
 public:
  AppHotkeys(GlobalHotkeys& platform, UserDefaults& defaults, HotkeySet::Actions actions,
             TransformationPasteHotkeyStore* transformations = nullptr);
  ~AppHotkeys() override;

  void registerHotkeys() override;
  void releaseAll() override;

  GlobalHotkeyRegistry& registry() { return *m_registry; }

  // The stored paste hotkeys as the hotkey set compares and registers them.
  static QList<HotkeySet::TransformationHotkey> transformationHotkeys(
      const TransformationPasteHotkeyStore& store);

 private:
  std::unique_ptr<GlobalHotkeyRegistry> m_registry;
  std::unique_ptr<HotkeySet> m_set;
};
