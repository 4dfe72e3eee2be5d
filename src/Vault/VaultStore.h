// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

#include "Items/ClipboardItem.h"

using ClipboardItemList = QList<ClipboardItemPtr>;

class RevealGate;

// The outcome of one save into the vault.
struct VaultOperationResult {
  int saved = 0;
  int skipped = 0;     // already in the vault
  int concealed = 0;   // concealed items left out because the reveal was refused
  QStringList errors;
  // "3 saved, 1 duplicate skipped, 2 errors", or "No items to save".
  QString summaryText() const;
};

struct VaultStats {
  int fileCount = 0;
  qint64 totalSize = 0;
  // "Empty", or "3 files (1 kB)" (decimal units).
  QString summaryText() const;
};

// Where the vault menus save items to: the program's VaultManager keeps it on disk; the
// in-memory one stands in where no vault is given (tests, galleries).
class VaultStore : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(const VaultOperationResult&)>;
  using ClearDone = std::function<void(const QString& error)>;

  using QObject::QObject;
  virtual bool isProcessing() const = 0;
  // Saves `items` and calls `done` with the result of this save on the main thread. While
  // another operation runs nothing is saved and the result says so.
  virtual void saveItems(const ClipboardItemList& items, Done done) = 0;
  // Removes everything; `done` gets an empty error on success.
  virtual void clearVault(ClearDone done) = 0;
  // The size as last measured; refreshStats() measures again and emits statsChanged.
  virtual VaultStats stats() const = 0;
  virtual void refreshStats() {}
  virtual bool saveTextItems() const = 0;
  virtual void setSaveTextItems(bool save) = 0;
  // The folder the files are in, when the vault keeps files.
  virtual QString folderPath() const { return QString(); }

 signals:
  void statsChanged();
  void processingChanged(bool processing);
};

// A vault kept in memory: items by content fingerprint.
class MemoryVaultStore : public VaultStore {
  Q_OBJECT
 public:
  using VaultStore::VaultStore;
  bool isProcessing() const override { return m_processing; }
  void saveItems(const ClipboardItemList& items, Done done) override;
  void clearVault(ClearDone done) override;
  VaultStats stats() const override;
  bool saveTextItems() const override { return m_saveTextItems; }
  void setSaveTextItems(bool save) override { m_saveTextItems = save; }

  // Tests hold the store busy with this.
  void setProcessing(bool processing);
  QList<QUuid> savedIds() const { return m_savedIds; }

 private:
  bool m_processing = false;
  bool m_saveTextItems = true;
  QStringList m_fingerprints;
  QList<QUuid> m_savedIds;
  qint64 m_size = 0;
};

namespace VaultSave {
// Saves `items` to `vault`. Concealed items go only when `gate` opens for the batch (asked once
// for all of them); otherwise they are left out and counted as `concealed`. `done` gets the
// result of this save.
void saveBatch(VaultStore& vault, const ClipboardItemList& items, RevealGate* gate,
               VaultStore::Done done);
}  // namespace VaultSave
