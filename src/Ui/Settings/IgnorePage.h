// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "Capture/IgnoredAppList.h"
#include "Ui/Settings/SettingsPage.h"

class AppDirectory;
class HistoryFeed;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class SettingsGroupBox;

// Chooses one application to ignore: the installed applications of the desktop entries with
// their icons, then the applications the history has copies from that are not installed. Those
// listed already cannot be chosen again.
class IgnoredAppPicker : public QDialog {
  Q_OBJECT
 public:
  struct Choice {
    QString bundleIdentifier;
    QString name;
    QString path;
  };

  IgnoredAppPicker(const AppDirectory* applications, HistoryFeed* history,
                   const QStringList& listed, QWidget* parent = nullptr);

  QListWidget* list() const { return m_list; }
  QLineEdit* filter() const { return m_filter; }
  // The selected application, if any.
  std::optional<Choice> choice() const;

 private:
  void applyFilter(const QString& text);

  QLineEdit* m_filter = nullptr;
  QListWidget* m_list = nullptr;
  QPushButton* m_add = nullptr;
};

// The ignored-applications page: the list with each application's icon, name and path, its
// three switches (copies kept out of the history, no copy sound, no copy preview) and its remove
// button, an add button that opens the picker and a remove-all button. Each change is stored and
// handed to the history at once. The list is read again each time the page is shown. Main
// thread.
class IgnorePage : public SettingsPage {
  Q_OBJECT
 public:
  // `pushIgnored` hands the list's sets to the history (see IgnoredAppList).
  IgnorePage(HistoryFeed* history, IgnoredAppList::Push pushIgnored,
             const AppDirectory* applications, QWidget* parent = nullptr);

  IgnoredAppList& list() { return m_list; }
  // Opens the picker; its choice is added when it is accepted.
  void addIgnoredApp();
  IgnoredAppPicker* picker() const { return m_picker; }
  // The rows shown, one per entry, in list order.
  QList<QWidget*> rows() const { return m_rowWidgets; }
  int dividerCount() const;
  bool isShowingEmptyState() const;
  QString problem() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QWidget* makeRow(int index, const IgnoredApp& app);
  QPixmap iconOf(const IgnoredApp& app) const;

  QPointer<HistoryFeed> m_history;
  const AppDirectory* m_applications;
  IgnoredAppList m_list;
  SettingsGroupBox* m_group = nullptr;
  QToolButton* m_removeAll = nullptr;
  QWidget* m_empty = nullptr;
  QWidget* m_columns = nullptr;
  QWidget* m_rows = nullptr;
  QVBoxLayout* m_rowLayout = nullptr;
  QLabel* m_problem = nullptr;
  QList<QWidget*> m_rowWidgets;
  QPointer<IgnoredAppPicker> m_picker;
};
