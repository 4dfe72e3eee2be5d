// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Vault/PasswordAuthenticationManager.h"

// A password prompt for tests: records what it was asked to show; type() and cancel() act as
// the user.
class MemoryPasswordPrompt : public PasswordPrompt {
 public:
  void present(const QString& reason, Purpose purpose, Handlers handlers) override {
    shown = true;
    checking = false;
    reasons.append(reason);
    purposes.append(purpose);
    m_handlers = std::move(handlers);
  }
  void showChecking() override { checking = true; }
  void showRefusal(const QString& message) override {
    checking = false;
    refusals.append(message);
  }
  void dismiss() override {
    shown = false;
    checking = false;
    m_handlers = {};
  }

  // Types `password` and presses Unlock; returns what was left of the typed text afterwards.
  QString type(const QString& password) {
    QString typed = password;
    if (m_handlers.submit) m_handlers.submit(typed);
    return typed;
  }
  void cancel() {
    const auto cancelled = m_handlers.cancel;
    shown = false;
    m_handlers = {};
    if (cancelled) cancelled();
  }

  bool shown = false;
  bool checking = false;
  QStringList reasons;
  QList<Purpose> purposes;
  QStringList refusals;

 private:
  Handlers m_handlers;
};
