// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SHA256Digest.h"

#include <QCryptographicHash>

namespace SHA256Digest {

// Hashes a whole byte array in one call through Qt and spells digests as hexadecimal text;
// hexDigestOf() chains the two steps.
QString hexString(const QByteArray& digest) { return QString::fromLatin1(digest.toHex()); }

QByteArray digest(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QString hexDigestOf(const QByteArray& data) { return hexString(digest(data)); }

}  // namespace SHA256Digest
