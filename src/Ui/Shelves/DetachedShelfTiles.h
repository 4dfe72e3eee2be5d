// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QToolButton>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;

// A borderless button showing one symbol in a frame `width` wide and 22 high, centred.
QToolButton* makeShelfIconButton(const QString& symbol, int width, const QString& toolTip,
                                 QWidget* parent = nullptr);

// Whether the file is drawn from its own pixels (an image by its type) or from its icon.
bool isImageFileURL(const QUrl& url);

// A drag source of a list of files: a press that moves far enough starts a system drag of the
// files (copy only), with the first file's icon. It reports the pointer entering and leaving, and
// the start and end of each drag (whether the files were dropped outside this window), so that a
// preview window can stay up while its files are dragged.
class ShelfDragSource : public QWidget {
  Q_OBJECT
 public:
  using Payload = std::function<QList<QUrl>()>;
  explicit ShelfDragSource(QWidget* parent = nullptr) : QWidget(parent) {}
  void setDragPayload(Payload payload) { m_payload = std::move(payload); }

 signals:
  void clicked();
  void doubleClicked();
  void hoverChanged(bool hovered);
  void dragStarted();
  void dragEnded(bool droppedOutsideWindow);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Payload m_payload;
  QPoint m_pressPos;
  bool m_pressed = false;
  bool m_dragged = false;
};

// The whole shelf as one fanned pile of its last three files with a count badge.
class DetachedShelfStackTile : public ShelfDragSource {
  Q_OBJECT
 public:
  explicit DetachedShelfStackTile(QList<QUrl> urls, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QList<QUrl> m_urls;
  bool m_hovered = false;
};

// One shelf file in the grid or in the list: selection mark, picture or icon, name, and a
// remove button shown while the pointer is over it.
class DetachedShelfFileTile : public ShelfDragSource {
  Q_OBJECT
 public:
  enum class Style { grid, list };
  DetachedShelfFileTile(Style style, QUrl url, bool selected, QWidget* parent = nullptr);

  const QUrl& url() const { return m_url; }
  bool isSelected() const { return m_selected; }
  void setSelected(bool selected);
  QToolButton* removeButton() const { return m_remove; }
  // What the tile draws for the file: in the grid its picture (an image file's pixels, else its
  // icon), in the list its icon.
  const QImage& picture() const { return m_picture; }
  QSize sizeHint() const override;

 signals:
  void removeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setHovered(bool hovered);
  void updateAccessibility();

  Style m_style;
  QUrl m_url;
  bool m_selected = false;
  bool m_hovered = false;
  QImage m_picture;
  bool m_pictureIsImage = false;
  QToolButton* m_remove = nullptr;
};
