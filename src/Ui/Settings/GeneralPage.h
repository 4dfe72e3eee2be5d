// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "Ui/Settings/SettingsPage.h"

class ClipboardManager;

class AppearanceSection;
class QCheckBox;
class QLabel;
class QSpinBox;
class QVBoxLayout;
class SettingsGroupBox;
class SettingsRow;

// The General page of the Settings window: one column of titled groups, from the behaviour of a
// click to the reset of all settings. Its controls write the user defaults at once (the history
// limit goes to the history, which stores it). Main thread.
class QLineEdit;

class GeneralPage : public SettingsPage {
  Q_OBJECT
 public:
  // `history` (not owned, may be null in a window without a history) receives the history
  // limits. `buildProgram`: the program of a build folder that the start at login would start
  // (empty when the program runs installed), said under the switch.
  // `checkForUpdates` starts a check the user asked for ("Check Now"; none: no button).
  explicit GeneralPage(ClipboardManager* history, QWidget* parent = nullptr,
                       const QString& buildProgram = QString(),
                       std::function<void()> checkForUpdates = {});

  // The titles of the groups shown, in order.
  QStringList groupTitles() const;
  AppearanceSection* appearance() const { return m_appearance; }
  void revealRow(const QString& anchorId) override;

  // The smallest count the history keeps (it refuses anything smaller).
  static constexpr int kMinimumHistoryLimit = 5;
  static constexpr int kMaximumHistoryLimit = 1000000;

 private:

  void buildBehavior();
  void buildAppearance();
  void buildHistoryLimit(SettingsGroupBox* group);
  void buildIntelligence(SettingsGroupBox* group);
  // The server address typed in its field: a valid address on another machine is taken only
  // once the user confirmed that item text will go there; the field shows the stored one
  // otherwise.
  void commitLanguageModelServer(const QString& address);
  void refreshLanguageModelStatus();
  void buildPrivacy();
  void buildDataLocation(SettingsGroupBox* group);
  void buildWindowPosition();
  void buildHotEdges();
  void buildSound();
  void buildStatusIcon();
  void buildAdvanced();
  void buildReset();

  // The history-limit rows shown from the history's current limits.
  void refreshHistoryLimit(bool includingKeepForever = false);
  // The count limit confirmed in the field (Return, focus-out, a step); lowering it below the
  // items kept now asks first.
  void commitHistoryLimit(int count);
  void setKeepForever(bool on);
  void setLimiting(bool on);
  struct ItemCounts {
    int total = 0;
    int pinned = 0;
  };
  ItemCounts itemCounts() const;

  QPointer<ClipboardManager> m_history;
  QVBoxLayout* m_column = nullptr;
  QList<SettingsGroupBox*> m_groups;

  QCheckBox* m_keepForever = nullptr;
  QCheckBox* m_limiting = nullptr;
  QSpinBox* m_limitField = nullptr;
  // Shown when a number below the least limit was typed and not taken.
  QLabel* m_limitNote = nullptr;
  QCheckBox* m_timeLimit = nullptr;
  QWidget* m_limitRows = nullptr;
  QLabel* m_loginFailure = nullptr;
  QString m_buildProgram;
  std::function<void()> m_checkForUpdates;
  QLabel* m_soundFileProblem = nullptr;
  AppearanceSection* m_appearance = nullptr;
  QLineEdit* m_serverField = nullptr;
  QLabel* m_serverStatus = nullptr;
  // The remote address being confirmed (its field also finishes editing when the box opens).
  QString m_confirmingServer;
};
