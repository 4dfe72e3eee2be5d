// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

// A text with character formats over ranges of it (font, colour, underline, link anchor in
// QTextCharFormat::anchorHref). A plain value: copies share their data.
struct AttributedString {
  QString text;
  QList<QTextLayout::FormatRange> runs;

  bool isEmpty() const { return text.isEmpty(); }
};
