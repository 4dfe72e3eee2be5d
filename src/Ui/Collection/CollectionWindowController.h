// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

class CategoryManager;
class CollectionContentView;
class HistoryFeed;
class QKeyEvent;
class ThemeManager;

// The collection window. Keys meant for the grids (the arrows, Return, Space, Delete, Ctrl+A and
// plain typed characters) go to `keyPressed` instead of the focused control, unless a text field
// is being edited or a sheet (a window of its own) has them; every other key is dispatched
// normally.
class CollectionViewWindow : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kIdentifier = QStringLiteral("CollectionViewWindow");
  explicit CollectionViewWindow(QWidget* parent = nullptr);
  ~CollectionViewWindow() override;
  // Whether a key press goes to the lists rather than to normal dispatch.
  static bool isListKey(const QKeyEvent& event);

 signals:
  void keyPressed(QKeyEvent* event);
  // The window's close button: it is only hidden.
  void closing();
  void frameChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// Makes the collection window once, at its remembered size and place, and keeps it: closing
// only hides it (saving its frame and posting "com.brellow.Zelkora.closeOmniscientView"). The
// frame is stored on every move and resize, under Settings::collectionWindowWidth, Height, X and Y.
class CollectionWindowController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultWidth = 900;
  static constexpr int kDefaultHeight = 700;
  static constexpr int kMinimumWidth = 600;
  static constexpr int kMinimumHeight = 400;

  CollectionWindowController(HistoryFeed& manager, ThemeManager* theme,
                             CategoryManager& categories, QObject* parent = nullptr);
  ~CollectionWindowController() override;

  CollectionViewWindow* window() const { return m_window; }
  CollectionContentView* view() const { return m_view; }
  // Shows the window in front and active, out of its minimized state too.
  void showWindow();
  // Whether the window is on the screen (shown, not minimized).
  bool isVisible() const;

  void saveWindowFrame();
  void restoreWindowFrame();
  // Draws the window in the theme's colours: the view is made again (its search and mode
  // kept) when they differ from those it was made with.
  void applyAppearance();
  // What the program gives every view of the window (the grids' commands): run on the view now
  // and on each view made for new colours.
  void setViewSetup(std::function<void(CollectionContentView&)> setup);

  // Where a window of `size` goes for a stored origin: moved into `visible` (the top-left edge
  // wins when it is larger).
  static QRect clampedFrame(QPoint origin, QSize size, const QRect& visible);

 private:
  void makeView();
  static QString colours();

  QPointer<HistoryFeed> m_manager;
  ThemeManager* m_theme;
  CategoryManager* m_categories = nullptr;
  std::function<void(CollectionContentView&)> m_viewSetup;
  QString m_builtColours;
  bool m_rebuildPending = false;
  CollectionViewWindow* m_window = nullptr;
  CollectionContentView* m_view = nullptr;
  bool m_restoring = false;
};
