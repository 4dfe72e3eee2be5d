#include "Ui/Shelves/FileShelf.h"

FileShelf::FileShelf(QObject* parent) : QObject(parent) {}

void FileShelf::setShelfItems(QList<QUrl> items) {
  if (items == m_items) return;
  m_items = std::move(items);
  emit shelfItemsChanged();
}

void FileShelf::setShelfImages(QList<QImage> images) {
  m_images = std::move(images);
  emit shelfImagesChanged();
}

void FileShelf::setShelfTextContent(std::optional<QString> text) {
  if (text == m_text) return;
  m_text = std::move(text);
  emit shelfTextContentChanged();
}

int FileShelf::shelfEntryCount() const {
  return static_cast<int>(m_items.size()) + (m_text ? 1 : 0);
}
