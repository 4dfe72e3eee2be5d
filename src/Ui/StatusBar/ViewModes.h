// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QWidget;
class UserDefaults;

// The view modes of the history (list, studio, collections). A mode lives in the settings
// (Settings::activeViewMode with the layout keys each mode forces); entering the studio view keeps
// the user's own list settings under the "preStudio" keys, and leaving it gives them back. Main
// thread.
class ViewModes : public QObject {
  Q_OBJECT
 public:
  struct Services {
    // The history window, none while its controller does not exist.
    std::function<QWidget*()> historyWindow;
    // Shows the history window for the settings stored now (placing it).
    std::function<void()> showHistoryWindow;
    // The collection window, none while it does not exist.
    std::function<QWidget*()> collectionWindow;
  };

  explicit ViewModes(Services services, QObject* parent = nullptr);

  void switchToListView();
  void switchToStudioView();
  void openCollectionView();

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
