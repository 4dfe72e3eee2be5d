// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Pictures the program draws from its bundled SVGs (the symbols, its own icon), kept in a file
// between runs so that a start draws none of them again. Each is kept by a key of its own (a
// name and a size) with the digest of the SVG it was drawn from: a picture of another SVG is not
// found. Main thread only.
namespace KeptRenderings {

// The picture kept under `key`, drawn from the SVG of `digest`.
std::optional<QImage> find(const QString& key, const QByteArray& digest);
// Keeps `image` (Format_Alpha8 or Format_ARGB32_Premultiplied; others are converted to the
// latter) under `key`; the file is written two seconds after the first new picture (on a thread of
// its own), and at quit.
void keep(const QString& key, const QByteArray& digest, const QImage& image);

// The file ("renderings.cache" in the caches folder unless set; none is kept when empty).
// Setting it forgets the pictures read from the one before.
void setFile(const QString& path);
QString file();
// Writes the pictures kept since the file was read, once a write under way is done; false when it
// could not be written.
bool save();

}  // namespace KeptRenderings
