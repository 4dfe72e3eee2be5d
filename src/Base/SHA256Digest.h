// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// SHA-256 digests as text.
namespace SHA256Digest {
// The 32 bytes of `digest` in order, each as two lower-case hexadecimal digits, no separator.
QString hexString(const QByteArray& digest);
// The SHA-256 digest of `data`.
QByteArray digest(const QByteArray& data);
// hexString(digest(data)).
QString hexDigestOf(const QByteArray& data);
}  // namespace SHA256Digest
