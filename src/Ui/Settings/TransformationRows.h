// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "Text/TransformRule.h"
#include "Text/TransformTemplate.h"
#include "Text/TransformationPasteHotkey.h"

#include "Actions/GlobalHotkeyRegistry.h"
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ShortcutRecorder;

// The sheet that adds a rule or edits one: a name, a built-in template with its input, and
// whether the rule runs on every copy or only when asked for. Accepting it hands the built rule
// to `onSave`; cancelling hands nothing.
class TransformRuleEditor : public QDialog {
  Q_OBJECT
 public:
  // `rule` none: a new rule.
  TransformRuleEditor(std::optional<TransformRule> rule,
                      std::function<void(const TransformRule&)> onSave, QWidget* parent = nullptr);

  QLineEdit* nameField() const { return m_name; }
  QPushButton* saveButton() const { return m_save; }

  std::optional<TransformTemplate> selectedTemplate() const;
  bool canSave() const;
  // The rule Save would store; none without a template.
  std::optional<TransformRule> builtRule() const;
  void save();

 private:
  void templateChanged();
  void refresh();

  std::optional<TransformRule> m_rule;
  std::function<void(const TransformRule&)> m_onSave;
  QLineEdit* m_name = nullptr;
  QComboBox* m_template = nullptr;
  QLabel* m_description = nullptr;
  QWidget* m_inputRow = nullptr;
  QWidget* m_findRows = nullptr;
  QLineEdit* m_input = nullptr;
  QLineEdit* m_find = nullptr;
  QLineEdit* m_replace = nullptr;
  QRadioButton* m_automatic = nullptr;
  QRadioButton* m_manual = nullptr;
  QPushButton* m_save = nullptr;
};

// One rule of the rules list: its switch, name, type, trigger and condition badges, and Edit and
// Delete. It changes nothing itself: the switch hands a copy with the new state and the time of
// the change to `onToggle`.
class TransformRuleRow : public QWidget {
  Q_OBJECT
 public:
  TransformRuleRow(const TransformRule& rule, std::function<void(const TransformRule&)> onToggle,
                   std::function<void(const TransformRule&)> onEdit,
                   std::function<void(const TransformRule&)> onDelete, QWidget* parent = nullptr);

  // The badge texts, in order: type, trigger, condition.
  QStringList badges() const;
  QPushButton* editButton() const { return m_edit; }

  static QString typeText(TransformRuleType type);
  static QString triggerText(TransformTrigger trigger);
  static QString conditionText(TransformCondition condition);

 private:
  TransformRule m_rule;
  QCheckBox* m_switch = nullptr;
  QPushButton* m_edit = nullptr;
  QPushButton* m_delete = nullptr;
  QList<QLabel*> m_badges;
};

// One transformation paste hotkey: its switch, title and Remove button, its shortcut, the
// template it applies with the template's description and inputs. Every edit writes the whole
// changed hotkey to the store; a combination the window system refuses is said under the
// shortcut.
class PasteHotkeyRow : public QWidget {
  Q_OBJECT
 public:
  PasteHotkeyRow(const QString& title, const QUuid& id, TransformationPasteHotkeyStore& store,
                 GlobalHotkeyRegistry* registry, std::function<void()> onRemove,
                 QWidget* parent = nullptr);

  const QUuid& id() const { return m_id; }
  QString title() const;
  void setTitle(const QString& title);
  // The hotkey as the store holds it now (as first shown when the store lost it).
  TransformationPasteHotkey hotkey() const;

  ShortcutRecorder* recorder() const { return m_recorder; }
  QLabel* description() const { return m_description; }
  // The input fields shown, by parameter key.
  QList<QLineEdit*> inputs() const;
  QPushButton* removeButton() const { return m_remove; }
  QString problem() const;

  // The template the menu shows: the action's own, else the first of the catalogue.
  static std::optional<TransformTemplate> shownTemplate(const TransformationPasteHotkey& hotkey);

 private:
  void write(const TransformationPasteHotkey& hotkey);
  void chooseTemplate(int index);
  void writeParameter(const QString& key, const QString& text, const TransformTemplate& shown);
  void buildInputs();
  void showProblem();

  QUuid m_id;
  TransformationPasteHotkey m_first;
  TransformationPasteHotkeyStore& m_store;
  QPointer<GlobalHotkeyRegistry> m_registry;
  QLabel* m_title = nullptr;
  QCheckBox* m_switch = nullptr;
  ShortcutRecorder* m_recorder = nullptr;
  QLabel* m_problem = nullptr;
  QComboBox* m_template = nullptr;
  QLabel* m_description = nullptr;
  QWidget* m_inputs = nullptr;
  QPushButton* m_remove = nullptr;
};
