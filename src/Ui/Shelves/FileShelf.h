#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

// What the shelf holds: files, pictures and one text. It is the working copy of the active shelf
// board; the notch island's views and the detached "File Shelf" window show and edit the same
// object, which the copy preview controller owns. Every change is announced, so that each view
// redraws and the board is written back.
class FileShelf : public QObject {
  Q_OBJECT
 public:
  explicit FileShelf(QObject* parent = nullptr);

  const QList<QUrl>& shelfItems() const { return m_items; }
  void setShelfItems(QList<QUrl> items);

  const QList<QImage>& shelfImages() const { return m_images; }
  void setShelfImages(QList<QImage> images);

  const std::optional<QString>& shelfTextContent() const { return m_text; }
  void setShelfTextContent(std::optional<QString> text);

  // The files plus one for a text.
  int shelfEntryCount() const;

 signals:
  void shelfItemsChanged();
  void shelfImagesChanged();
  void shelfTextContentChanged();

 private:
  QList<QUrl> m_items;
  QList<QImage> m_images;
  std::optional<QString> m_text;
};
