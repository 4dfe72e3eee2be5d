// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/ShortcutsPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "Actions/HotkeySet.h"
#include "Base/CountText.h"
#include "Base/LocalizedStrings.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Launcher/ActionNames.h"
#include "Platform/DesktopShortcuts.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Settings/HotkeyField.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsComponents.h"

using LayoutControls::showWhile;

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }

void say(const QString& line) { DebugLog::console(line); }

// One row of kResetFeatures: the switch, modifiers and key code that together make up a hotkey.
// The pointers refer to the setting objects in Settings and own nothing. resetAllHotkeys changes
// just the features that have a row, so a feature without one keeps its switch and its
// combination.
struct FeatureKeys {
  const Settings::Setting<bool>* enable;
  const Settings::Setting<qint64>* modifiers;
  const Settings::Setting<qint64>* keyCode;
  // Copied from the switch's default when the table is built; resetAllHotkeys writes this value,
  // whereas it asks the modifiers and key code for their defaults at the time of the reset.
  bool enabledAfterReset;
  // Appears in the reset's log lines alone, so it is neither translated nor shown on the page.
  const char* logName;
};

// The hotkeys the reset writes, in its order: each switched as it is by default.
const FeatureKeys kResetFeatures[] = {
    {&Settings::enableHistoryWindowHotkey, &Settings::historyWindowHotkeyModifiers,
     &Settings::historyWindowHotkeyKeyCode, Settings::enableHistoryWindowHotkey.defaultValue(),
     "History Window"},
    {&Settings::enablePopupHistoryHotkey, &Settings::popupHistoryHotkeyModifiers,
     &Settings::popupHistoryHotkeyKeyCode, Settings::enablePopupHistoryHotkey.defaultValue(),
     "Popup"},
    {&Settings::enableAppendTextHotkey, &Settings::appendTextHotkeyModifiers,
     &Settings::appendTextHotkeyKeyCode, Settings::enableAppendTextHotkey.defaultValue(),
     "Append Text"},
    {&Settings::enableCopyPreviewReopenHotkey, &Settings::copyPreviewReopenHotkeyModifiers,
     &Settings::copyPreviewReopenHotkeyKeyCode,
     Settings::enableCopyPreviewReopenHotkey.defaultValue(), "copy preview Reopen"},
    {&Settings::enablePasteStackHotkey, &Settings::pasteStackHotkeyModifiers,
     &Settings::pasteStackHotkeyKeyCode, Settings::enablePasteStackHotkey.defaultValue(),
     "Paste Stack"},
    {&Settings::enableFileShelfHotkey, &Settings::fileShelfHotkeyModifiers,
     &Settings::fileShelfHotkeyKeyCode, Settings::enableFileShelfHotkey.defaultValue(),
     "File Shelf"},
    {&Settings::enableClearHistoryHotkey, &Settings::clearHistoryHotkeyModifiers,
     &Settings::clearHistoryHotkeyKeyCode, Settings::enableClearHistoryHotkey.defaultValue(),
     "Clear History Hotkey"},
};

// Makes the small, dimmed text used for help, hints and results. Plain text format keeps a QLabel
// from reading angle brackets in a translation as markup, and the placeholder role takes its
// colour from the palette, so it follows the theme. The size is relative to the label's own font:
// 10 points become 8.5.
QLabel* secondary(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setForegroundRole(QPalette::PlaceholderText);
  QFont caption = label->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  label->setFont(caption);
  return label;
}

}  // namespace

// Builds the list from the ZELKORA_ACTIONS table, so an action added there with a title shows up
// on the page without a change here. The order of the table is the order of the rows.
QList<ShortcutsPage::DesktopAction> ShortcutsPage::desktopActions() {
  // The table's actions that have a line of their own (the numbered pastes share the first's).
  struct Line {
    // The three texts stay untranslated C strings because the table is static and filled once; tr
    // runs on the title and description at each call, so the result follows the language in force
    // then.
    const char* name;
    const char* title;
    const char* description;
    // Null for an action that no setting can switch off.
    const Settings::Setting<bool>* enable;
  };
// Token pasting turns the table's enable column into a pointer. An entry of always becomes
// ZELKORA_ENABLE_always and so nullptr; enabledBy(x) becomes ZELKORA_ENABLE_enabledBy(x), which
// expands again to &Settings::x. A new kind of entry in that column needs a macro of its own here,
// or the table does not compile.
#define ZELKORA_ENABLE_always nullptr
#define ZELKORA_ENABLE_enabledBy(setting) &Settings::setting
// Takes the whole table row but keeps four of its columns; menu, summary and run are dropped. The
// trailing comma separates the initializers of the array.
#define ZELKORA_LINE(name, menu, summary, run, enable, title, description) \
  {name, title, description, ZELKORA_ENABLE_##enable},
  static const Line lines[] = {ZELKORA_ACTIONS(ZELKORA_LINE)};
#undef ZELKORA_LINE
#undef ZELKORA_ENABLE_enabledBy
#undef ZELKORA_ENABLE_always
  QList<DesktopAction> actions;
  // An empty title marks an entry without a row of its own, and the test on its first character
  // skips it.
  for (const Line& line : lines)
    if (*line.title)
      actions.append({QLatin1String(line.name), tr(line.title), tr(line.description), line.enable});
  return actions;
}

// Puts the note together from two independent parts: how hotkeys reach the program, decided by the
// binding first and the desktop second, and how pastes reach Wayland programs, decided by the
// desktop alone. Session facts come in as arguments rather than from the environment, so any
// combination can be asked for.
QString ShortcutsPage::sessionNote(const QString& currentDesktop, bool waylandSession,
                                  GlobalHotkeys::Binding binding) {
  if (!waylandSession) return QString();
  // XDG_CURRENT_DESKTOP may hold several names parted by colons. "ubuntu:GNOME" becomes "ubuntu"
  // and "gnome", and the second one matches. Whole entries are compared, not substrings, and lower
  // case makes the spelling irrelevant.
  const QStringList desktops = currentDesktop.toLower().split(u':', Qt::SkipEmptyParts);
  const bool sway = desktops.contains(QStringLiteral("sway"));
  const bool gnome = desktops.contains(QStringLiteral("gnome"));
  const bool kde = desktops.contains(QStringLiteral("kde"));
  // How a paste reaches a Wayland program on this desktop.
  QString paste;
  // The first match wins, in the order sway, GNOME, KDE. On another desktop the text stays empty
  // and no paste sentence is added.
  if (sway)
    paste = tr("Pastes reach Wayland programs through sway's virtual keyboard.");
  else if (gnome)
    paste = tr(
        "Into Wayland programs Zelkora pastes through GNOME's remote desktop, always with Ctrl+V "
        "(GNOME does not tell which program is in front). GNOME asks you at the first such paste "
        "after each start of Zelkora (GNOME 43 keeps no answer across starts), and that paste is "
        "yours to press; without it, or when you refuse, Zelkora copies the item for you to press "
        "Ctrl+V.");
  else if (kde)
    paste =
        tr("Into Wayland programs Zelkora pastes through KWin's fake input, which KWin allows the "
           "installed Zelkora (its desktop entry names it); without it Zelkora copies the item for "
           "you to press Ctrl+V.");
  // Holds paste by reference, so it reads what the chain above chose. Without a paste sentence the
  // hotkey text comes back unchanged, with no trailing space.
  const auto withPaste = [&paste](const QString& hotkeys) {
    return paste.isEmpty() ? hotkeys : hotkeys + u' ' + paste;
  };
  // The two bindings that work in every window return before the desktop is looked at for hotkeys,
  // so the advice further down about binding commands by hand never appears with them.
  if (binding == GlobalHotkeys::Binding::kdeGlobalShortcuts)
    return withPaste(
        tr("In this Wayland session the hotkeys above are KDE global shortcuts: they work in every "
           "window, and System Settings › Shortcuts lists them under Zelkora (change them here)."));
  if (binding == GlobalHotkeys::Binding::portalGlobalShortcuts)
    return withPaste(tr(
        "In this Wayland session the hotkeys above are the desktop's global shortcuts, through its "
        "portal: they work in every window once the desktop allowed them (each hotkey says)."));
  // Shared start of the remaining notes. It ends in a space because the advice for the desktop is
  // appended directly; a translation has to keep that space.
  const QString own = tr(
      "In this Wayland session the hotkeys above work only while a Zelkora window or another X11 "
      "program's window is in front. ");
  if (sway)
    return own +
           withPaste(tr("To use them in every window, add the lines of \"sway Hotkeys\" above to "
                        "sway's config (~/.config/sway/config) and reload it."));
  if (gnome)
    return own +
           withPaste(tr("To use them in every window, let Zelkora add them to GNOME's keyboard "
                        "shortcuts (GNOME Shortcuts above), or add a custom shortcut in GNOME "
                        "Settings › Keyboard › Custom Shortcuts with one of the commands above."));
  if (kde)
    return own +
           withPaste(tr("To use them in every window, add a custom shortcut in System Settings › "
                        "Shortcuts with one of the commands above."));
  // Reached when none of the three desktops matched. The paste text is empty in that case, so
  // withPaste is not needed.
  return own + tr("To use them in every window, bind one of the commands above to a key in "
                  "your desktop's keyboard settings.");
}

// Groups appear in the order they are built, since addGroup appends to the column. The sway and
// desktop shortcut groups have to come before the desktop actions: the session note at the end of
// that group refers to both as standing above it. Those two may add nothing, depending on the
// session.
ShortcutsPage::ShortcutsPage(GlobalHotkeyRegistry* registry, QWidget* parent)
    : SettingsPage(parent), m_registry(registry) {
  setObjectName(QStringLiteral("settingsShortcutsPage"));
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(16, 16, 16, 16);
  m_column->setSpacing(20);
  buildPasteSlots();
  buildFeature(tr("History Window"), QStringLiteral("historyWindowHotkey"),
               tr("Open the History Window"),
               tr("Show or hide the clipboard history window from anywhere"),
               tr("Press the shortcut anywhere to open the history window; press it "
                  "again to close it."),
               Settings::enableHistoryWindowHotkey, Settings::historyWindowHotkeyModifiers,
               Settings::historyWindowHotkeyKeyCode, QStringLiteral("historyWindowHotkey"),
               QStringLiteral("history"));
  buildFeature(tr("Append to Last Copy"), QStringLiteral("appendCopyHotkey"),
               tr("Append Selected Text"), tr("Add the selected text after the clipboard's item"),
               tr("Select text in any program and press the shortcut: it is added, after "
                  "a space, to the end of the history item the clipboard holds, which "
                  "moves to the top with the joined text, now on the clipboard."),
               Settings::enableAppendTextHotkey, Settings::appendTextHotkeyModifiers,
               Settings::appendTextHotkeyKeyCode, QStringLiteral("appendTextHotkey"),
               QStringLiteral("append"));
  buildFeature(tr("Reopen Copy Preview"), QStringLiteral("reopenPreviewHotkey"),
               tr("Reopen the Copy Preview"), tr("Show the preview of the last copy again"),
               tr("Press the shortcut to bring back the panel at the top of the screen "
                  "with the newest copy."),
               Settings::enableCopyPreviewReopenHotkey, Settings::copyPreviewReopenHotkeyModifiers,
               Settings::copyPreviewReopenHotkeyKeyCode,
               QStringLiteral("copyPreviewReopenHotkey"), QStringLiteral("dynamicIsland"));
  buildFeature(tr("Paste Stack"), QStringLiteral("pasteStackHotkey"), tr("Open Paste Stack"),
               tr("Collect copied items and paste them one by one"),
               tr("Open a floating window to collect copies. Items are pasted in order "
                  "when you press Ctrl+V, and the window closes when the stack is "
                  "empty."),
               Settings::enablePasteStackHotkey, Settings::pasteStackHotkeyModifiers,
               Settings::pasteStackHotkeyKeyCode, QStringLiteral("pasteStackHotkey"),
               QStringLiteral("pasteStack"));
  buildFeature(tr("File Shelf"), QStringLiteral("fileShelfHotkey"), tr("Open File Shelf"),
               tr("Open the detachable shelf window for collecting files and text drops"),
               tr("Press the shortcut anywhere to open the floating File Shelf. Drop "
                  "files, images, or selected text into it; selected text becomes a "
                  ".txt file."),
               Settings::enableFileShelfHotkey, Settings::fileShelfHotkeyModifiers,
               Settings::fileShelfHotkeyKeyCode, QStringLiteral("fileShelfHotkey"),
               QStringLiteral("fileShelf"));
  buildFeature(tr("Screen Capture Text"), QStringLiteral("screenCaptureHotkey"),
               tr("Capture Screen Text"),
               tr("Select a region of the screen to extract text via OCR"),
               tr("Press the shortcut anywhere to select a screen region and extract "
                  "text via OCR. The captured text is added to your clipboard history."),
               Settings::enableScreenCaptureHotkey, Settings::screenCaptureHotkeyModifiers,
               Settings::screenCaptureHotkeyKeyCode, QStringLiteral("screenCaptureHotkey"),
               QStringLiteral("screenCapture"));
  // Passes an empty registry name, unlike the other features: this shortcut applies while the
  // clipboard window is focused, not from anywhere.
  buildFeature(tr("Clear History Shortcut"), QStringLiteral("clearHistoryHotkey"),
               tr("Enable Clear History Shortcut"),
               tr("Show the clear history dialog via a keyboard shortcut while the "
                  "clipboard window is open"),
               tr("Press the shortcut while the clipboard window is focused to show the "
                  "clear history dialog."),
               Settings::enableClearHistoryHotkey, Settings::clearHistoryHotkeyModifiers,
               Settings::clearHistoryHotkeyKeyCode, QStringLiteral("clearHistoryHotkey"),
               QString());
  buildDesktopShortcuts();
  buildSwayBindings();
  buildDesktopActions();
  buildReset();
  // Takes up the spare height at the end, so the groups stay together at the top of a tall window.
  m_column->addStretch(1);
}

QStringList ShortcutsPage::groupTitles() const {
  QStringList titles;
  for (SettingsGroupBox* group : m_groups) titles.append(group->title());
  return titles;
}

// An unknown id gives null, the default value of the hash's pointer type, so callers have to check
// the result.
HotkeyField* ShortcutsPage::field(const QString& debugId) const { return m_fields.value(debugId); }

// Creates a group owned by the page through Qt's parent link and records it in m_groups, which
// groupTitles reads. A group made without this method would be missing from that list and from the
// column.
SettingsGroupBox* ShortcutsPage::addGroup(const QString& title) {
  auto* group = new SettingsGroupBox(title, this);
  m_groups.append(group);
  m_column->addWidget(group);
  return group;
}

// Builds three nested levels: the main switch, below it the switch for custom combinations, and
// below that the ten recorder rows. The indent levels 0, 1 and 2 mirror this nesting.
void ShortcutsPage::buildPasteSlots() {
  SettingsGroupBox* group = addGroup(tr("Paste Hotkeys"));
  addRow(group, QStringLiteral("hotkeyPaste"), tr("Paste History Items with Hotkeys"),
         tr("Ctrl+Alt+Shift+1 to 9 and 0 paste the first ten items of the history"),
         SettingsControls::makeSwitch(Settings::enableHotkeyPaste,
                                      tr("Paste History Items with Hotkeys"), group));
  // Holds the second switch and the slot rows in one widget, so that a single visibility rule
  // covers both.
  auto* custom = new QWidget(group);
  auto* customColumn = new QVBoxLayout(custom);
  customColumn->setContentsMargins(0, 0, 0, 0);
  customColumn->setSpacing(2);
  auto* customRow = new SettingsRow(
      QStringLiteral("customPasteHotkeys"), tr("Customize Individual Hotkeys"),
      tr("Assign your own shortcut to each paste slot instead of Ctrl+Alt+Shift+1-0"),
      SettingsControls::makeSwitch(Settings::useCustomPasteHotkeys,
                                   tr("Customize Individual Hotkeys"), custom),
      custom);
  customRow->setIndentLevel(1);
  registerRow(QStringLiteral("customPasteHotkeys"), customRow);
  customColumn->addWidget(customRow);
  auto* slotRows = new QWidget(custom);
  auto* slotColumn = new QVBoxLayout(slotRows);
  slotColumn->setContentsMargins(0, 0, 0, 0);
  slotColumn->setSpacing(2);
  // Slots count from 0 in the settings, debug ids and registry names, but from 1 in the titles:
  // slot 3 is "customPasteHotkey3" and "paste.3", and its row reads "Item 4".
  for (int slot = 0; slot < 10; ++slot) {
    const QString debugId = QStringLiteral("customPasteHotkey%1").arg(slot);
    auto* field =
        new HotkeyField(HotkeySet::pasteModifiers(slot), HotkeySet::pasteKeyCode(slot), debugId,
                        QStringLiteral("paste.%1").arg(slot), m_registry, slotRows);
    m_fields.insert(debugId, field);
    auto* row = new SettingsRow(debugId, tr("Item %1").arg(slot + 1), QString(), field, slotRows);
    row->setIndentLevel(2);
    registerRow(debugId, row);
    slotColumn->addWidget(row);
  }
  customColumn->addWidget(slotRows);
  group->addRow(custom);
  // The slot rows are children of this widget, so with hotkey pasting off they are hidden too,
  // even while custom combinations are on. Both switches have to be on for the ten fields to show.
  showWhile(custom, {Settings::enableHotkeyPaste.key()},
            [] { return Settings::enableHotkeyPaste.get(); });
  showWhile(slotRows, {Settings::useCustomPasteHotkeys.key()},
            [] { return Settings::useCustomPasteHotkeys.get(); });
}

// Builds the group of one feature: its switch, and below it a block with the recorder and the help
// text that shows while the switch is on. Three names are in play and may differ: anchorId finds
// the switch's row, debugId is the key in m_fields, and registryName is the hotkey's name in the
// registry. For the copy preview they are "reopenPreviewHotkey", "copyPreviewReopenHotkey" and
// "dynamicIsland".
void ShortcutsPage::buildFeature(const QString& title, const QString& anchorId,
                                 const QString& label, const QString& description,
                                 const QString& help, const Settings::Setting<bool>& enable,
                                 const Settings::Setting<qint64>& modifiers,
                                 const Settings::Setting<qint64>& keyCode, const QString& debugId,
                                 const QString& registryName) {
  SettingsGroupBox* group = addGroup(title);
  addRow(group, anchorId, label, description, SettingsControls::makeSwitch(enable, label, group));
  auto* details = new QWidget(group);
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* field = new HotkeyField(modifiers, keyCode, debugId, registryName, m_registry, details);
  m_fields.insert(debugId, field);
  // The row beside the recorder says just "Shortcut" in each feature group, so a screen reader
  // needs the feature's label to tell the fields apart.
  field->recorder()->setAccessibleDescription(label);
  // The empty id leaves this row without an anchor, and it is not registered; the feature is found
  // through its switch's row instead.
  auto* row = new SettingsRow(QString(), tr("Shortcut"), QString(), field, details);
  row->setIndentLevel(1);
  column->addWidget(row);
  QLabel* helpText = secondary(help, details);
  helpText->setContentsMargins(32, 0, 8, 4);
  column->addWidget(helpText);
  group->addRow(details);
  // The lambda keeps the address of the setting, not a copy, and runs long after this method has
  // returned. The setting passed in therefore has to outlive the page; a temporary would leave a
  // dangling pointer.
  showWhile(details, {enable.key()}, [setting = &enable] { return setting->get(); });
}

void ShortcutsPage::buildDesktopActions() {
  SettingsGroupBox* group = addGroup(tr("Desktop Actions"));
  addRow(group, Settings::showDesktopActions.key(), tr("Show Desktop Actions"),
         tr("Actions you can bind to a key in your desktop's keyboard settings, or run "
            "from a terminal or a script"),
         SettingsControls::makeSwitch(Settings::showDesktopActions, tr("Show Desktop Actions"),
                                      group));
  // Gives the row just added a second name, so it can be found by "desktopActions" as well as by
  // the key of its setting.
  registerRow(QStringLiteral("desktopActions"), row(Settings::showDesktopActions.key()));
  auto* list = new QWidget(group);
  list->setObjectName(QStringLiteral("desktopActionList"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  // An action without a switch keeps its switch's room, so that the commands stand in one column.
  const int switchWidth = QCheckBox(list).sizeHint().width();
  for (const DesktopAction& action : desktopActions()) {
    auto* control = new QWidget(list);
    auto* line = new QHBoxLayout(control);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* command = new QLabel(QStringLiteral("zelkora --action ") + action.name, control);
    command->setObjectName(QStringLiteral("desktopActionCommand.") + action.name);
    command->setTextFormat(Qt::PlainText);
    // Lets the command be selected and copied by mouse or keyboard, as it is meant to be pasted
    // into a terminal or the desktop's settings.
    command->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = command->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    command->setFont(mono);
    command->setAccessibleName(tr("%1 command").arg(action.title));
    line->addWidget(command);
    // The spacer is 8 wider than a switch because the layout's own spacing of 8, which stands
    // between the command and a real switch, is not put before a spacer.
    if (action.enable)
      line->addWidget(SettingsControls::makeSwitch(*action.enable, action.title, control));
    else
      line->addSpacing(8 + switchWidth);
    // The key of the switch serves as the row's anchor. An action without a switch has no key, and
    // its row stays unregistered; otherwise such rows would all share the empty name.
    const QString anchor = action.enable ? action.enable->key() : QString();
    auto* actionRow = new SettingsRow(anchor, action.title, action.description, control, list);
    actionRow->setIndentLevel(1);
    if (action.enable) registerRow(anchor, actionRow);
    column->addWidget(actionRow);
  }
  QLabel* hint =
      secondary(tr("Add a custom shortcut in your desktop's keyboard settings with one of these "
                   "commands. A switched-off action answers that it has been disabled."),
                list);
  hint->setContentsMargins(32, 0, 8, 4);
  column->addWidget(hint);
  // The session is read once, while the page is built, and a WAYLAND_DISPLAY that is unset or
  // empty counts as no Wayland session. Without a registry the binding falls back to x11Grabs,
  // which in a Wayland session leads to the same note as x11GrabsInWaylandSession.
  const QString note = sessionNote(
      qEnvironmentVariable("XDG_CURRENT_DESKTOP"), !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
      m_registry ? m_registry->platform().binding() : GlobalHotkeys::Binding::x11Grabs);
  if (!note.isEmpty()) {
    QLabel* session = secondary(note, list);
    session->setObjectName(QStringLiteral("desktopSessionNote"));
    session->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    session->setContentsMargins(32, 0, 8, 4);
    column->addWidget(session);
  }

  group->addRow(list);
  showWhile(list, {Settings::showDesktopActions.key()},
            [] { return Settings::showDesktopActions.get(); });
}

std::optional<QString> ShortcutsPage::swayBinding(int keyCode, qint64 modifiers) {
  const std::optional<int> key = KeyCodes::qtKey(keyCode);
  // Translates the code to a Qt key and back, and accepts it only when the same code returns. A
  // keypad key shares its Qt key with a key of the main block, so it comes back as that other code
  // and is refused rather than bound to the wrong key.
  if (!key || KeyCodes::keyCode(*key, false) != keyCode) return std::nullopt;  // no keypad keys
  // sway names keys by their key symbols, as xkbcommon does.
  QString name;
  // Qt numbers the letters, digits and function keys without gaps, so the distance from the first
  // one gives the name: Key_C is 2 after Key_A and yields "c", Key_F5 is 4 after Key_F1 and yields
  // "F5". Letters are lower case, as Shift is written as a modifier of its own.
  if (*key >= Qt::Key_A && *key <= Qt::Key_Z)
    name = QChar(u'a' + (*key - Qt::Key_A));
  else if (*key >= Qt::Key_0 && *key <= Qt::Key_9)
    name = QChar(u'0' + (*key - Qt::Key_0));
  else if (*key >= Qt::Key_F1 && *key <= Qt::Key_F35)
    name = QStringLiteral("F%1").arg(*key - Qt::Key_F1 + 1);
  else {
    // Key symbol names often differ from Qt's: Page Up is "Prior", Page Down is "Next" and the
    // backquote is "grave". A key not listed gives an empty name, and the method then returns
    // nothing.
    static const QHash<int, QString> names = {
        {Qt::Key_Space, "space"},         {Qt::Key_Return, "Return"},
        {Qt::Key_Tab, "Tab"},             {Qt::Key_Escape, "Escape"},
        {Qt::Key_Backspace, "BackSpace"}, {Qt::Key_Delete, "Delete"},
        {Qt::Key_Insert, "Insert"},       {Qt::Key_Home, "Home"},
        {Qt::Key_End, "End"},             {Qt::Key_PageUp, "Prior"},
        {Qt::Key_PageDown, "Next"},       {Qt::Key_Left, "Left"},
        {Qt::Key_Right, "Right"},         {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},           {Qt::Key_Minus, "minus"},
        {Qt::Key_Equal, "equal"},         {Qt::Key_BracketLeft, "bracketleft"},
        {Qt::Key_BracketRight, "bracketright"}, {Qt::Key_Backslash, "backslash"},
        {Qt::Key_Semicolon, "semicolon"}, {Qt::Key_Apostrophe, "apostrophe"},
        {Qt::Key_Comma, "comma"},         {Qt::Key_Period, "period"},
        {Qt::Key_Slash, "slash"},         {Qt::Key_QuoteLeft, "grave"},
    };
    name = names.value(*key);
  }
  if (name.isEmpty()) return std::nullopt;
  QString text;
  // The order is fixed, so the same combination always gives the same text: Ctrl, Alt and Z become
  // "Ctrl+Mod1+z" whatever order they were pressed in. Mod1 and Mod4 are the usual modifier names
  // for Alt and Super. With no modifier set, the key name stands alone.
  if (modifiers & KeyCodes::kCtrl) text += QStringLiteral("Ctrl+");
  if (modifiers & KeyCodes::kAlt) text += QStringLiteral("Mod1+");
  if (modifiers & KeyCodes::kShift) text += QStringLiteral("Shift+");
  if (modifiers & KeyCodes::kSuper) text += QStringLiteral("Mod4+");
  return text + name;
}

// Computes the lines afresh from the registry at each call and keeps no copy. A hotkey is left out
// when it yields no desktop shortcut or when swayBinding cannot name its key, so the result may be
// empty.
QString ShortcutsPage::swayLines() const {
  QList<DesktopShortcuts::Shortcut> shortcuts;
  // m_registry is a QPointer and turns null when the registry is destroyed, so it is tested here
  // again although the page was built with one.
  for (const QString& name : m_registry ? m_registry->registeredNames() : QList<QString>())
    if (const auto shortcut = HotkeyField::desktopShortcut(*m_registry, name))
      shortcuts.append(*shortcut);
  // Sorting by id keeps the lines in a steady order, whatever order the registry lists its names
  // in.
  std::sort(shortcuts.begin(), shortcuts.end(),
            [](const auto& a, const auto& b) { return a.id < b.id; });
  QStringList lines;
  for (const DesktopShortcuts::Shortcut& shortcut : shortcuts)
    if (const auto binding = swayBinding(shortcut.keyCode, shortcut.modifiers))
      lines << QStringLiteral("bindsym %1 exec %2").arg(*binding, shortcut.command);
  return lines.join(u'\n');
}

// Adds the group just for a sway Wayland session whose hotkeys are X11 grabs; otherwise it returns
// before creating a widget. The registry is tested for null before its platform is asked, and
// later code relies on that.
void ShortcutsPage::buildSwayBindings() {
  if (!qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':').contains(
          QStringLiteral("sway")) ||
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !m_registry ||
      m_registry->platform().binding() != GlobalHotkeys::Binding::x11GrabsInWaylandSession)
    return;
  SettingsGroupBox* group = addGroup(tr("sway Hotkeys"));
  auto* block = new QWidget(group);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(
      secondary(tr("sway gives programs no hotkeys of their own in a Wayland session. Add these "
                   "lines to sway's config (~/.config/sway/config) and reload it: each hotkey "
                   "that is on then works in every window."),
                block));
  auto* lines = new QLabel(block);
  lines->setObjectName(QStringLiteral("swayBindings"));
  lines->setTextFormat(Qt::PlainText);
  lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont mono = lines->font();
  mono.setFamily(QStringLiteral("monospace"));
  mono.setStyleHint(QFont::Monospace);
  lines->setFont(mono);
  auto* copy = new QPushButton(tr("Copy Lines"), block);
  copy->setObjectName(QStringLiteral("copySwayBindings"));
  copy->setAccessibleName(tr("Copy the sway Config Lines"));
  auto* row = new QHBoxLayout();
  row->addWidget(copy);
  row->addStretch(1);
  layout->addWidget(lines);
  layout->addLayout(row);
  group->addRow(block);
  // The lines follow the hotkeys: one for each that is on, with its combination.
  const auto refresh = [this, lines, copy] {
    const QString text = swayLines();
    lines->setText(text.isEmpty() ? tr("No hotkey is on.") : text);
    copy->setEnabled(!text.isEmpty());
  };
  refresh();
  connect(m_registry, &GlobalHotkeyRegistry::registrationsChanged, lines, refresh);
  // The program's own text, no item of the history: written on the clipboard directly.
  connect(copy, &QPushButton::clicked, this, [this] {
    if (!Pasteboard::hasGeneral()) return;
    // Calls swayLines again instead of reading the label, which may hold the translated message.
    // join puts breaks between lines only, so the last one gets its own here and the text can be
    // pasted above other config lines.
    const bool written = Pasteboard::general().writeRepresentations(
        {{PasteboardType::string, (swayLines() + u'\n').toUtf8()}});
    say(written ? QStringLiteral("[Settings] Copied the sway config lines")
                : QStringLiteral("[Settings] The sway config lines could not be copied"));
  });
}

// The conditions run from left to right and stop at the first that holds: hasShared is asked
// before shared() is used, and the null test comes before the registry's platform.
void ShortcutsPage::buildDesktopShortcuts() {
  if (!m_registry || !DesktopShortcuts::hasShared() ||
      m_registry->platform().binding() != GlobalHotkeys::Binding::x11GrabsInWaylandSession ||
      !DesktopShortcuts::shared().isAvailable())
    return;
  const QString desktop = DesktopShortcuts::shared().desktopName();
  SettingsGroupBox* group = addGroup(tr("%1 Shortcuts").arg(desktop));
  auto* button = new QPushButton(tr("Add to %1").arg(desktop), group);
  button->setObjectName(QStringLiteral("addDesktopShortcuts"));
  button->setAccessibleName(tr("Add the Hotkeys to %1's Shortcuts").arg(desktop));
  addRow(group, QStringLiteral("desktopShortcuts"), tr("Hotkeys in Every Window"),
         tr("%1 gives programs no hotkeys of their own in a Wayland session: add the "
            "hotkeys that are on to %1's keyboard shortcuts, each running "
            "zelkora --action. Press again after changing them here.")
             .arg(desktop),
         button);
  // Stays empty and hidden until the first click; addDesktopShortcuts then fills and shows it. It
  // belongs to the same group as the button, so the pointer held by the click handler lives as
  // long as the button does.
  QLabel* result = secondary(QString(), group);
  result->setObjectName(QStringLiteral("desktopShortcutsResult"));
  result->setContentsMargins(32, 0, 8, 4);
  result->hide();
  group->addRow(result);
  connect(button, &QPushButton::clicked, this, [this, result] { addDesktopShortcuts(result); });
}

// Collects the hotkeys as swayLines does, but hands them over without the test for a sway key
// name. The list is installed even when it is empty, which is how the shortcuts are cleared after
// the last hotkey is switched off.
void ShortcutsPage::addDesktopShortcuts(QLabel* result) {
  QList<DesktopShortcuts::Shortcut> shortcuts;
  for (const QString& name : m_registry ? m_registry->registeredNames() : QList<QString>())
    if (const auto shortcut = HotkeyField::desktopShortcut(*m_registry, name))
      shortcuts.append(*shortcut);
  std::sort(shortcuts.begin(), shortcuts.end(),
            [](const auto& a, const auto& b) { return a.id < b.id; });
  DesktopShortcuts& desktop = DesktopShortcuts::shared();
  const bool written = desktop.install(shortcuts);
  // Counts what the desktop reports as installed after the write, not what was asked for, so the
  // message names just the shortcuts that are there. After a failed write nothing is counted.
  QStringList added;
  for (const DesktopShortcuts::Shortcut& shortcut : shortcuts)
    if (written && desktop.isInstalled(shortcut)) added.append(shortcut.id);
  if (!written)
    result->setText(tr("%1's keyboard settings could not be written.").arg(desktop.desktopName()));
  else if (added.isEmpty())
    result->setText(
        tr("No hotkey is on: %1 has no Zelkora shortcut now.").arg(desktop.desktopName()));
  else
    result->setText(
        tr("%1 now runs Zelkora for %2: %3.")
            .arg(desktop.desktopName(),
                 CountText::count(added.size(), tr("shortcut"), QStringLiteral("shortcuts")),
                 added.join(QStringLiteral(", "))));
  result->show();
  say(QStringLiteral("[Settings] ") + result->text());
  // Runs after a failed install too, so no recorder field keeps showing a state from before the
  // click.
  for (HotkeyField* field : std::as_const(m_fields)) field->refresh();
}

void ShortcutsPage::buildReset() {
  SettingsGroupBox* group = addGroup(tr("Reset Shortcuts"));
  auto* button = new QPushButton(tr("Reset All"), group);
  button->setAccessibleName(tr("Reset All Hotkeys"));
  addRow(group, QStringLiteral("resetShortcuts"), tr("Reset All Hotkeys"),
         tr("Every hotkey back to its default combination"), button);
  // The reset touches no member of the page, so the lambda captures nothing; the page as context
  // still ends the connection when it is destroyed.
  connect(button, &QPushButton::clicked, this, [] { resetAllHotkeys(); });
}

void ShortcutsPage::resetAllHotkeys() {
  say(QStringLiteral("[SettingsView] Resetting all hotkeys to defaults"));
  UserDefaults& settings = defaults();
  // Writes the three settings of a feature one after the other, then logs the values read back
  // from the store rather than the ones meant to be written, so the log shows what was really
  // kept.
  for (const FeatureKeys& feature : kResetFeatures) {
    feature.enable->set(feature.enabledAfterReset, settings);
    feature.modifiers->set(feature.modifiers->defaultValue(), settings);
    feature.keyCode->set(feature.keyCode->defaultValue(), settings);
    say(QStringLiteral("[SettingsView] Reset %1: enabled=%2, mod=%3, key=%4")
            .arg(QLatin1String(feature.logName),
                 feature.enable->get(settings) ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(feature.modifiers->getUnchecked(settings))
            .arg(feature.keyCode->getUnchecked(settings)));
  }
  // Switching custom combinations off also hides the ten slot rows. Their stored combinations are
  // reset below all the same, so switching them on again later starts from the defaults and not
  // from old choices.
  Settings::useCustomPasteHotkeys.set(false, settings);
  for (int slot = 0; slot < 10; ++slot) {
    // The ten slots share one default set of modifiers and differ in the key alone, which is why
    // just the key's default takes the slot.
    HotkeySet::pasteModifiers(slot).set(HotkeySet::defaultPasteModifiers(), settings);
    HotkeySet::pasteKeyCode(slot).set(HotkeySet::defaultPasteKeyCode(slot), settings);
  }
  say(QStringLiteral("[SettingsView] Reset Custom Paste Hotkeys to defaults"));
}
