// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <functional>

class QPainter;

// The content of a card whose item refers to files: one file as its icon, name and type (with
// an orange question mark while the file cannot be reached); several files as a small fanned
// stack of up to three pictures with the count and the first names; and the folder with a
// question mark, the item's summary and "File not found" when every file is gone and no
// picture of the item is left. Nothing here reads a file: icons and pictures are handed in.
namespace CardFileContent {

struct Style {
  QColor text;
  QColor secondaryText;
  // Behind the missing-file badge.
  QColor windowBackground;
  double fontSize = 13;  // the list's font size
};

// The fanned stack: `count` pictures shown (at most 3), the picture at `index` (0 lies at the
// bottom) turned by `rotation` degrees (clockwise) and moved by `offset`.
struct Placement {
  double rotation = 0;
  QPointF offset;
  bool operator==(const Placement&) const = default;
};
Placement placement(int count, int index);
// The square the stack takes and the bound of each picture: 110 and 70 on cards under 150
// wide, else 150 and 100.
double stackAreaSide(double cardWidth);
double pictureSide(double cardWidth);
// The width of the stack's captions: the card's width less 24, at least 80.
double captionWidth(double cardWidth);
// An image fitted into a square of `side` (a height of 0 or less: the whole square).
QSizeF fitInSquare(const QSizeF& image, double side);
// "N files" for all the files, and the first two names (", ..." after them when there are three
// or more).
QString countLine(qsizetype count);
QString namesLine(const QList<QUrl>& urls);
// The file's extension in capitals (empty without one).
QString typeLine(const QUrl& url);

// The icon of a file of any kind, looked up once per path for the whole program (GUI thread).
QImage fileIcon(const QUrl& url);

// Heights the content wants at a content width (the card frame's measure).
double singleFileHeight(const QUrl& url, double width, const Style& style);
double multipleFilesHeight(const QList<QUrl>& urls, double cardWidth, const Style& style);
double missingFileHeight(const QString& summary, double width, const Style& style);

void paintSingleFile(QPainter& painter, const QRectF& area, const QUrl& url, bool reachable,
                     const QImage& icon, const Style& style);
// `picture` gives the decoded picture of an image file (null: its icon is drawn).
void paintMultipleFiles(QPainter& painter, const QRectF& area, const QList<QUrl>& urls,
                        double cardWidth, const std::function<QImage(const QUrl&)>& picture,
                        const Style& style);
void paintMissingFile(QPainter& painter, const QRectF& area, const QString& summary,
                      const Style& style);

}  // namespace CardFileContent
