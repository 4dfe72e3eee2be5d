// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

class QPainter;

// The content of a card whose item is shown as a picture: a symbol and the name when previews
// are off, a preview of adjustable height with a caption, or a picture that fills the content
// area with the name over its bottom edge; and the dimmed placeholder while no thumbnail is
// decoded yet. Only thumbnails that are already decoded are drawn; nothing here decodes.
namespace CardImageContent {

enum class Form { compact, preview, fill };
Form form(const EnhancedClipboardCardSettings& settings);

// The height of the non-filling preview: 140 times the size factor held to 0.3..2.0.
double previewHeight(double imagePreviewSize);

// The item's file name, else the last part of its file's path; none when neither exists.
std::optional<QString> displayName(const ClipboardItem& item);
// The name and the size, those present and not empty, joined by " • ".
QString captionText(const std::optional<QString>& name, const std::optional<QString>& size);

struct Style {
  QColor text;
  QColor secondaryText;
  double fontSize = 13;  // the list's font size
};

// The height the content wants at `width` when the card frame has not measured it; `thumbnail`
// is the decoded picture's size (empty when none).
double height(Form form, const ClipboardItem& item, const QSizeF& thumbnail, double width,
              const EnhancedClipboardCardSettings& settings, const Style& style, bool isScrolling);
double placeholderHeight(const ClipboardItem& item, double width, const Style& style);

// Draws the picture in the form the settings choose. The size text is formatted (and kept on
// the item) only while the list is still.
void paint(QPainter& painter, const QRectF& area, ClipboardItem& item, const QImage& image,
           const EnhancedClipboardCardSettings& settings, const Style& style, bool isScrolling);
void paintPlaceholder(QPainter& painter, const QRectF& area, const ClipboardItem& item,
                      const Style& style);

// Where the sized preview draws its picture inside `area` (for a thumbnail of `thumbnail` size).
QRectF previewFrame(const QRectF& area, const QSizeF& thumbnail, double maxHeight);

}  // namespace CardImageContent
