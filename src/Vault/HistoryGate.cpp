// SPDX-License-Identifier: GPL-3.0-or-later
#include "Vault/HistoryGate.h"

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Vault/AuthenticationManager.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

HistoryGate& HistoryGate::shared() {
  static HistoryGate* gate = new HistoryGate;
  return *gate;
}

HistoryGate::HistoryGate() : m_open(AuthenticationManager::historyIsOpen()) {
  // The setting turned on closes the gate even where nothing can ask for the password.
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == Settings::requireAuthOnOpen.key()) refresh();
  });
}

bool HistoryGate::isOpen() const { return AuthenticationManager::historyIsOpen(); }

void HistoryGate::whenOpen(QObject* context, std::function<void()> show, Ask ask) {
  if (!show) return;
  if (isOpen()) return show();
  if (ask == Ask::ifOpen) {
    Log::debug(LogType::appDelegate, "[HistoryGate] history locked; nothing is shown");
    return;
  }
  if (ask == Ask::afterUnlock) {
    m_waiting.append({context, std::move(show)});
    return;
  }
  QPointer<QObject> alive(context);
  AuthenticationManager::requestHistory([alive, show = std::move(show)](bool open) {
    // The gate is read again: the prompt's answer comes after the history may have locked.
    if (open && alive && HistoryGate::shared().isOpen()) show();
  });
}

void HistoryGate::guard(QObject* context, std::function<void()> close) {
  if (!context || !close) return;
  m_guards.append({context, std::move(close)});
}

void HistoryGate::refresh() {
  const bool open = isOpen();
  if (open == m_open) return;
  m_open = open;
  m_guards.removeIf([](const Entry& entry) { return entry.context.isNull(); });
  if (!open) {
    Log::console(QStringLiteral("[HistoryGate] History locked: closing %1 window(s)")
                     .arg(m_guards.size()));
    // A guard may register another or close a window whose guard goes with it.
    const QList<Entry> guards = m_guards;
    for (const Entry& entry : guards)
      if (entry.context) entry.run();
  }
  emit openChanged(open);
  if (open) {
    const QList<Entry> waiting = std::exchange(m_waiting, {});
    for (const Entry& entry : waiting)
      if (entry.context && isOpen()) entry.run();
  }
}
