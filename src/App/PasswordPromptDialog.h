// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "Vault/PasswordAuthenticationManager.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The program's password prompt: what is asked for, a hidden password field, a line for the
// system's refusal, Cancel and Unlock (Confirm when the history is not being opened). Closing it
// in any way but Unlock cancels. What was typed leaves the field when Unlock is pressed.
class PasswordPromptDialog : public QDialog, public PasswordPrompt {
  Q_OBJECT
 public:
  explicit PasswordPromptDialog(QWidget* parent = nullptr);
  ~PasswordPromptDialog() override;

  void present(const QString& reason, Purpose purpose, Handlers handlers) override;
  void showChecking() override;
  void showRefusal(const QString& message) override;
  void dismiss() override;

 protected:
  void reject() override;

 private:
  // The prompt's content is made when it is first presented, not with the prompt (which the
  // program makes at its start): the pictures of the lock and of the standard buttons load
  // every image format plugin of Qt, with the libraries they need, which would then stay
  // mapped for the whole session even when no prompt ever shows.
  void buildContent();
  void submitTyped();
  void setBusy(bool busy);
  // Grows the window to the height its wrapped lines take at its width, never shrinking it.
  void fitText();

  Handlers m_handlers;
  QLabel* m_title = nullptr;
  QLabel* m_reason = nullptr;
  QLineEdit* m_field = nullptr;
  QLabel* m_message = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_unlock = nullptr;
  bool m_closing = false;
};
