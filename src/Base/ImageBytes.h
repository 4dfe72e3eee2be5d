// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

class QImageReader;

// Images read without Qt's probe of its image plugins. A reader given no format, or one that may
// still guess it from the content (Qt's default), asks every image plugin installed whether it
// can read the bytes, which loads each plugin with the libraries it needs (TIFF, WebP, MNG,
// JPEG, SVG, ...) for the rest of the session: 1.2 MB after the first copied PNG, which Qt reads
// without any plugin. The formats most pictures come in are told here by their first bytes.
namespace ImageBytes {
// The reader's name of the format `head` (the first bytes of an image) begins with the signature
// of ("png", "jpeg", "gif", "bmp", "webp" or "tiff"); empty for other bytes and for the formats no
// reader here knows.
QByteArray formatOf(const QByteArray& head);
// Before the reader's first use: when its device (opened here when it is not) begins with a
// signature formatOf knows, the reader reads that format and guesses nothing. Other bytes are
// left to the reader's probe, as without it.
void readAsSignatureSays(QImageReader& reader);
// QImage::fromData, with readAsSignatureSays.
QImage decode(const QByteArray& bytes);
}  // namespace ImageBytes
