// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

class QLabel;
class QVBoxLayout;
class QuickLookMediaView;

// What the Quick Look window shows of one item, worked out without a window.
struct QuickLookContent {
  enum class Kind { none, text, richText, image, pdf, media, file, link };
  Kind kind = Kind::none;
  // The file's name, a link's address, else the kind's word.
  QString title;
  // The window's title: the kind's word, then what the item's card names it by (a text's first
  // words, a file's name, a link's address) cut to kWindowTitleNameLength characters; the word
  // alone for a concealed item.
  QString windowTitle;
  static constexpr int kWindowTitleNameLength = 60;
  QString text;
  std::optional<QByteArray> rtf;
  QImage image;
  QUrl url;
  // Label and value lines under a file's icon (kind, size, modified, path).
  QList<std::pair<QString, QString>> details;
  // Why a file could not be shown, for the user.
  QString problem;
  // A media file that is sound only (else a video).
  bool audio = false;

  // Where the picture is read from, away from the GUI thread: an image item's own bytes, its
  // bytes in the store or its image file, or a PDF whose first page is drawn. Set (with `image`
  // still null) while the picture is to be read.
  struct PictureSource {
    std::optional<QByteArray> bytes;
    std::optional<QUuid> storedItem;
    QString path;
    QString pdfPath;
    bool isSet() const { return bytes || storedItem || !path.isEmpty() || !pdfPath.isEmpty(); }
  };
  PictureSource pictureSource;
  // The picture of `source` (a null image when it cannot be read). Blocks on the disk.
  // A PDF whose pages cannot be drawn at all (no PDF library) leaves why in `problem`.
  static QImage readPicture(const PictureSource& source, QString* problem = nullptr);
  // A text file whose text is read on a worker; set (with `text` still empty) until then.
  QString textPath;
  // The text of the file at `path`, or nullopt when it cannot be read. Blocks on the disk.
  static std::optional<QString> readText(const QString& path);

  // The first page of a PDF is rendered this wide, in pixels.
  static constexpr int kPdfPageWidth = 1200;

  // The content of `item`: its image, its first file (an image, a PDF's first page, a text file's
  // text, an audio or video file to play, or another file's icon and details), a link, or its
  // text. A concealed item
  // that is not revealed has no content. An image not decoded yet comes with its
  // `pictureSource`, a text file with its `textPath`; `unreadable` gives what shows when that
  // picture or text could not be read.
  static QuickLookContent of(const ClipboardItem& item, bool revealed, bool unreadable = false);

 private:
  static QuickLookContent shownOf(const ClipboardItem& item, bool revealed, bool unreadable);
  static QString windowTitleOf(const ClipboardItem& item, const QuickLookContent& c);
};

// Quick Look: a preview window of our own for one item, with the arrow keys stepping through the
// list the item came from. A link's page shows in the web preview panel, which hands the list
// back when its arrow keys reach another kind of item; without the web engine, links open in the
// default browser. Audio and video files play through the shared media player factory. Concealed
// items are shown only after the reveal gate allows it.
class QuickLookHelper : public QObject {
  Q_OBJECT

 public:
  explicit QuickLookHelper(QObject* parent = nullptr);
  ~QuickLookHelper() override;

  using Navigate = std::function<void(const ClipboardItemPtr& item, int index)>;

  // Shows one item; with a list, the arrow keys walk it from `index`.
  void showPreview(const ClipboardItemPtr& item, QWidget* from = nullptr);
  void showPreview(const ClipboardItemPtr& item, const QList<ClipboardItemPtr>& list, int index,
                   Navigate onNavigate, QWidget* from = nullptr);
  // Closes the preview window, else the web preview panel.
  void close();
  // Whether the preview window or the web preview panel shows.
  bool isVisible() const;
  // The web preview panel's hand-over: previews `item` with the arrow keys walking `list`.
  void resumeAfterWebPreview(const ClipboardItemPtr& item, const QList<ClipboardItemPtr>& list,
                             int index);
  // Whether links show in the web preview panel (else in the browser); on by default.
  void setUsesWebPanel(bool on) { m_useWebPanel = on; }
  // The history views' Space: closes an open preview, else previews `item` with the arrow keys
  // walking `displayed` (its concealed items left out) and `onNavigate` told of each move.
  // True when a preview was opened.
  bool toggle(const ClipboardItemPtr& item, const QList<ClipboardItemPtr>& displayed,
              Navigate onNavigate, QWidget* from = nullptr);

  // Items whose preview is their web page.
  static bool usesWebPreview(const ClipboardItem& item);

  // Left/Up go back, Right/Down forward, wrapping; true when the key was one of the four.
  bool handleArrowKey(int qtKey);
  void navigateToIndex(int index);
  int currentIndex() const { return m_index; }

  QWidget* window() const;
  const QuickLookContent& content() const { return m_content; }
  // The player of the audio or video file shown now (none for other content, or while media
  // cannot be played: then the file's icon and details show).
  QuickLookMediaView* mediaView() const;

  // Opens a link in the default browser (tests replace it).
  std::function<bool(const QUrl&)> openLink;
  // Whether the view that opens the preview has revealed a concealed item already (such an item
  // is shown and walked without asking the reveal gate again).
  std::function<bool(const ClipboardItem&)> isRevealed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Where the preview of `wanted` size goes on a screen whose free area is `available`: in the
  // roomiest part of it beside `beside` (the window it was opened from, such as the docked
  // history), never under it while that part can hold a readable preview; else centred. The
  // window manager's `frame` around it, title bar included, is kept inside that part too; the
  // rectangle given is the window's own.
  static QRect placement(const QRect& available, const QRect& beside, QSize wanted,
                         const QMargins& frame);
  void present(const ClipboardItemPtr& item);
  // Shows m_content, and starts reading its picture when it has none yet.
  void showContent(const ClipboardItemPtr& item);
  void render();

  QList<ClipboardItemPtr> m_items;
  int m_index = 0;
  Navigate m_onNavigate;
  QPointer<QWidget> m_window;
  QPointer<QWidget> m_from;
  QPointer<QuickLookMediaView> m_media;
  QuickLookContent m_content;
  quint64 m_request = 0;
  bool m_useWebPanel = true;
};
