#include "Managers/ClipboardManager.h"

void ClipboardManager::deleteItem(const QUuid&) {}
void ClipboardManager::deleteItems(const QList<QUuid>&) {}
void ClipboardManager::pushUndoRecord(QList<DeletedItemRecord>) {}
QList<QUuid> ClipboardManager::undoLastDeletion() { return {}; }
void ClipboardManager::undoStackItems() {}
std::optional<QUuid> ClipboardManager::restoreFromTrash(const QUuid&) { return std::nullopt; }
void ClipboardManager::deleteFromTrashPermanently(const QUuid&) {}
void ClipboardManager::moveItem(int, int) {}
void ClipboardManager::moveItemUp(const QUuid&) {}
void ClipboardManager::moveItemDown(const QUuid&) {}
void ClipboardManager::updateDateForReorderedItem(int) {}
void ClipboardManager::respaceSectionDates(bool) {}
void ClipboardManager::editClipboardItem(const ClipboardItemPtr&, const QString&,
                                         const std::optional<QByteArray>&) {}
void ClipboardManager::splitItem(const ClipboardItemPtr&, const QString&, bool, bool, bool, bool) {}
QStringList ClipboardManager::splitPieces(const QString&, const QString&, bool, bool, bool, bool) {
  return {};
}
void ClipboardManager::mergeItems(const ClipboardItemPtr&, const QList<QUuid>&) {}
ClipboardItemPtr ClipboardManager::makeMergedItem(const ClipboardItemList&) { return nullptr; }
std::optional<QByteArray> ClipboardManager::generateRTFData(const QString&) { return std::nullopt; }
void ClipboardManager::setSplitLinkPreviewQueue(std::function<void(const ClipboardItemList&)> queue) {
  m_splitLinkPreviewQueue = std::move(queue);
}
void ClipboardManager::queueSplitLinkPreviews(const ClipboardItemList& items) {
  if (m_splitLinkPreviewQueue) m_splitLinkPreviewQueue(items);
}
void ClipboardManager::armDeletionFlagReset() {}
