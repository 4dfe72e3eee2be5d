// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class ShelfDragSource;

// The content of the floating copy preview: the files of the latest copy as a placeholder, one
// picture, one file row, a fanned stack of up to three cards (Settings::copyStackStacked, default on) or a
// list, with a close button and a glow while the pointer is over the preview. In copy preview mode it
// draws the copy preview's file view or stack instead, without close button or glow. Sizes follow
// Settings::copyStackMaxDimension. Every single file, row and the stack can be dragged out; the view
// reports each drag so that its window stays up meanwhile. It never changes the files.
class CopyStackView : public QWidget {
  Q_OBJECT
 public:
  enum class Mode { standard, copyPreview, stacked, list, singleImage };
  enum class Presentation { empty, singleImage, fileRow, stacked, list, copyPreviewFile, copyPreviewStack };

  struct Sizes {
    double rowIcon;
    double rowNameWidth;
    double stackSide;
    double stackCard;
  };
  static Sizes sizesFor(double maxDimension);

  struct CardGeometry {
    double rotation = 0;  // degrees
    double x = 0;
    double y = 0;
  };
  // Card `index` of `count` drawn cards.
  static CardGeometry stackCardGeometry(int index, int count);

  // What a list of files is shown as: `imageLoads` tells whether the single file's picture
  // could be read.
  static Presentation presentationFor(Mode mode, const QList<QUrl>& files, bool isImage,
                                      bool imageLoads, bool useStackedView);

  CopyStackView(Mode mode, QList<QUrl> files, bool overlayFilename,
                std::function<void()> closeAction,
                std::optional<double> copyPreviewSide = std::nullopt, QWidget* parent = nullptr);

  Presentation presentation() const { return m_presentation; }

 signals:
  // A drag of the preview's files began, and ended (outside the window when true).
  void dragStarted();
  void dragEnded(bool droppedOutsideWindow);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildContent();
  QWidget* fileRow(const QUrl& url, QWidget* parent);
  ShelfDragSource* dragSource(QList<QUrl> files, QWidget* parent);

  Mode m_mode;
  QList<QUrl> m_files;
  bool m_overlayFilename;
  std::function<void()> m_closeAction;
  double m_copyPreviewSide;
  Presentation m_presentation = Presentation::empty;
  QWidget* m_content = nullptr;
  QWidget* m_closeButton = nullptr;
  QWidget* m_glow = nullptr;
};
