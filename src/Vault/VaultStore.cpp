// SPDX-License-Identifier: GPL-3.0-or-later
#include "Vault/VaultStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QLocale>
#include <memory>

#include "Actions/RevealGate.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"

QString VaultOperationResult::summaryText() const {
  QStringList parts;
  if (saved >= 1)
    parts << QCoreApplication::translate("VaultStore", "%1 saved").arg(QLocale().toString(saved));
  if (skipped >= 1)
    parts << CountText::count(skipped,
                              QCoreApplication::translate("VaultStore", "duplicate skipped"),
                              QCoreApplication::translate("VaultStore", "duplicates skipped"));
  if (concealed >= 1)
    parts << QCoreApplication::translate("VaultStore", "%1 concealed left out")
                 .arg(QLocale().toString(concealed));
  if (!errors.isEmpty())
    parts << CountText::count(errors.size(), QCoreApplication::translate("VaultStore", "error"),
                              QCoreApplication::translate("VaultStore", "errors"));
  return parts.isEmpty() ? QCoreApplication::translate("VaultStore", "No items to save")
                         : parts.join(QStringLiteral(", "));
}

QString VaultStats::summaryText() const {
  if (fileCount == 0) return QCoreApplication::translate("VaultStore", "Empty");
  return (fileCount == 1 ? QCoreApplication::translate("VaultStore", "%1 file (%2)")
                         : QCoreApplication::translate("VaultStore", "%1 files (%2)"))
      .arg(QString::number(fileCount),
           QLocale().formattedDataSize(totalSize, 0, QLocale::DataSizeSIFormat));
}

namespace {

// What the vault would write for an item, or nothing for an item it does not keep.
std::optional<QByteArray> vaultPayload(const ClipboardItem& item, bool saveText) {
  if (item.isImage()) {
    if (item.originalImageData()) return *item.originalImageData();
    return QByteArray("image:") + item.id().toByteArray();
  }
  if (item.isFile()) {
    if (item.fileData()) return *item.fileData();
    if (item.fileURL()) return item.fileURL()->toString().toUtf8();
    return std::nullopt;
  }
  if (!saveText || !item.content()) return std::nullopt;
  return item.content()->toUtf8();
}

}  // namespace

void MemoryVaultStore::setProcessing(bool processing) {
  if (processing == m_processing) return;
  m_processing = processing;
  emit processingChanged(processing);
}

void MemoryVaultStore::saveItems(const ClipboardItemList& items, Done done) {
  if (m_processing) {
    VaultOperationResult busy;
    busy.errors << QCoreApplication::translate("VaultStore", "Another vault operation is running");
    Dispatch::mainAsync(this, [done, busy] {
      if (done) done(busy);
    });
    return;
  }
  setProcessing(true);
  VaultOperationResult result;
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    const std::optional<QByteArray> payload = vaultPayload(*item, m_saveTextItems);
    if (!payload) continue;
    const QString fingerprint =
        QString::fromLatin1(QCryptographicHash::hash(*payload, QCryptographicHash::Sha256).toHex());
    if (m_fingerprints.contains(fingerprint)) {
      ++result.skipped;
      continue;
    }
    m_fingerprints << fingerprint;
    m_savedIds << item->id();
    m_size += payload->size();
    ++result.saved;
  }
  Dispatch::mainAsync(this, [this, done, result] {
    setProcessing(false);
    emit statsChanged();
    if (done) done(result);
  });
}

void MemoryVaultStore::clearVault(ClearDone done) {
  if (m_processing) {
    if (done) done(QCoreApplication::translate("VaultStore", "Another vault operation is running"));
    return;
  }
  m_fingerprints.clear();
  m_savedIds.clear();
  m_size = 0;
  emit statsChanged();
  if (done) done(QString());
}

VaultStats MemoryVaultStore::stats() const {
  return VaultStats{int(m_fingerprints.size()), m_size};
}

namespace VaultSave {

void saveBatch(VaultStore& vault, const ClipboardItemList& items, RevealGate* gate,
               VaultStore::Done done) {
  ClipboardItemList open, concealed;
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    (item->isConcealed() ? concealed : open).append(item);
  }
  QPointer<VaultStore> target(&vault);
  auto save = [target, open, concealed, done](bool revealed) {
    if (!target) return;
    ClipboardItemList batch = open;
    if (revealed) batch += concealed;
    const int leftOut = revealed ? 0 : int(concealed.size());
    target->saveItems(batch, [done, leftOut](const VaultOperationResult& result) {
      VaultOperationResult withConcealed = result;
      withConcealed.concealed = leftOut;
      if (done) done(withConcealed);
    });
  };
  if (concealed.isEmpty()) {
    save(false);
    return;
  }
  if (!gate) {
    save(false);
    return;
  }
  // One question for the whole batch.
  gate->requestReveal(concealed.first(), QStringLiteral("vault-save"), save);
}

}  // namespace VaultSave
