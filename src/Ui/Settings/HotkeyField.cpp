// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/HotkeyField.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Actions/HotkeySet.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Platform/GlobalHotkeys.h"
#include "Ui/Kit/ShortcutRecorder.h"

// Binds a shortcut recorder to the two stored settings of a hotkey and shows, under it, either why
// the hotkey failed or how it is bound. A recorded combination is first looked up among the
// program's other hotkeys, then tested against the settings' limits, and written after that; a
// conflict puts a question to the user in between. Changes to the settings flow back into the
// recorder, and the registry's signals refresh the two text lines. The same registry data also
// yields the desktop shortcut that the binding text looks for.
QString HotkeyField::hotkeyTitle(const QString& name) { return GlobalHotkeyRegistry::titleOf(name); }

qint64 HotkeyField::storedModifiers() const { return m_modifiers.getUnchecked(); }

qint64 HotkeyField::storedKeyCode() const { return m_keyCode.getUnchecked(); }

HotkeyField::HotkeyField(const Settings::Setting<qint64>& modifiers,
                         const Settings::Setting<qint64>& keyCode, const QString& debugId,
                         const QString& registryName, GlobalHotkeyRegistry* registry,
                         QWidget* parent)
    : QWidget(parent),
      m_registryName(registryName),
      m_registry(registry),
      m_modifiers(modifiers),
      m_keyCode(keyCode) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  m_recorder = new ShortcutRecorder(storedModifiers(), storedKeyCode(), debugId, this);
  m_recorder->setMaximumWidth(220);
  column->addWidget(m_recorder, 0, Qt::AlignRight);
  m_problem = new QLabel(this);
  m_problem->setObjectName(QStringLiteral("hotkeyProblem.") + debugId);
  m_problem->setTextFormat(Qt::PlainText);
  m_problem->setWordWrap(true);
  // A width of its own: the row takes the height the wrapped lines need at it.
  m_problem->setFixedWidth(340);
  m_problem->setAlignment(Qt::AlignRight);
  QPalette warning = m_problem->palette();
  warning.setColor(QPalette::WindowText, QColor(0xD0, 0x3A, 0x2F));
  m_problem->setPalette(warning);
  QFont small = m_problem->font();
  // A 10 point font becomes 8.5 points; the binding line below reuses this font.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  m_problem->setFont(small);
  column->addWidget(m_problem, 0, Qt::AlignRight);
  m_binding = new QLabel(this);
  m_binding->setObjectName(QStringLiteral("hotkeyBinding.") + debugId);
  // The binding text can contain the desktop's own wording, so markup characters in it must show
  // literally.
  m_binding->setTextFormat(Qt::PlainText);
  m_binding->setWordWrap(true);
  m_binding->setFixedWidth(340);
  m_binding->setAlignment(Qt::AlignRight);
  // A palette role instead of a fixed colour, so the line follows the theme, unlike the red of the
  // problem line.
  m_binding->setForegroundRole(QPalette::PlaceholderText);
  m_binding->setFont(small);
  column->addWidget(m_binding, 0, Qt::AlignRight);

  connect(m_recorder, &ShortcutRecorder::recorded, this, [this](qint64 modifiers, qint64 keyCode) {
    // The store step may run long after this slot has returned, when the question is answered, so
    // it holds the field through a guarded pointer and the combination by value.
    const QPointer<HotkeyField> self(this);
    const auto store = [self, modifiers, keyCode] {
      if (!self) return;
      // A combination the settings refuse is not written, neither half of it: the
      // stored one shows again.
      const auto admits = [](const Settings::Setting<qint64>& setting, qint64 value) {
        return SettingsDefaults::admit(setting.key(), QVariant::fromValue(value)).value.has_value();
      };
      if (!admits(self->m_modifiers, modifiers) || !admits(self->m_keyCode, keyCode))
        return self->m_recorder->setCombination(self->storedModifiers(), self->storedKeyCode());
      self->m_modifiers.set(modifiers);
      self->m_keyCode.set(keyCode);
    };
    // The field's own modifiers key goes along so that the lookup can tell this hotkey from the
    // others.
    const std::optional<HotkeySet::Holder> holder =
        HotkeySet::holderOf(UserDefaults::standard(), modifiers, keyCode, m_modifiers.key());
    if (!holder) return store();
    // Another of this program's hotkeys has the combination: say which, and move it
    // only when the user agrees (that hotkey is then turned off).
    m_recorder->setCombination(storedModifiers(), storedKeyCode());
    const QString other = hotkeyTitle(holder->name);
    const QString combination = ShortcutRecorder::hotkeyDisplayString(modifiers, keyCode);
    // A holder such as "paste.3" gets the wording for the whole numbered group, while "popup" is
    // named by its own title.
    const QString turnedOff = holder->name.startsWith(QLatin1String("paste."))
                                  ? tr("The numbered paste hotkeys are then turned off.")
                                  : tr("“%1” is then turned off.").arg(other);
    auto* box =
        new QMessageBox(QMessageBox::Question, tr("Shortcut Already in Use"),
                        tr("%1 is the shortcut of “%2”. Move it here?").arg(combination, other),
                        QMessageBox::NoButton, window());
    box->setObjectName(QStringLiteral("hotkeyConflict"));
    box->setInformativeText(turnedOff);
    QPushButton* move = box->addButton(tr("Move Shortcut"), QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Cancel);
    // Pressing Return at once leaves both hotkeys as they were.
    box->setDefaultButton(QMessageBox::Cancel);
    // The box is opened without waiting for the answer, so it lives on the heap and deletes itself
    // when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Copied out because the holder is a local that is gone by the time the answer arrives.
    const QString enableKey = holder->enableKey;
    connect(box, &QMessageBox::finished, this, [box, move, enableKey, store] {
      // The clicked button is compared because the result code for a custom button has no fixed
      // meaning. Cancelling needs no undo: the recorder went back to the stored combination before
      // the question appeared.
      if (box->clickedButton() != move) return;
      // The other hotkey is turned off before the combination is stored here, so the two are not
      // both enabled with it in between.
      UserDefaults::standard().set(enableKey, false);
      store();
    });
    box->open();
  });
  // Either key changing rereads both halves, whoever wrote the value.
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == m_modifiers.key() || key == m_keyCode.key())
      m_recorder->setCombination(storedModifiers(), storedKeyCode());
  });
  if (m_registry) {
    connect(m_registry, &GlobalHotkeyRegistry::failuresChanged, this, &HotkeyField::showProblem);
    connect(m_registry, &GlobalHotkeyRegistry::registrationsChanged, this,
            &HotkeyField::showProblem);
  }
  // The signals report later changes, so the first state has to be fetched here, once both labels
  // exist.
  showProblem();
}

// Tests the label's own hidden flag, not its visibility on screen, so the reason is returned even
// while the page is not shown.
QString HotkeyField::problem() const { return m_problem->isHidden() ? QString() : m_problem->text(); }

void HotkeyField::showProblem() {
  const std::optional<int> failure =
      m_registry ? m_registry->failure(m_registryName) : std::nullopt;
  // The 0 is a filler for "no failure", which is why the uses below test the failure itself as
  // well.
  const int code = failure.value_or(0);
  QString text = failure ? GlobalHotkeyRegistry::failureText(code) : QString();
  // A combination one of this program's other hotkeys holds is no other program's.
  if (failure && code == GlobalHotkeys::conflict) {
    if (const auto holder = HotkeySet::holderOf(UserDefaults::standard(), storedModifiers(),
                                                storedKeyCode(), m_modifiers.key()))
      text = tr("“%1” has this shortcut too. Choose another one.").arg(hotkeyTitle(holder->name));
  }
  m_problem->setText(text);
  m_problem->setVisible(failure.has_value());
  // At most one of the two lines shows: a failure suppresses the binding text, and an empty
  // binding text hides its label.
  const QString binding = failure ? QString() : bindingText();
  m_binding->setText(binding);
  m_binding->setVisible(!binding.isEmpty());
}

std::optional<DesktopShortcuts::Shortcut> HotkeyField::desktopShortcut(
    const GlobalHotkeyRegistry& registry, const QString& name) {
  const QString action = HotkeySet::actionOf(name);
  const std::optional<QPair<int, qint64>> combination = registry.combination(name);
  if (action.isEmpty() || !combination) return std::nullopt;
  DesktopShortcuts::Shortcut shortcut;
  // The identifier comes from the action, so it stays the same when the user picks another
  // combination.
  shortcut.id = action;
  shortcut.title = QStringLiteral("Zelkora: ") + GlobalHotkeyRegistry::titleOf(name);
  // The desktop splits the command as a shell would: a path with other characters is quoted.
  QString program = QCoreApplication::applicationFilePath();
  // For example, /opt/My App/z becomes '/opt/My App/z', and a quote inside the path closes the
  // quoting, is escaped and reopens it: /o'k/z becomes '/o'\''k/z'.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+-]+$"));
  if (!plain.match(program).hasMatch())
    program = u'\'' + program.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
  shortcut.command = program + QStringLiteral(" --action ") + action;
  // The registry's pair has the key code first, the reverse of the modifiers-first order used by
  // the recorder.
  shortcut.keyCode = combination->first;
  shortcut.modifiers = combination->second;
  return shortcut;
}

// How a working hotkey is bound in a Wayland session (KDE's global shortcuts, the desktop
// portal's, a desktop keyboard shortcut, or X11 grabs that need one); nothing in an X11
// session, where every window has the grabs.
QString HotkeyField::bindingText() const {
  // This also covers a missing registry, so the code below can use the pointer freely.
  if (!m_registry || !m_registry->isRegistered(m_registryName)) return QString();
  switch (m_registry->platform().binding()) {
    case GlobalHotkeys::Binding::x11Grabs:
      return QString();
    case GlobalHotkeys::Binding::kdeGlobalShortcuts:
      return tr("Registered with KDE's global shortcuts: works in every window.");
    case GlobalHotkeys::Binding::portalGlobalShortcuts: {
      // The trigger the user gave it in the desktop's settings, in the desktop's words.
      const QString trigger = m_registry->triggerDescription(m_registryName);
      if (!trigger.isEmpty())
        return tr("Allowed by the desktop as “%1”: works in every window.").arg(trigger);
      return tr("Allowed by the desktop: works in every window.");
    }
    // The one case that leaves the switch: the answer then depends on whether a desktop shortcut
    // is installed.
    case GlobalHotkeys::Binding::x11GrabsInWaylandSession:
      break;
  }
  if (DesktopShortcuts::hasShared()) {
    const std::optional<DesktopShortcuts::Shortcut> shortcut =
        desktopShortcut(*m_registry, m_registryName);
    // The shortcut is built afresh from the registered combination, so the check is made with the
    // current keys and command, not just the identifier.
    if (shortcut && DesktopShortcuts::shared().isInstalled(*shortcut))
      return tr("A %1 keyboard shortcut: works in every window.")
          .arg(DesktopShortcuts::shared().desktopName());
  }
  return tr(
      "Works only while an X11 window is in front: in other windows it needs a "
      "desktop shortcut.");
}
