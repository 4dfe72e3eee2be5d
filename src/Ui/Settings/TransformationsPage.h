// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <functional>

#include "Text/TransformRule.h"
#include "Ui/Settings/SettingsPage.h"

#include "Actions/GlobalHotkeyRegistry.h"
class PasteHotkeyRow;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
#include "Ui/Settings/TransformationRows.h"
class TransformRuleRow;
#include "Text/TransformationManager.h"
#include "Text/TransformationPasteHotkey.h"

// The Transformations page: the switch of automatic transformations, the rules (add from a
// template, edit, enable, delete, put the defaults back) and the transformation paste hotkeys.
// The rules live in the program's TransformationManager and the hotkeys in its store; the page
// shows them and changes them only through those. Until the manager has read its settings the
// page says it is loading. Main thread.
class TransformationsPage : public SettingsPage {
  Q_OBJECT
 public:
  // Not owned; any may be null (the page then leaves out what it cannot reach).
  // `canSendKeystrokes` says whether a paste hotkey can type into other programs.
  TransformationsPage(TransformationManager* manager, TransformationPasteHotkeyStore* hotkeys,
                      GlobalHotkeyRegistry* registry, std::function<bool()> canSendKeystrokes,
                      QWidget* parent = nullptr);

  bool isLoading() const;
  QPushButton* resetButton() const { return m_reset; }
  // The add or edit sheet open now, if any.
  TransformRuleEditor* editor() const { return m_editor; }

  void openEditor(std::optional<TransformRule> rule);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void rebuildRules();
  void rebuildHotkeys();

  QPointer<TransformationManager> m_manager;
  QPointer<TransformationPasteHotkeyStore> m_store;
  QPointer<GlobalHotkeyRegistry> m_registry;
  std::function<bool()> m_canSendKeystrokes;
  QLabel* m_loading = nullptr;
  QWidget* m_content = nullptr;
  QCheckBox* m_enabled = nullptr;
  QWidget* m_sections = nullptr;
  QWidget* m_emptyRules = nullptr;
  QWidget* m_ruleList = nullptr;
  QVBoxLayout* m_ruleLayout = nullptr;
  QPushButton* m_addRule = nullptr;
  QPushButton* m_addDefaults = nullptr;
  QPushButton* m_reset = nullptr;
  QPushButton* m_addHotkey = nullptr;
  QLabel* m_permission = nullptr;
  QLabel* m_noHotkeys = nullptr;
  QWidget* m_hotkeyList = nullptr;
  QVBoxLayout* m_hotkeyLayout = nullptr;
  QList<TransformRule> m_shownRules;
  QList<QUuid> m_shownHotkeys;
  QPointer<TransformRuleEditor> m_editor;
};
