// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

#include "Ui/Settings/SettingsPage.h"

#include "Actions/GlobalHotkeyRegistry.h"
class HotkeyField;
class QLabel;
class QVBoxLayout;
class SettingsGroupBox;
class SettingsRow;

// The Quick Paste page: its global hotkey, what the panel's rows and header show, the hover
// preview and where the panel opens. The controls only write their settings; the panel reads
// them when it opens. Main thread.
class QuickPastePage : public SettingsPage {
  Q_OBJECT
 public:
  explicit QuickPastePage(GlobalHotkeyRegistry* registry, QWidget* parent = nullptr);

  QStringList groupTitles() const;
  HotkeyField* hotkeyField() const { return m_field; }
  // The hotkey switch's label, naming the current shortcut.
  QString hotkeyLabel() const;

 private:

  QPointer<GlobalHotkeyRegistry> m_registry;
  QVBoxLayout* m_column = nullptr;
  QList<SettingsGroupBox*> m_groups;
  HotkeyField* m_field = nullptr;
  QLabel* m_hotkeyTitle = nullptr;
};
