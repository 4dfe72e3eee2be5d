// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QWidget;
class UserDefaults;

// The view modes of the history (list, studio, collections) and the rescue of a lost history
// window. A mode lives in the settings (Settings::activeViewMode with the layout keys each mode
// forces); entering the studio view keeps the user's own list settings under the "preStudio" keys,
// and leaving it gives them back. Main thread.
class ViewModes : public QObject {
  Q_OBJECT
 public:
  struct Services {
    // The history window, none while its controller does not exist.
    std::function<QWidget*()> historyWindow;
    // Creates the controller when it is missing; the window, none when it cannot be made.
    std::function<QWidget*()> makeHistoryWindow;
    // Shows the history window for the settings stored now (placing it).
    std::function<void()> showHistoryWindow;
    // The collection window, none while it does not exist.
    std::function<QWidget*()> collectionWindow;
    // The status icon's copy animation, the reset's confirmation.
    std::function<void()> playCopyAnimation;
  };

  explicit ViewModes(Services services, QObject* parent = nullptr);

  void switchToListView();
  void switchToStudioView();
  void openCollectionView();
  // Repairs a history window that is missing, transparent, off the main screen, of no size or
  // hidden, and shows it; resets every stored size and position when it cannot be repaired.
  void resetSizeAndPosition();

  // The popover's size after a full reset: 350 wide, three quarters of the main screen's visible
  // height but at least 300 high (500 without screens).
  static QSizeF defaultPopoverSize();

 private:
  UserDefaults& settings() const;
  void restoreSnapshotFlags();
  void dropSnapshot();
  void hideCollectionWindow();
  // Hides the collection window and the history window.
  void putWindowsAway();
  void reshowLater();

  Services m_services;
};
