// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "App/HistoryWindowController.h"
#include "Capture/RunningApplication.h"

class ItemCommands;

class AppTrackingService;
class ClipboardHistoryWindowController;
class ClipboardManager;
class KeyRouter;
class KeystrokeSender;
class PointerWatcher;
class QWidget;
class WindowSystem;

// What pasting into the application used before needs; without a key sender items are only
// copied.
struct HistoryWindowPasteServices {
  KeystrokeSender* keystrokes = nullptr;
  AppTrackingService* tracking = nullptr;
  // The application the delegate remembers as the one used before, checked to be still usable;
  // asked before the tracking service. Empty: the tracking service alone.
  std::function<std::optional<RunningApplication>()> resolvePreviouslyActiveApp;
  // Whether the window before ours was one the window system cannot see.
  std::function<bool()> unseenWindowWasInFront;
  // Starts a screen text capture (the footer's and the edge menu's entries); empty: none.
  std::function<void()> startScreenTextCapture;
};

// The history window of the status bar over the root view: search, the history list (concealed
// rows masked), the detail panel and the keyboard; a click or Return copies an item as the click
// settings say, and pastes it into the application used before when they say so.
class StatusBarHistoryWindow : public HistoryWindowController {
 public:
  using PasteServices = HistoryWindowPasteServices;

  // Presses outside the program come from `pointerWatcher` when there is one; without one the
  // window losing the keyboard to another application counts as an outside press. The window's
  // Quit entries call `quit`.
  StatusBarHistoryWindow(ClipboardManager& manager, WindowSystem* windowSystem,
                         PointerWatcher* pointerWatcher = nullptr, PasteServices paste = {},
                         std::function<void()> quit = {});
  ~StatusBarHistoryWindow() override;

  QWidget* window() override;
  void showWindow() override;
  void showWindowOnScreen(const std::optional<ScreenProvider::Screen>& screen) override;
  void animatedHide() override;
  bool isAnimatingHide() const override;
  void resetAnimationState() override;
  void resetPlacement() override;
  void resetAutoDismiss() override;
  void startAutoDismissTimer() override;
  void setupAutoHideTrackingArea() override;
  bool wasOpenedOnCopy() const override;
  void setWasOpenedOnCopy(bool value) override;
  void setWasOpenedViaHotEdge(bool value) override;

  ClipboardHistoryWindowController& controller() { return *m_controller; }
  // The item commands of this window's lists (saving, snippets, plain-text copies), made on
  // first use; none while the program cannot copy back.
  ItemCommands* itemCommands();

  // The root view for the window, as the content of the window; keys reach it through `keys`
  // when given. `actions` (may be null) does the copying, pasting and item commands; `quit`
  // ends the program.
  class ItemActions;
  static QWidget* makeHistoryContent(ClipboardManager& manager, QWidget* parent,
                                     KeyRouter* keys = nullptr, ItemActions* actions = nullptr,
                                     std::function<void()> quit = {});

 private:
  std::unique_ptr<KeyRouter> m_keys;
  std::unique_ptr<ItemActions> m_actions;
  std::unique_ptr<ClipboardHistoryWindowController> m_controller;
};
