// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/HotkeyField.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ShortcutRecorder.h"

qint64 HotkeyField::storedModifiers(const QString& key, qint64 fallback) {
  return UserDefaults::standard().integerForKey(key, fallback);
}

qint64 HotkeyField::storedKeyCode(const QString& key, qint64 fallback) {
  return UserDefaults::standard().integerForKey(key, fallback);
}

HotkeyField::HotkeyField(const QString& modifiersKey, const QString& keyCodeKey,
                         qint64 defaultModifiers, qint64 defaultKeyCode, const QString& debugId,
                         const QString& registryName, GlobalHotkeyRegistry* registry,
                         QWidget* parent)
    : QWidget(parent), m_registryName(registryName), m_registry(registry) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  m_recorder = new ShortcutRecorder(storedModifiers(modifiersKey, defaultModifiers),
                                    storedKeyCode(keyCodeKey, defaultKeyCode), debugId, this);
  m_recorder->setMaximumWidth(220);
  column->addWidget(m_recorder, 0, Qt::AlignRight);
  m_problem = new QLabel(this);
  m_problem->setObjectName(QStringLiteral("hotkeyProblem.") + debugId);
  m_problem->setTextFormat(Qt::PlainText);
  m_problem->setWordWrap(true);
  m_problem->setMaximumWidth(260);
  QPalette warning = m_problem->palette();
  warning.setColor(QPalette::WindowText, QColor(0xD0, 0x3A, 0x2F));
  m_problem->setPalette(warning);
  QFont small = m_problem->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  m_problem->setFont(small);
  column->addWidget(m_problem, 0, Qt::AlignRight);

  connect(m_recorder, &ShortcutRecorder::recorded, this,
          [modifiersKey, keyCodeKey](qint64 modifiers, qint64 keyCode) {
            UserDefaults::standard().set(modifiersKey, modifiers);
            UserDefaults::standard().set(keyCodeKey, keyCode);
          });
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this,
          [this, modifiersKey, keyCodeKey, defaultModifiers, defaultKeyCode](const QString& key) {
            if (key == modifiersKey || key == keyCodeKey)
              m_recorder->setCombination(storedModifiers(modifiersKey, defaultModifiers),
                                         storedKeyCode(keyCodeKey, defaultKeyCode));
          });
  if (m_registry)
    connect(m_registry, &GlobalHotkeyRegistry::failuresChanged, this, &HotkeyField::showProblem);
  showProblem();
}

QString HotkeyField::problem() const { return m_problem->isHidden() ? QString() : m_problem->text(); }

void HotkeyField::showProblem() {
  const std::optional<int> failure =
      m_registry ? m_registry->failure(m_registryName) : std::nullopt;
  m_problem->setText(failure ? GlobalHotkeyRegistry::failureText(*failure) : QString());
  m_problem->setVisible(failure.has_value());
}
