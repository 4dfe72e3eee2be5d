// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

#include "Base/Settings.h"
#include "Text/TransformRule.h"

class UserDefaults;

// The template a paste hotkey applies: a snapshot of the template taken when the hotkey was set
// up, with the values the user typed.
struct TransformationPasteTemplateConfiguration {
  QString templateID;
  QString name;
  TransformRuleType type = TransformRuleType::textFormatting;
  QMap<QString, QString> parameters;

  bool operator==(const TransformationPasteTemplateConfiguration&) const = default;
};

// What a paste hotkey does with the clipboard text.
struct TransformationPasteHotkeyAction {
  enum class Kind { plainText, templateConfiguration, transformationRule };

  Kind kind = Kind::plainText;
  TransformationPasteTemplateConfiguration templateConfig;  // templateConfiguration only
  QUuid ruleID;                                             // transformationRule only

  static TransformationPasteHotkeyAction plainText() { return {}; }
  static TransformationPasteHotkeyAction forTemplate(TransformationPasteTemplateConfiguration c) {
    return {Kind::templateConfiguration, std::move(c), {}};
  }
  static TransformationPasteHotkeyAction forRule(const QUuid& id) {
    return {Kind::transformationRule, {}, id};
  }

  // The same case with equal payloads.
  bool operator==(const TransformationPasteHotkeyAction& other) const;
};
Q_DECLARE_METATYPE(TransformationPasteHotkeyAction)

// A global shortcut that pastes the clipboard text through a transformation. Registered under
// "transformation." + the upper-case id; never while disabled or without a key (key code 0).
// The combination is a stored key code with an event-modifier mask (Shift 0x20000, Control
// 0x40000, Option 0x80000, Command 0x100000).
struct TransformationPasteHotkey {
  QUuid id;
  qint64 modifiers = 0;
  qint64 keyCode = 0;
  TransformationPasteHotkeyAction action;
  bool isEnabled = true;

  bool operator==(const TransformationPasteHotkey&) const = default;

  // The upper-case canonical form of the id, as the name and the copy label use it.
  QString idString() const;

  // The stored form: a JSON array of hotkey objects; reading is all or nothing.
  static QByteArray encodeList(const QList<TransformationPasteHotkey>& hotkeys);
  static std::optional<QList<TransformationPasteHotkey>> decodeList(const QByteArray& data,
                                                                    QString* error = nullptr);
};

// The paste hotkeys in the user's order, stored under "transformationPasteHotkeys". Loaded once
// when made; nothing is saved on its own: whoever changes the list calls save() (the operations
// below do). A stored list that cannot be read is kept aside under
// "transformationPasteHotkeys.unreadable" and reads as an empty list, which is never written
// in its place until the list changes. Main thread.
class TransformationPasteHotkeyStore : public QObject {
  Q_OBJECT
 public:
  explicit TransformationPasteHotkeyStore(UserDefaults& defaults, QObject* parent = nullptr);

  // The program's store (installed, not owned; null where none is).
  static TransformationPasteHotkeyStore* shared();
  static void setShared(TransformationPasteHotkeyStore* store);

  const QList<TransformationPasteHotkey>& hotkeys() const { return m_hotkeys; }
  void setHotkeys(const QList<TransformationPasteHotkey>& hotkeys) { m_hotkeys = hotkeys; }

  void load();
  void save();

  // In list order, the enabled hotkeys that have a combination: a key code other than 0, or
  // modifiers (key code 0 is the A key, recorded with at least one modifier).
  QList<TransformationPasteHotkey> enabledHotkeys() const;
  static bool hasCombination(const TransformationPasteHotkey& hotkey);
  // Appends a new hotkey without a key: for the rule when one is given, else for the first
  // template of the catalogue, else plain text; saves.
  TransformationPasteHotkey addHotkey(const std::optional<QUuid>& ruleID = std::nullopt);
  // Replaces the hotkey with the same id and saves; nothing when there is none.
  void updateHotkey(const TransformationPasteHotkey& hotkey);
  // Removes every hotkey with `id` and saves.
  void removeHotkey(const QUuid& id);

 signals:
  // After every save.
  void changed();

 private:
  UserDefaults& m_defaults;
  QList<TransformationPasteHotkey> m_hotkeys;
};
