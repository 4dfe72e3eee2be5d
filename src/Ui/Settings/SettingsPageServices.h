// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class SyncDebugHelper;
class HistoryStore;
class SecretStore;
class SnippetLibrary;

// What the Import/Export page works with besides the history. Unset choosers and prompts fall
// back to the desktop's file dialogs and message boxes.
struct SettingsTransferServices {
  HistoryStore* store = nullptr;
  SnippetLibrary* snippets = nullptr;
  QString appVersion;
  // A path to write, or empty when the user cancelled.
  std::function<QString(const QString& title, const QString& suggestedName)> chooseSaveFile;
  // A JSON file to read, or empty.
  std::function<QString(const QString& title)> chooseOpenFile;
  // The index of the button the user chose (the last button when the prompt was dismissed).
  std::function<int(const QString& title, const QString& text, const QStringList& buttons)> ask;
};

// What the Sync page works with besides the history.
struct SyncPageServices {
  // The keyring that keeps the cloud database's password.
  SecretStore* secrets = nullptr;
  // The diagnostic report's builder.
  SyncDebugHelper* diagnostics = nullptr;
  // Puts a text on the clipboard.
  std::function<void(const QString&)> copyText;
};
