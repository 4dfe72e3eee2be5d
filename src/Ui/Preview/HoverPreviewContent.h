// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QTextBrowser>
#include <QWidget>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Text/AttributedString.h"

// The text of a hover preview: read-only, selectable, never taking the keyboard focus, with its
// links clickable. It rebuilds only when the text or the RTF changed.
class SelectableText : public QTextBrowser {
  Q_OBJECT

 public:
  static constexpr int kLayoutLimit = 50000;
  static constexpr int kLinkSearchLimit = 10000;
  // The characters of a plain text laid out and shown; the rest is counted in a closing line.
  static constexpr int kShownLimit = 20000;

  explicit SelectableText(QWidget* parent = nullptr);
  // False when nothing changed and the view was left as it was.
  bool setContent(const QString& text, const std::optional<QByteArray>& rtf);
  // Plain text with the links of its first kLinkSearchLimit UTF-16 units (none above
  // kLayoutLimit characters), as runs with anchors.
  static AttributedString linkedText(const QString& text);
  // A run of more than kLongWord characters without a space: the text is then broken anywhere
  // at the end of a line rather than at word boundaries.
  static constexpr int kLongWord = 400;
  static bool hasLongWord(const QString& text);
  // A grapheme cluster is shaped whole: one letter under thousands of combining marks (a hostile
  // copy) took most of a second. One longer than kLongCluster UTF-16 units keeps its start only.
  static constexpr int kLongCluster = 32;
  static QString withShortClusters(const QString& text);
  // The colour an RTF run keeps: near-black and near-white runs take the label colour.
  static bool keepsOwnColour(const QColor& colour);

  // Opens a clicked link (tests replace it).
  std::function<void(const QUrl&)> openLink;

 private:
  std::optional<QString> m_lastText;
  std::optional<QByteArray> m_lastRtf;
};

// The content of the hover preview for a text item.
class TextPreviewContent : public QWidget {
  Q_OBJECT
 public:
  TextPreviewContent(const QString& text, const std::optional<QByteArray>& rtf,
                     QWidget* parent = nullptr);
  SelectableText* textView() const { return m_text; }
  std::function<void()> onCloseButtonClick;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SelectableText* m_text;
};

// The content of the hover preview for an image item.
class ImagePreviewContent : public QWidget {
  Q_OBJECT
 public:
  explicit ImagePreviewContent(const QImage& image, QWidget* parent = nullptr);
  std::function<void()> onCloseButtonClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

namespace HoverPreview {
// 500 x 400 for texts.
inline constexpr QSize kTextContentSize{500, 400};
// The content size for an image of `imageSize`: at most 500 high (portrait-like) or 600 wide, plus
// the padding. An image without width or height gets the text size.
QSize imageContentSize(const QSize& imageSize);
// The text a hover preview may show of `item`: nothing of a concealed item until it is revealed.
QString previewText(const ClipboardItem& item, bool revealed);
}  // namespace HoverPreview
