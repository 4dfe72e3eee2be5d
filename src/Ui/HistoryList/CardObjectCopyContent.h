// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The content of a card whose item is an object copy of another application: a purple badge
// naming the kind of object, then the best preview at hand (its decoded thumbnail, else the
// head of its text, else a note that the design is kept with the copy), centred in the content
// area with 10 around it.
namespace CardObjectCopyContent {

struct Style {
  QColor text;
  QColor secondaryText;
  double fontSize = 13;  // the list's font size
  int maxLines = 3;      // the text preview's lines
};

struct Inputs {
  QString kindLabel;
  // The text shown when there is no picture (a concealed item's is its masked text); empty:
  // the placeholder.
  QString text;
  QImage thumbnail;
  double cardWidth = 300;
};

// The head of an object's text: its first 150 characters, "..." after them when it goes on.
QString previewText(const QString& content);
// The most height a thumbnail takes: the card's width less 80.
double maxThumbnailHeight(double cardWidth);

double height(const Inputs& inputs, double width, const Style& style);
void paint(QPainter& painter, const QRectF& area, const Inputs& inputs, const Style& style);

// The localization key of the placeholder's note.
inline const char* const kDesignPreservedKey = "omniscient.design.preserved";

}  // namespace CardObjectCopyContent
