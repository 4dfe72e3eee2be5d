// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/TransformationRows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Base/LocalizedStrings.h"
#include "Ui/Kit/ShortcutRecorder.h"

namespace {

// Builds a dialog that adds or edits a transform rule, a list row for a stored rule, and a row for
// a paste hotkey. All template menus are filled in catalogue order, so a menu index is also an
// index into `TransformTemplate::allTemplates()`. The dialog and the rule row work on copies and
// hand changed rules out through callbacks. The hotkey row instead reads its hotkey afresh from
// the shared store, changes part of it and writes it back whole. The template with the id below is
// the one whose input takes two fields, stored as `pattern` and `replacement`; other templates
// with input take one.
const QString kFindReplace = QStringLiteral("find_replace");

// Plain text keeps markup characters in names and descriptions literal instead of letting the
// label guess at rich text. The size follows the label's own font: 10 pt becomes 8.5 pt.
QLabel* secondary(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setForegroundRole(QPalette::PlaceholderText);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  return label;
}

QColor warningColour() { return QColor(0xD0, 0x3A, 0x2F); }

// A short coloured text on its colour at 20 %, with rounded corners.
class Badge : public QLabel {
 public:
  // The text colour goes through the palette's `WindowText`, the role a label draws its text with;
  // `m_colour` keeps the same colour for the background that `paintEvent` fills.
  Badge(const QString& text, const QColor& colour, QWidget* parent)
      : QLabel(text, parent), m_colour(colour) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(6, 2, 6, 2);
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
  }

 protected:
  // The background is painted first and the label's own text over it. The painter has to end
  // before the base call, because that opens its own painter on the same widget and only one may
  // be active at a time.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_colour;
    fill.setAlphaF(0.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.end();
    QLabel::paintEvent(event);
  }

 private:
  QColor m_colour;
};

// Without wrapping and at one fixed width, the captions stacked in a hotkey row make the controls
// beside them start at the same x position.
QLabel* fieldCaption(const QString& text, QWidget* parent) {
  QLabel* label = secondary(text, parent);
  label->setWordWrap(false);
  label->setFixedWidth(70);
  return label;
}

}  // namespace

// ---- TransformRuleEditor -----------------------------------------------------------------------

TransformRuleEditor::TransformRuleEditor(std::optional<TransformRule> rule,
                                         std::function<void(const TransformRule&)> onSave,
                                         QWidget* parent)
    : QDialog(parent), m_rule(std::move(rule)), m_onSave(std::move(onSave)) {
  setObjectName(QStringLiteral("transformRuleEditor"));
  setWindowTitle(m_rule ? tr("Edit Rule") : tr("Add Rule"));
  resize(450, 380);
  auto* column = new QVBoxLayout(this);

  auto* form = new QFormLayout;
  m_name = new QLineEdit(this);
  m_name->setPlaceholderText(tr("Rule name (optional)"));
  m_name->setAccessibleName(tr("Name"));
  form->addRow(tr("Name"), m_name);
  m_template = new QComboBox(this);
  m_template->setAccessibleName(tr("Transform"));
  for (const TransformTemplate& t : TransformTemplate::allTemplates()) {
    // The id is stored as the item's user data. The items must stay in catalogue order with
    // nothing added between them, since `selectedTemplate` uses the menu index directly on the
    // catalogue.
    m_template->addItem(t.name, t.id);
    // The item just added is the last one, so its index is the count less one.
    m_template->setItemData(m_template->count() - 1, t.description, Qt::ToolTipRole);
  }
  form->addRow(tr("Transform"), m_template);
  column->addLayout(form);
  m_description = secondary(QString(), this);
  column->addWidget(m_description);

  // This row and the find and replace rows below both exist from the start; `refresh` shows at
  // most one of them. Text typed in the hidden one stays there but does not reach the built rule.
  m_inputRow = new QWidget(this);
  auto* inputForm = new QFormLayout(m_inputRow);
  inputForm->setContentsMargins(0, 0, 0, 0);
  m_input = new QLineEdit(m_inputRow);
  m_input->setAccessibleName(tr("Text"));
  inputForm->addRow(tr("Text"), m_input);
  column->addWidget(m_inputRow);
  m_findRows = new QWidget(this);
  auto* findForm = new QFormLayout(m_findRows);
  findForm->setContentsMargins(0, 0, 0, 0);
  m_find = new QLineEdit(m_findRows);
  m_find->setPlaceholderText(tr("Text or regular expression"));
  m_find->setAccessibleName(tr("Find"));
  findForm->addRow(tr("Find"), m_find);
  m_replace = new QLineEdit(m_findRows);
  m_replace->setPlaceholderText(tr("Replacement"));
  m_replace->setAccessibleName(tr("Replace"));
  findForm->addRow(tr("Replace"), m_replace);
  column->addWidget(m_findRows);

  auto* when = new QLabel(tr("When to Apply"), this);
  QFont bold = when->font();
  bold.setBold(true);
  when->setFont(bold);
  column->addWidget(when);
  m_automatic = new QRadioButton(tr("Automatically on every copy"), this);
  m_manual = new QRadioButton(tr("Only from the item menu or a paste hotkey"), this);
  auto* group = new QButtonGroup(this);
  group->addButton(m_automatic);
  group->addButton(m_manual);
  column->addWidget(m_automatic);
  column->addWidget(m_manual);
  column->addStretch(1);

  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton(tr("Cancel"), this);
  m_save = new QPushButton(tr("Save"), this);
  m_save->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  buttons->addWidget(m_save);
  column->addLayout(buttons);

  // The state of the rule edited, or of a new one.
  m_manual->setChecked(true);
  if (m_rule) {
    m_name->setText(m_rule->name);
    // The two buttons exclude each other, so checking one clears the other, and unchecking the one
    // already clear changes nothing. With manual checked beforehand, a rule that runs on capture
    // ends as automatic and any other stays manual.
    m_automatic->setChecked(m_rule->runsOnCapture());
    m_manual->setChecked(!m_rule->runsOnCapture());
    // A rule does not store a template id, so its template is found again by type and by the
    // `action` parameter. No action on either side counts as equal, while an action on one side
    // only does not. The first match in catalogue order wins.
    int match = -1;
    const QList<TransformTemplate>& all = TransformTemplate::allTemplates();
    const std::optional<QString> action = m_rule->parameters.contains(QStringLiteral("action"))
                                              ? std::optional<QString>(m_rule->parameters.value(QStringLiteral("action")))
                                              : std::nullopt;
    for (int i = 0; i < all.size() && match < 0; ++i) {
      const std::optional<QString> own = all[i].parameters.contains(QStringLiteral("action"))
                                             ? std::optional<QString>(all[i].parameters.value(QStringLiteral("action")))
                                             : std::nullopt;
      if (all[i].type == m_rule->type && own == action) match = i;
    }
    // Without a match the index is -1: no template is selected, and Save stays off until one is
    // chosen.
    m_template->setCurrentIndex(match);
    // The keys present in the stored parameters decide which field gets the text. A rule with
    // `prefix` set to "> " fills the single field; one with both `pattern` and `replacement` fills
    // the two find fields.
    const QMap<QString, QString>& p = m_rule->parameters;
    if (p.contains(QStringLiteral("prefix"))) {
      m_input->setText(p.value(QStringLiteral("prefix")));
    } else if (p.contains(QStringLiteral("suffix"))) {
      m_input->setText(p.value(QStringLiteral("suffix")));
    } else if (p.contains(QStringLiteral("pattern")) && p.contains(QStringLiteral("replacement"))) {
      m_find->setText(p.value(QStringLiteral("pattern")));
      m_replace->setText(p.value(QStringLiteral("replacement")));
    }
  } else {
    m_template->setCurrentIndex(m_template->count() ? 0 : -1);
  }

  // Connected only after the fields are filled. Earlier, selecting the template in code would run
  // `templateChanged`, which writes the template's name into an empty name field.
  connect(m_template, &QComboBox::currentIndexChanged, this, &TransformRuleEditor::templateChanged);
  for (QLineEdit* field : {m_input, m_find, m_replace, m_name})
    connect(field, &QLineEdit::textChanged, this, &TransformRuleEditor::refresh);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_save, &QPushButton::clicked, this, &TransformRuleEditor::save);
  // The signals were not connected while the fields were filled, so the description, the visible
  // input row and the state of Save are set here once.
  refresh();
}

// Returns a copy of the catalogue entry at the menu's index. An index of -1, with nothing
// selected, gives none, and the callers treat that as a rule that cannot be built.
std::optional<TransformTemplate> TransformRuleEditor::selectedTemplate() const {
  const int index = m_template->currentIndex();
  const QList<TransformTemplate>& all = TransformTemplate::allTemplates();
  if (index < 0 || index >= all.size()) return std::nullopt;
  return all[index];
}

void TransformRuleEditor::templateChanged() {
  // A name not typed yet follows the template; a typed one stays.
  if (const std::optional<TransformTemplate> t = selectedTemplate(); t && m_name->text().isEmpty())
    m_name->setText(t->name);
  // Filling the name already refreshes through its `textChanged`, but a name that was kept sends
  // no signal, so the call is needed here as well.
  refresh();
}

// Only the search text is required for find and replace. An empty replacement is accepted and
// stored as an empty string, so find "foo" with nothing to replace it can be saved.
bool TransformRuleEditor::canSave() const {
  const std::optional<TransformTemplate> t = selectedTemplate();
  if (!t) return false;
  if (!t->needsInput) return true;
  if (t->id == kFindReplace) return !m_find->text().isEmpty();
  return !m_input->text().isEmpty();
}

void TransformRuleEditor::refresh() {
  const std::optional<TransformTemplate> t = selectedTemplate();
  m_description->setText(t ? t->description : QString());
  // The two conditions differ only in the id test, so both rows are never shown together, and a
  // template without input shows neither.
  m_inputRow->setVisible(t && t->needsInput && t->id != kFindReplace);
  m_findRows->setVisible(t && t->needsInput && t->id == kFindReplace);
  if (t) m_input->setPlaceholderText(t->inputPlaceholder);
  m_save->setEnabled(canSave());
}

// Starts from the template's parameters, not from those of the edited rule, so nothing of a
// previously chosen template is carried over. The typed input is then added: find "a" and replace
// "b" give the template's own parameters plus `pattern` = "a" and `replacement` = "b".
std::optional<TransformRule> TransformRuleEditor::builtRule() const {
  const std::optional<TransformTemplate> t = selectedTemplate();
  if (!t) return std::nullopt;
  QMap<QString, QString> parameters = t->parameters;
  if (t->needsInput) {
    if (t->id == kFindReplace) {
      parameters.insert(QStringLiteral("pattern"), m_find->text());
      parameters.insert(QStringLiteral("replacement"), m_replace->text());
    } else {
      parameters.insert(t->inputKey, m_input->text());
    }
  }
  // Read once, so a new rule gets exactly the same creation and modification time.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  TransformRule rule;
  if (m_rule) {
    // An edited rule keeps what the dialog has no field for: its id, enabled state, condition,
    // priority and creation date. The assignments further down replace the rest.
    rule = *m_rule;
  } else {
    rule.id = QUuid::createUuid();
    rule.isEnabled = true;
    rule.condition = TransformCondition::always;
    rule.conditionValue.reset();
    rule.priority = 0;
    rule.createdDate = now;
  }
  // An empty name falls back to the template's, so the name field can stay optional.
  rule.name = m_name->text().isEmpty() ? t->name : m_name->text();
  rule.type = t->type;
  rule.trigger = m_automatic->isChecked() ? TransformTrigger::automatic : TransformTrigger::manual;
  rule.parameters = parameters;
  rule.modifiedDate = now;
  return rule;
}

// Checks again because it can be called directly, not only through the button that `refresh`
// disables. The callback runs before the dialog is accepted, so the rule has been handed over by
// the time `accepted` is sent.
void TransformRuleEditor::save() {
  if (!canSave()) return;
  const std::optional<TransformRule> rule = builtRule();
  if (!rule) return;
  if (m_onSave) m_onSave(*rule);
  accept();
}

// ---- TransformRuleRow --------------------------------------------------------------------------

QString TransformRuleRow::typeText(TransformRuleType type) {
  // There is no default case, so a compiler that checks enum switches can point out a new type
  // without a text. A value outside the list falls through to an empty string.
  switch (type) {
    case TransformRuleType::textFormatting:
      return tr("Text Formatting");
    case TransformRuleType::urlCleaning:
      return tr("URL Cleaning");
    case TransformRuleType::codeFormatting:
      return tr("Code Formatting");
    case TransformRuleType::sanitization:
      return tr("Sanitization");
    case TransformRuleType::customMacro:
      return tr("Text Transform");
  }
  return {};
}

QString TransformRuleRow::triggerText(TransformTrigger trigger) {
  switch (trigger) {
    case TransformTrigger::automatic:
      return tr("Automatic");
    case TransformTrigger::manual:
      return tr("Manual");
    case TransformTrigger::both:
      return tr("Both");
  }
  return {};
}

// Only the kind of condition is named. Its value is not passed in, so a minimum length of 10 and
// one of 50 give the same badge.
QString TransformRuleRow::conditionText(TransformCondition condition) {
  switch (condition) {
    case TransformCondition::always:
      return tr("Always");
    case TransformCondition::textOnly:
      return tr("Text Only");
    case TransformCondition::urlOnly:
      return tr("URLs Only");
    case TransformCondition::codeOnly:
      return tr("Code Only");
    case TransformCondition::minLength:
      return tr("Minimum Length");
    case TransformCondition::maxLength:
      return tr("Maximum Length");
    case TransformCondition::containsText:
      return tr("Contains Text");
  }
  return {};
}

TransformRuleRow::TransformRuleRow(const TransformRule& rule,
                                   std::function<void(const TransformRule&)> onToggle,
                                   std::function<void(const TransformRule&)> onEdit,
                                   std::function<void(const TransformRule&)> onDelete,
                                   QWidget* parent)
    : QWidget(parent), m_rule(rule) {
  setObjectName(QStringLiteral("transformRuleRow"));
  setAccessibleName(rule.name);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(12, 8, 12, 8);
  line->setSpacing(12);
  m_switch = new QCheckBox(this);
  m_switch->setChecked(rule.isEnabled);
  m_switch->setAccessibleName(tr("Enable %1").arg(rule.name));
  line->addWidget(m_switch);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* name = new QLabel(this);
  name->setTextFormat(Qt::PlainText);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  name->setText(rule.name);
  name->setToolTip(rule.name);
  name->setMinimumWidth(40);
  // The ignored width policy keeps a long name from widening the row: the label takes the room
  // left over, down to 40 pixels, and the tooltip holds the whole name.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(name);
  auto* badges = new QHBoxLayout;
  badges->setSpacing(8);
  // The order here is both the order on screen and the one `badges()` returns.
  m_badges = {new Badge(typeText(rule.type), QColor(0x0A, 0x84, 0xFF), this),
              new Badge(triggerText(rule.trigger), QColor(0x30, 0xA1, 0x4E), this),
              new Badge(conditionText(rule.condition), QColor(0xE8, 0x7B, 0x00), this)};
  for (QLabel* badge : m_badges) badges->addWidget(badge);
  badges->addStretch(1);
  texts->addLayout(badges);
  line->addLayout(texts, 1);
  m_edit = new QPushButton(tr("Edit"), this);
  m_edit->setAccessibleName(tr("Edit %1").arg(rule.name));
  m_delete = new QPushButton(tr("Delete"), this);
  m_delete->setAccessibleName(tr("Delete %1").arg(rule.name));
  QPalette red = m_delete->palette();
  red.setColor(QPalette::ButtonText, warningColour());
  m_delete->setPalette(red);
  line->addWidget(m_edit);
  line->addWidget(m_delete);

  // The copy is made from the stored rule, with only the state and time changed. Unticking an
  // enabled rule hands out a copy with `isEnabled` false while the box goes back to ticked. The
  // callback comes last, and the handler touches nothing of the row after it.
  connect(m_switch, &QCheckBox::toggled, this, [this, onToggle](bool on) {
    TransformRule copy = m_rule;
    copy.isEnabled = on;
    copy.modifiedDate = QDateTime::currentDateTimeUtc();
    // The switch shows the stored rule: it moves for good when the list is shown again.
    {
      // Without the blocker, setting the box back would send `toggled` again and hand out a second
      // copy with the opposite state.
      const QSignalBlocker block(m_switch);
      m_switch->setChecked(m_rule.isEnabled);
    }
    if (onToggle) onToggle(copy);
  });
  // Edit and Delete pass the rule as it was when the row was made; the row does not follow later
  // changes to it.
  connect(m_edit, &QPushButton::clicked, this, [this, onEdit] {
    if (onEdit) onEdit(m_rule);
  });
  connect(m_delete, &QPushButton::clicked, this, [this, onDelete] {
    if (onDelete) onDelete(m_rule);
  });
}

QStringList TransformRuleRow::badges() const {
  QStringList texts;
  for (QLabel* badge : m_badges) texts << badge->text();
  return texts;
}

// ---- PasteHotkeyRow ----------------------------------------------------------------------------

std::optional<TransformTemplate> PasteHotkeyRow::shownTemplate(const TransformationPasteHotkey& hotkey) {
  // A template id missing from the catalogue gives none, not the first entry. The first entry
  // stands in only for actions of another kind, and only on screen: the stored action changes when
  // the user picks a template.
  const QList<TransformTemplate>& all = TransformTemplate::allTemplates();
  if (hotkey.action.kind == TransformationPasteHotkeyAction::Kind::templateConfiguration) {
    for (const TransformTemplate& t : all)
      if (t.id == hotkey.action.templateConfig.templateID) return t;
    return std::nullopt;
  }
  if (all.isEmpty()) return std::nullopt;
  return all.first();
}

PasteHotkeyRow::PasteHotkeyRow(const QString& title, const QUuid& id,
                               TransformationPasteHotkeyStore& store,
                               GlobalHotkeyRegistry* registry, std::function<void()> onRemove,
                               QWidget* parent)
    : QWidget(parent), m_id(id), m_store(store), m_registry(registry) {
  setObjectName(QStringLiteral("pasteHotkeyRow"));
  // Keeps the fallback that `hotkey()` returns when the store has no entry with this id, so it
  // must be filled before the first call to `hotkey()`. If the id is absent already, the fallback
  // is a default hotkey.
  for (const TransformationPasteHotkey& h : store.hotkeys())
    if (h.id == id) m_first = h;
  const TransformationPasteHotkey current = hotkey();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  m_switch = new QCheckBox(this);
  // Set before the signal is connected, so showing the stored state does not write it back.
  m_switch->setChecked(current.isEnabled);
  header->addWidget(m_switch);
  m_title = new QLabel(this);
  QFont bold = m_title->font();
  bold.setBold(true);
  m_title->setFont(bold);
  header->addWidget(m_title);
  header->addStretch(1);
  m_remove = new QPushButton(tr("Remove"), this);
  QPalette red = m_remove->palette();
  red.setColor(QPalette::ButtonText, warningColour());
  m_remove->setPalette(red);
  header->addWidget(m_remove);
  column->addLayout(header);
  // Also names the switch and the Remove button for screen readers, so both have to exist by now.
  setTitle(title);

  auto* shortcut = new QHBoxLayout;
  shortcut->setSpacing(12);
  shortcut->addWidget(fieldCaption(tr("Shortcut"), this));
  auto* recorderColumn = new QVBoxLayout;
  recorderColumn->setSpacing(2);
  m_recorder = new ShortcutRecorder(current.modifiers, current.keyCode,
                                    QStringLiteral("transformationPasteHotkey-") + current.idString(),
                                    this);
  m_recorder->setMaximumWidth(220);
  recorderColumn->addWidget(m_recorder);
  m_problem = secondary(QString(), this);
  QPalette warning = m_problem->palette();
  warning.setColor(QPalette::WindowText, warningColour());
  m_problem->setPalette(warning);
  recorderColumn->addWidget(m_problem);
  shortcut->addLayout(recorderColumn);
  shortcut->addStretch(1);
  column->addLayout(shortcut);

  auto* action = new QHBoxLayout;
  action->setSpacing(12);
  action->addWidget(fieldCaption(tr("Transform"), this));
  m_template = new QComboBox(this);
  m_template->setAccessibleName(tr("Transform"));
  m_template->setMaximumWidth(320);
  for (const TransformTemplate& t : TransformTemplate::allTemplates()) m_template->addItem(t.name, t.id);
  action->addWidget(m_template);
  action->addStretch(1);
  column->addLayout(action);
  m_description = secondary(QString(), this);
  column->addWidget(m_description);
  m_inputs = new QWidget(this);
  // A layout made with a widget as its parent installs itself on it; `buildInputs` reaches it
  // through `layout()`.
  new QVBoxLayout(m_inputs);
  m_inputs->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_inputs);
  // Needs the menu, the description and the inputs container, so it runs after all three are made.
  buildInputs();

  // Each handler fetches the hotkey from the store at the moment of the change and sets only its
  // own fields. A copy kept from construction would undo edits made since, such as a newly
  // recorded shortcut.
  connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
    TransformationPasteHotkey copy = hotkey();
    copy.isEnabled = on;
    write(copy);
  });
  connect(m_recorder, &ShortcutRecorder::recorded, this, [this](qint64 modifiers, qint64 keyCode) {
    TransformationPasteHotkey copy = hotkey();
    copy.modifiers = modifiers;
    copy.keyCode = keyCode;
    write(copy);
  });
  // `activated` comes only from the user's choice, not from `setCurrentIndex`, and also when the
  // current item is picked again. So an action of another kind, shown as the first template, can
  // be turned into that template by picking it.
  connect(m_template, &QComboBox::activated, this, &PasteHotkeyRow::chooseTemplate);
  connect(m_remove, &QPushButton::clicked, this, [onRemove] {
    if (onRemove) onRemove();
  });
  // The row works without a registry; it then shows no problem.
  if (m_registry)
    connect(m_registry, &GlobalHotkeyRegistry::failuresChanged, this, &PasteHotkeyRow::showProblem);
  showProblem();
}

QString PasteHotkeyRow::title() const { return m_title->text(); }

void PasteHotkeyRow::setTitle(const QString& title) {
  m_title->setText(title);
  setAccessibleName(title);
  m_switch->setAccessibleName(tr("Enable %1").arg(title));
  m_remove->setAccessibleName(tr("Remove %1").arg(title));
}

// Searches the store on each call and returns a copy, so changing the result has no effect until
// it goes through `write`.
TransformationPasteHotkey PasteHotkeyRow::hotkey() const {
  for (const TransformationPasteHotkey& h : m_store.hotkeys())
    if (h.id == m_id) return h;
  return m_first;
}

void PasteHotkeyRow::write(const TransformationPasteHotkey& hotkey) { m_store.updateHotkey(hotkey); }

void PasteHotkeyRow::chooseTemplate(int index) {
  const QList<TransformTemplate>& all = TransformTemplate::allTemplates();
  if (index < 0 || index >= all.size()) return;
  const TransformTemplate& t = all[index];
  TransformationPasteHotkey copy = hotkey();
  // Replaces the whole action, so input typed for the previous template is dropped and the new one
  // starts from its own parameters.
  copy.action = TransformationPasteHotkeyAction::forTemplate({t.id, t.name, t.type, t.parameters});
  write(copy);
  // Comes after the write because it reads the hotkey back from the store to choose the fields and
  // their texts.
  buildInputs();
}

// Changes one parameter and leaves the others: typing in Find sets `pattern` and keeps
// `replacement`. It does not rebuild the inputs, since that would delete the field being typed in,
// along with its cursor and focus.
void PasteHotkeyRow::writeParameter(const QString& key, const QString& text,
                                    const TransformTemplate& shown) {
  TransformationPasteHotkey copy = hotkey();
  // Typing alone does not turn an action of another kind into a template; that takes a choice in
  // the menu.
  if (copy.action.kind != TransformationPasteHotkeyAction::Kind::templateConfiguration) return;
  TransformationPasteTemplateConfiguration config = copy.action.templateConfig;
  config.parameters.insert(key, text);
  // Fills in a missing name from the template shown; a name already stored is kept.
  if (config.name.isEmpty()) config.name = shown.name;
  copy.action = TransformationPasteHotkeyAction::forTemplate(config);
  write(copy);
}

void PasteHotkeyRow::buildInputs() {
  const TransformationPasteHotkey current = hotkey();
  const std::optional<TransformTemplate> shown = shownTemplate(current);
  {
    const QSignalBlocker block(m_template);
    // The lookup goes by the id stored as item data; -1 leaves the menu without a selection when
    // the template is unknown.
    m_template->setCurrentIndex(shown ? m_template->findData(shown->id) : -1);
  }
  m_description->setText(shown ? shown->description : QString());
  m_description->setVisible(shown.has_value());
  // Only the direct children, the line widgets, are listed, because each deletes its own caption
  // and field; a recursive list would hold pointers to widgets already gone. Deleting at once
  // instead of later keeps old fields out of `inputs()`.
  for (QWidget* child : m_inputs->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  if (!shown || !shown->needsInput) return;
  struct Input {
    QString caption, placeholder, key;
  };
  // Find and replace gives two lines, keyed `pattern` and `replacement`; any other template with
  // input gives one, keyed by its `inputKey`.
  QList<Input> lines;
  if (shown->id == kFindReplace)
    lines = {{tr("Find"), tr("Text or regex"), QStringLiteral("pattern")},
             {tr("Replace"), tr("Replacement"), QStringLiteral("replacement")}};
  else
    lines = {{tr("Input"), shown->inputPlaceholder, shown->inputKey}};
  const bool isTemplate =
      current.action.kind == TransformationPasteHotkeyAction::Kind::templateConfiguration;
  for (const Input& input : lines) {
    auto* line = new QWidget(m_inputs);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(fieldCaption(input.caption, line));
    auto* field = new QLineEdit(line);
    // The parameter key doubles as the object name, which tells the fields from `inputs()` apart.
    field->setObjectName(input.key);
    field->setAccessibleName(input.caption);
    field->setPlaceholderText(input.placeholder);
    // A parameter not stored yet reads as an empty string, so the placeholder shows.
    field->setText(isTemplate ? current.action.templateConfig.parameters.value(input.key) : QString());
    row->addWidget(field, 1);
    m_inputs->layout()->addWidget(line);
    // The handler outlives this call, so it captures copies of the key and the template, not
    // references to the locals.
    const QString key = input.key;
    const TransformTemplate t = *shown;
    // `textEdited` is sent only for the user's typing, so text set by code is not written to the
    // store.
    connect(field, &QLineEdit::textEdited, this,
            [this, key, t](const QString& text) { writeParameter(key, text, t); });
  }
}

// The search is recursive because each field sits inside a line widget, not directly in the
// container.
QList<QLineEdit*> PasteHotkeyRow::inputs() const { return m_inputs->findChildren<QLineEdit*>(); }

// `isHidden` tells whether the label itself was hidden. `isVisible` would also be false while the
// row or its window is not on screen, and a real problem would then read as none.
QString PasteHotkeyRow::problem() const { return m_problem->isHidden() ? QString() : m_problem->text(); }

// Runs at construction and whenever the registry reports a change in its failures. The registry is
// asked under "transformation." followed by the hotkey's id. Without a failure the label is
// cleared and hidden, so it takes no room under the shortcut.
void PasteHotkeyRow::showProblem() {
  const TransformationPasteHotkey current = hotkey();
  const std::optional<int> failure =
      m_registry ? m_registry->failure(QStringLiteral("transformation.") + current.idString())
                 : std::nullopt;
  m_problem->setText(failure ? GlobalHotkeyRegistry::failureText(*failure) : QString());
  m_problem->setVisible(failure.has_value());
}
