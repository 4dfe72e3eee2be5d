#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

#include "Ui/QuickPaste/QuickPasteView.h"

class QWidget;

// The borderless Quick Paste panel (350 by 600) that opens at the pointer with its search field
// focused, closes on "closePopupHistory", on Escape, and when another window takes the keyboard
// unless it is pinned open (then it can be moved by its background). The panel is made on first
// use and kept while the program runs, so a paste scheduled by a closing panel still runs.
class QuickPasteWindowController : public QObject {
  Q_OBJECT
 public:
  // `manager` is not owned.
  QuickPasteWindowController(ClipboardManager& manager, QuickPasteView::Services services,
                             QObject* parent = nullptr);
  ~QuickPasteWindowController() override;

  // Shows the panel near `pointer` (the pointer's position when none is given), kept on its
  // screen.
  void showPanel(std::optional<QPoint> pointer = std::nullopt);
  void closePanel();
  void togglePanel();
  bool isPanelVisible() const;

  QWidget* panel() const { return m_panel; }
  QuickPasteView* view() const { return m_view; }

  // Where the panel's top-left corner goes for a pointer at `pointer` on a screen whose
  // available area is `available`: just below and right of the pointer, moved back inside.
  static QPoint panelOrigin(QPoint pointer, const QRect& available, QSize size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ensurePanel();

  QPointer<ClipboardManager> m_manager;
  QuickPasteView::Services m_services;
  QPointer<QWidget> m_panel;
  QuickPasteView* m_view = nullptr;
  QPoint m_dragOffset;
  bool m_dragging = false;
};
