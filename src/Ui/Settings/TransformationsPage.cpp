// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/TransformationsPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Base/Settings.h"
#include "Text/TransformationManager.h"
#include "Text/TransformationPasteHotkey.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/TransformationRows.h"

namespace {

QLabel* heading(const QString& text, QWidget* parent, qreal scale = 1.1) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * scale);
  label->setFont(font);
  return label;
}

QLabel* secondary(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QFrame* listBox(QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setFrameShape(QFrame::StyledPanel);
  box->setAutoFillBackground(true);
  box->setBackgroundRole(QPalette::Base);
  return box;
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setForegroundRole(QPalette::Mid);
  return line;
}

void clear(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

}  // namespace

TransformationsPage::TransformationsPage(TransformationManager* manager,
                                         TransformationPasteHotkeyStore* hotkeys,
                                         GlobalHotkeyRegistry* registry,
                                         std::function<bool()> canSendKeystrokes, QWidget* parent)
    : SettingsPage(parent),
      m_manager(manager),
      m_store(hotkeys),
      m_registry(registry),
      m_canSendKeystrokes(std::move(canSendKeystrokes)) {
  setObjectName(QStringLiteral("settingsTransformationsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  m_loading = secondary(tr("Loading transformations…"), this);
  m_loading->setAlignment(Qt::AlignCenter);
  column->addWidget(m_loading);

  m_content = new QWidget(this);
  auto* content = new QVBoxLayout(m_content);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(16);
  auto* title = new QWidget(m_content);
  auto* titleColumn = new QVBoxLayout(title);
  titleColumn->setContentsMargins(0, 0, 0, 0);
  titleColumn->setSpacing(8);
  titleColumn->addWidget(heading(tr("Text Transformations"), title, 1.4));
  titleColumn->addWidget(
      secondary(tr("Change copied text with rules: automatically as it is copied, from the "
                   "item menu's Transform Text, or with a paste hotkey."),
                title));
  content->addWidget(title);
  auto* switchRow =
      new SettingsRow(QStringLiteral("transformationsSection"), tr("Enable Text Transformations"),
                      tr("Automatic rules run on every copied text"), nullptr, m_content);
  m_enabled = new QCheckBox(switchRow);
  m_enabled->setObjectName(Settings::transformations_enabled.key());
  m_enabled->setAccessibleName(tr("Enable Text Transformations"));
  switchRow->layout()->addWidget(m_enabled);
  registerRow(QStringLiteral("transformationsSection"), switchRow);
  content->addWidget(switchRow);

  m_sections = new QWidget(m_content);
  auto* sections = new QVBoxLayout(m_sections);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(24);

  // The rules.
  auto* rules = new QWidget(m_sections);
  auto* rulesColumn = new QVBoxLayout(rules);
  rulesColumn->setContentsMargins(0, 0, 0, 0);
  rulesColumn->setSpacing(12);
  auto* rulesHeader = new QHBoxLayout;
  rulesHeader->addWidget(heading(tr("Transformation Rules"), rules));
  rulesHeader->addStretch(1);
  m_addRule = new QPushButton(tr("Add Rule"), rules);
  m_addRule->setDefault(false);
  rulesHeader->addWidget(m_addRule);
  rulesColumn->addLayout(rulesHeader);
  m_emptyRules = new QWidget(rules);
  auto* empty = new QVBoxLayout(m_emptyRules);
  empty->setContentsMargins(0, 20, 0, 20);
  empty->setSpacing(12);
  QLabel* emptyText = secondary(tr("No transformation rules yet."), m_emptyRules);
  emptyText->setAlignment(Qt::AlignCenter);
  empty->addWidget(emptyText);
  m_addDefaults = new QPushButton(tr("Add Default Rules"), m_emptyRules);
  empty->addWidget(m_addDefaults, 0, Qt::AlignCenter);
  rulesColumn->addWidget(m_emptyRules);
  m_ruleList = listBox(rules);
  m_ruleLayout = new QVBoxLayout(m_ruleList);
  m_ruleLayout->setContentsMargins(0, 0, 0, 0);
  m_ruleLayout->setSpacing(0);
  rulesColumn->addWidget(m_ruleList);
  m_reset = new QPushButton(tr("Reset to Default Rules"), rules);
  QPalette orange = m_reset->palette();
  orange.setColor(QPalette::ButtonText, QColor(0xE8, 0x7B, 0x00));
  m_reset->setPalette(orange);
  rulesColumn->addWidget(m_reset, 0, Qt::AlignLeft);
  sections->addWidget(rules);

  // The paste hotkeys.
  auto* hotkeyBox = new QWidget(m_sections);
  auto* hotkeysColumn = new QVBoxLayout(hotkeyBox);
  hotkeysColumn->setContentsMargins(0, 0, 0, 0);
  hotkeysColumn->setSpacing(12);
  auto* hotkeysHeader = new QHBoxLayout;
  auto* hotkeyTitles = new QVBoxLayout;
  hotkeyTitles->setSpacing(4);
  hotkeyTitles->addWidget(heading(tr("Transformation Paste Hotkeys"), hotkeyBox));
  hotkeyTitles->addWidget(
      secondary(tr("Set a shortcut and choose the transformation it should apply before pasting."),
                hotkeyBox));
  hotkeysHeader->addLayout(hotkeyTitles, 1);
  m_addHotkey = new QPushButton(tr("Add Hotkey"), hotkeyBox);
  hotkeysHeader->addWidget(m_addHotkey, 0, Qt::AlignTop);
  hotkeysColumn->addLayout(hotkeysHeader);
  m_permission =
      new QLabel(tr("⚠ These hotkeys cannot paste here: this display does not let Zelkora send "
                    "key presses (the X server lacks the XTest extension). A press only beeps; "
                    "the clipboard stays as it is."),
                 hotkeyBox);
  m_permission->setObjectName(QStringLiteral("transformationPasteNotice"));
  m_permission->setWordWrap(true);
  QPalette warning = m_permission->palette();
  warning.setColor(QPalette::WindowText, QColor(0xE8, 0x7B, 0x00));
  m_permission->setPalette(warning);
  hotkeysColumn->addWidget(m_permission);
  m_noHotkeys = secondary(tr("No transformation paste hotkeys yet."), hotkeyBox);
  m_noHotkeys->setContentsMargins(0, 12, 0, 12);
  hotkeysColumn->addWidget(m_noHotkeys);
  m_hotkeyList = listBox(hotkeyBox);
  m_hotkeyLayout = new QVBoxLayout(m_hotkeyList);
  m_hotkeyLayout->setContentsMargins(0, 0, 0, 0);
  m_hotkeyLayout->setSpacing(0);
  hotkeysColumn->addWidget(m_hotkeyList);
  sections->addWidget(hotkeyBox);
  hotkeyBox->setVisible(m_store != nullptr);

  content->addWidget(m_sections);
  column->addWidget(m_content);
  column->addStretch(1);

  connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
    if (m_manager && m_manager->isEnabled() != on) m_manager->setEnabled(on);
    m_sections->setVisible(on);
  });
  connect(m_addRule, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
  const auto restoreDefaults = [this] {
    if (m_manager) m_manager->setRules(TransformRule::defaultRules());
  };
  connect(m_addDefaults, &QPushButton::clicked, this, restoreDefaults);
  connect(m_reset, &QPushButton::clicked, this, restoreDefaults);
  connect(m_addHotkey, &QPushButton::clicked, this, [this] {
    if (m_store) m_store->addHotkey();
  });
  if (m_manager) connect(m_manager, &TransformationManager::changed, this, &TransformationsPage::refresh);
  if (m_store)
    connect(m_store, &TransformationPasteHotkeyStore::changed, this, &TransformationsPage::rebuildHotkeys);
  refresh();
  rebuildHotkeys();
}

bool TransformationsPage::isLoading() const { return !m_loading->isHidden(); }

void TransformationsPage::showEvent(QShowEvent* event) {
  SettingsPage::showEvent(event);
  // Asked again at each showing: the display may have changed.
  m_permission->setVisible(m_canSendKeystrokes && !m_canSendKeystrokes());
  refresh();
}

void TransformationsPage::refresh() {
  const bool ready = m_manager && m_manager->isReady();
  m_loading->setVisible(!ready);
  m_content->setVisible(ready);
  if (!ready) return;
  {
    const QSignalBlocker block(m_enabled);
    m_enabled->setChecked(m_manager->isEnabled());
  }
  m_sections->setVisible(m_manager->isEnabled());
  if (m_manager->rules() != m_shownRules || (m_shownRules.isEmpty() && m_ruleLayout->count() == 0))
    rebuildRules();
}

void TransformationsPage::rebuildRules() {
  clear(m_ruleLayout);
  m_shownRules = m_manager ? m_manager->rules() : QList<TransformRule>();
  QPointer<TransformationsPage> self(this);
  const auto later = [self](std::function<void(TransformationManager&)> change) {
    // After the click that asked for it: the change rebuilds the row that was clicked.
    QMetaObject::invokeMethod(
        self.data(),
        [self, change] {
          if (self && self->m_manager) change(*self->m_manager);
        },
        Qt::QueuedConnection);
  };
  for (int i = 0; i < m_shownRules.size(); ++i) {
    if (i > 0) m_ruleLayout->addWidget(divider(m_ruleList));
    m_ruleLayout->addWidget(new TransformRuleRow(
        m_shownRules[i],
        [later](const TransformRule& changed) {
          later([changed](TransformationManager& manager) { manager.updateRule(changed); });
        },
        [self](const TransformRule& rule) {
          if (self) self->openEditor(rule);
        },
        [later](const TransformRule& rule) {
          later([rule](TransformationManager& manager) { manager.deleteRule(rule); });
        },
        m_ruleList));
  }
  m_emptyRules->setVisible(m_shownRules.isEmpty());
  m_ruleList->setVisible(!m_shownRules.isEmpty());
}

void TransformationsPage::rebuildHotkeys() {
  if (!m_store) return;
  QList<QUuid> ids;
  for (const TransformationPasteHotkey& h : m_store->hotkeys()) ids.append(h.id);
  m_noHotkeys->setVisible(ids.isEmpty());
  m_hotkeyList->setVisible(!ids.isEmpty());
  // An edit of a hotkey keeps its row (and the field being typed in); only a new, removed or
  // moved hotkey builds the list again.
  if (ids == m_shownHotkeys) return;
  m_shownHotkeys = ids;
  clear(m_hotkeyLayout);
  QPointer<TransformationsPage> self(this);
  for (int i = 0; i < ids.size(); ++i) {
    if (i > 0) m_hotkeyLayout->addWidget(divider(m_hotkeyList));
    const QUuid id = ids[i];
    m_hotkeyLayout->addWidget(new PasteHotkeyRow(
        tr("Hotkey %1").arg(i + 1), id, *m_store, m_registry,
        [self, id] {
          QMetaObject::invokeMethod(
              self.data(),
              [self, id] {
                if (self && self->m_store) self->m_store->removeHotkey(id);
              },
              Qt::QueuedConnection);
        },
        m_hotkeyList));
  }
}

void TransformationsPage::openEditor(std::optional<TransformRule> rule) {
  if (m_editor) m_editor->close();
  const bool editing = rule.has_value();
  QPointer<TransformationsPage> self(this);
  m_editor = new TransformRuleEditor(
      std::move(rule),
      [self, editing](const TransformRule& saved) {
        if (!self || !self->m_manager) return;
        if (editing)
          self->m_manager->updateRule(saved);
        else
          self->m_manager->addRule(saved);
      },
      window());
  m_editor->setAttribute(Qt::WA_DeleteOnClose);
  m_editor->open();
}

