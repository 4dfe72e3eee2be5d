// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/QuickPastePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Base/LocalizedStrings.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Settings/HotkeyField.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsComponents.h"

using LayoutControls::showWhile;

namespace {

// Lays out the Quick Paste settings as titled groups for the hotkey, the appearance and the window
// position. The constructor builds the whole page and connects each control to its setting; after
// that, changes travel through the user defaults' valueChanged signal. That signal updates the
// hotkey switch, retitles its row when the shortcut changes, and shows or hides the rows that
// depend on another switch. Appearance rows come from a local table, so a new switch there needs
// just another entry.
UserDefaults& defaults() { return UserDefaults::standard(); }

}  // namespace

QuickPastePage::QuickPastePage(GlobalHotkeyRegistry* registry, QWidget* parent)
    : SettingsPage(parent), m_registry(registry) {
  setObjectName(QStringLiteral("settingsQuickPastePage"));
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(16, 16, 16, 16);
  m_column->setSpacing(20);

  // The hotkey.
  auto* hotkeys = new SettingsGroupBox(LocalizedStrings::localized(QStringLiteral("settings.section.quickpaste")), this);
  // m_groups is filled beside the layout, in the same order; a group left out of it would be
  // missing from groupTitles().
  m_groups.append(hotkeys);
  m_column->addWidget(hotkeys);
  auto* toggle = new QCheckBox(hotkeys);
  toggle->setObjectName(Settings::enablePopupHistoryHotkey.key());
  // Set before the row is built, because SettingsRow gives its title to a control without a name.
  // That title contains the shortcut, and the handler below renames the row but not the checkbox.
  toggle->setAccessibleName(tr("Quick Paste Hotkey"));
  const auto showToggle = [toggle] {
    // Without the blocker, showing a changed setting would emit toggled and write the setting
    // again.
    const QSignalBlocker block(toggle);
    toggle->setChecked(Settings::enablePopupHistoryHotkey.get());
  };
  showToggle();
  connect(toggle, &QCheckBox::toggled, toggle,
          [](bool on) { Settings::enablePopupHistoryHotkey.set(on); });
  SettingsRow* switchRow =
      addRow(hotkeys, QStringLiteral("quickPasteHotkey"), hotkeyLabel(),
             tr("Opens Quick Paste at the pointer from any program: the digits 1 to 0 paste "
                "an item, Return the selected one"),
             toggle);
  // Takes the first label found. SettingsRow creates its title label before the help label, and
  // that order decides which text is replaced when the shortcut changes.
  m_hotkeyTitle = switchRow->findChild<QLabel*>();
  auto* details = new QWidget(hotkeys);
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(0, 0, 0, 0);
  m_field = new HotkeyField(
      Settings::popupHistoryHotkeyModifiers, Settings::popupHistoryHotkeyKeyCode,
      QStringLiteral("popupHistoryHotkey"), QStringLiteral("popup"), m_registry, details);
  // The empty anchor leaves this row without an object name, and it is not registered with the
  // page.
  auto* recorderRow = new SettingsRow(QString(), tr("Shortcut"), QString(), m_field, details);
  recorderRow->setIndentLevel(1);
  column->addWidget(recorderRow);
  auto* help = new QLabel(tr("The shortcut follows the labels of your keyboard "
                             "layout. Esc closes Quick Paste."),
                          details);
  help->setWordWrap(true);
  help->setForegroundRole(QPalette::PlaceholderText);
  QFont caption = help->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  help->setFont(caption);
  // The left margin of 32 lines the text up with the recorder row above, whose indent level 1
  // gives 8 + 24 = 32.
  help->setContentsMargins(32, 0, 8, 4);
  column->addWidget(help);
  hotkeys->addRow(details);
  showWhile(details, {Settings::enablePopupHistoryHotkey.key()},
            [] { return Settings::enablePopupHistoryHotkey.get(); });
  connect(&defaults(), &UserDefaults::valueChanged, this, [this, showToggle](const QString& key) {
    if (key == Settings::enablePopupHistoryHotkey.key()) showToggle();
    // The shortcut is stored under two keys, so recording a new one can run this twice; each run
    // rebuilds the label from both settings.
    if (key == Settings::popupHistoryHotkeyModifiers.key() ||
        key == Settings::popupHistoryHotkeyKeyCode.key()) {
      m_hotkeyTitle->setText(hotkeyLabel());
      // SettingsRow copies its title into the accessible name once, at construction, so both texts
      // need replacing here. The lookup may find no row.
      if (SettingsRow* r = row(QStringLiteral("quickPasteHotkey")))
        r->setAccessibleName(hotkeyLabel());
    }
  });

  // The panel's look.
  auto* look = new SettingsGroupBox(tr("Appearance"), this);
  m_groups.append(look);
  m_column->addWidget(look);
  // `shownWhile` names the switch that must be on for this row to show; null means the row is not
  // tied to another. The texts are read as Latin-1, so they must stay within that character set.
  struct Switch {
    const char* anchor;
    const Settings::Setting<bool>& setting;
    const char* title;
    const char* help;
    const Settings::Setting<bool>* shownWhile;
  };
  // Table order is display order, and a dependent entry sits directly below the switch it depends
  // on, so that its indent reads correctly.
  const Switch switches[] = {
      {"quickPasteSourceAppIcon", Settings::quickPasteShowSourceAppIcon, "Show source app icon",
       "Use the copied app's icon in quick paste rows when one is available.", nullptr},
      {"quickPasteSourceAppIconOnImages", Settings::quickPasteShowSourceAppIconOnImages,
       "Show source app icon on image thumbnails",
       "Adds a small app badge on image items instead of replacing the image preview.",
       &Settings::quickPasteShowSourceAppIcon},
      {"quickPastePinButton", Settings::quickPasteShowPinButtonInTitleBar,
       "Show pin button in title bar",
       "Adds a pin button to the Quick Paste header so you can keep the popup open after "
       "pasting.",
       nullptr},
      {"quickPasteKeepOpenAfterPaste", Settings::quickPasteKeepWindowOpenAfterPaste,
       "Keep window open after pasting", "Sets the default state of the Quick Paste pin button.",
       &Settings::quickPasteShowPinButtonInTitleBar},
      {"quickPasteHoverPreview", Settings::enableQuickPasteHoverPreview,
       "Show popup preview window on hover",
       "Shows the larger hover preview in Quick Paste when text or image preview types are "
       "enabled.",
       nullptr},
  };
  bool first = true;
  for (const Switch& s : switches) {
    // A row shown only while another switch is on hides with the divider above it.
    auto* holder = new QWidget(look);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(2);
    // SettingsGroupBox::addRow() draws no dividers, so each holder after the first brings its own:
    // five switches give four lines.
    if (!first) {
      auto* divider = new QFrame(holder);
      divider->setFrameShape(QFrame::HLine);
      divider->setFrameShadow(QFrame::Plain);
      divider->setForegroundRole(QPalette::Mid);
      holderColumn->addWidget(divider);
    }
    first = false;
    auto* r = new SettingsRow(
        QLatin1String(s.anchor), QLatin1String(s.title), QLatin1String(s.help),
        SettingsControls::makeSwitch(s.setting, QLatin1String(s.title), holder), holder);
    if (s.shownWhile) r->setIndentLevel(1);
    // Rows built by hand rather than by addRow() are registered here under their anchor.
    registerRow(QLatin1String(s.anchor), r);
    holderColumn->addWidget(r);
    look->addRow(holder);
    if (s.shownWhile) {
      // Copies the pointer out of the table entry, because the lambda outlives `switches`, which
      // ends with the constructor. The setting pointed to is not part of the table.
      const Settings::Setting<bool>* parent = s.shownWhile;
      showWhile(holder, {parent->key()}, [parent] { return parent->get(); });
    }
  }

  // Where the panel opens.
  auto* position = new SettingsGroupBox(tr("Window Position"), this);
  m_groups.append(position);
  m_column->addWidget(position);
  // "cursor" and "center" are the stored texts and the translated labels are just shown. Renaming
  // a stored text would make the picker show the default for users who had saved the old one.
  addRow(position, QStringLiteral("quickPasteWindowPosition"), tr("Where Quick Paste opens"),
         tr("Open the window near the cursor or centered on the current display."),
         SettingsControls::makePicker(Settings::quickPasteWindowPositionMode,
                                      {{QStringLiteral("cursor"), tr("At Cursor")},
                                       {QStringLiteral("center"), tr("Screen Center")}},
                                      tr("Where Quick Paste opens"), position));
  // Has to stay last: the stretch takes the spare height and keeps the groups at the top.
  m_column->addStretch(1);
}

// Reads just the two settings and no member, so the constructor can call it before the recorder
// field exists.
QString QuickPastePage::hotkeyLabel() const {
  const QString shortcut =
      ShortcutRecorder::hotkeyDisplayString(Settings::popupHistoryHotkeyModifiers.getUnchecked(),
                                            Settings::popupHistoryHotkeyKeyCode.getUnchecked());
  return tr("Open Quick Paste with %1").arg(shortcut);
}

QStringList QuickPastePage::groupTitles() const {
  QStringList titles;
  for (SettingsGroupBox* group : m_groups) titles.append(group->title());
  return titles;
}

