#pragma once

#include <QPointer>
#include <memory>

#include "App/HistoryWindowController.h"

class ClipboardManager;
class QListWidget;
class QWidget;

// A plain history window until the real one lands: the newest items as a list, Enter or a double
// click copies the chosen one back, Escape hides the window.
class PlaceholderHistoryWindow : public HistoryWindowController {
 public:
  static constexpr int kShownItems = 100;

  explicit PlaceholderHistoryWindow(ClipboardManager& manager);
  ~PlaceholderHistoryWindow() override;

  QWidget* window() override;
  void showWindow() override;
  void animatedHide() override;

  // The text a row shows (concealed items masked).
  static QString rowText(const class ClipboardItem& item);

 private:
  void reload();

  QPointer<ClipboardManager> m_manager;
  std::unique_ptr<QWidget> m_window;
  QListWidget* m_list = nullptr;
};
