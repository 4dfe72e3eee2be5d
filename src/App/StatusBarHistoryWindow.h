#pragma once

#include <memory>

#include "App/HistoryWindowController.h"

class ClipboardHistoryWindowController;
class ClipboardManager;
class PointerWatcher;
class QWidget;
class WindowSystem;

// The history window of the status bar over the history list: the newest items as rows
// (concealed ones masked), a click on a row copies it as the click settings say.
class StatusBarHistoryWindow : public HistoryWindowController {
 public:
  // Presses outside the program come from `pointerWatcher` when there is one; without one the
  // window losing the keyboard to another application counts as an outside press.
  StatusBarHistoryWindow(ClipboardManager& manager, WindowSystem* windowSystem,
                         PointerWatcher* pointerWatcher = nullptr);
  ~StatusBarHistoryWindow() override;

  QWidget* window() override;
  void showWindow() override;
  void showWindowOnScreen(const std::optional<ScreenProvider::Screen>& screen) override;
  void animatedHide() override;
  bool isAnimatingHide() const override;
  void resetAnimationState() override;
  void resetAutoDismiss() override;
  void startAutoDismissTimer() override;
  void setupAutoHideTrackingArea() override;
  bool wasOpenedOnCopy() const override;
  void setWasOpenedOnCopy(bool value) override;

  ClipboardHistoryWindowController& controller() { return *m_controller; }

  // The history list for the window, as the content of the window.
  static QWidget* makeHistoryContent(ClipboardManager& manager, QWidget* parent);

 private:
  std::unique_ptr<ClipboardHistoryWindowController> m_controller;
};
