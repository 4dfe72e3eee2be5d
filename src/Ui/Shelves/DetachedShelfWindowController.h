// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

class FileShelf;
class DetachedShelfView;

// The "File Shelf" window: the shelf torn off the cut-out copy preview, or opened by its hotkey. It
// floats above other windows and closes on Ctrl+W or Escape while it has the keyboard.
class DetachedShelfWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DetachedShelfWindow(QWidget* parent = nullptr);

 signals:
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// Owns the "File Shelf" window of one shelf. The copy preview controller keeps at most one and
// drops it through onClose once the window has closed, so the next request starts afresh.
// Main thread only.
class DetachedShelfWindowController : public QObject {
  Q_OBJECT
 public:
  static constexpr QSize kInitialSize{420, 480};
  static constexpr QSize kMinimumSize{320, 280};

  explicit DetachedShelfWindowController(FileShelf* shelfController, QObject* parent = nullptr);
  ~DetachedShelfWindowController() override;

  // Creates the window on first use, places it next to `anchor` (centred on the screen without
  // one) unless it is already shown, raises and activates it.
  void show(QWidget* anchor = nullptr);
  // Closes the window; without one, runs onClose at once.
  void closeWindow();

  DetachedShelfWindow* window() const { return m_window; }
  FileShelf* shelfController() const { return m_shelf; }

  // Run once each time the window has closed.
  std::function<void()> onClose;

  // The window's top-left corner (screen coordinates, y downwards): centred 16 px under the
  // anchor but with its bottom at least 24 px above the bottom of the visible area, or centred in
  // it without an anchor; then kept 16 px inside it.
  static QPoint placement(QSize windowSize, std::optional<QRect> anchorFrame, QRect visibleFrame);

 private:
  void positionWindow(DetachedShelfWindow* window, QWidget* anchor);
  void windowWillClose();

  QPointer<DetachedShelfWindow> m_window;
  FileShelf* m_shelf;
};
