#include "Store/CDLinkPreview.h"

#include "Store/CDValueCoding.h"

const QStringList& CDLinkPreview::attributeNames() {
  static const QStringList names = {
      QStringLiteral("canonicalURL"),   QStringLiteral("etag"),
      QStringLiteral("expiresAt"),      QStringLiteral("fetchedAt"),
      QStringLiteral("hasCachedImage"), QStringLiteral("httpStatus"),
      QStringLiteral("imageURL"),       QStringLiteral("lastModified"),
      QStringLiteral("originalURL"),    QStringLiteral("siteName"),
      QStringLiteral("source"),         QStringLiteral("summary"),
      QStringLiteral("title")};
  return names;
}

const QStringList& CDLinkPreview::columnDefinitions() {
  static const QStringList definitions = {
      QStringLiteral("canonicalURL TEXT UNIQUE"),
      QStringLiteral("etag TEXT"),
      QStringLiteral("expiresAt REAL"),
      QStringLiteral("fetchedAt REAL"),
      QStringLiteral("hasCachedImage INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("httpStatus INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("imageURL TEXT"),
      QStringLiteral("lastModified TEXT"),
      QStringLiteral("originalURL TEXT"),
      QStringLiteral("siteName TEXT"),
      QStringLiteral("source TEXT"),
      QStringLiteral("summary TEXT"),
      QStringLiteral("title TEXT"),
  };
  return definitions;
}

QVariantList CDLinkPreview::storedValues() const {
  using namespace CDValueCoding;
  return {fromString(canonicalURL), fromString(etag),         fromDate(expiresAt),
          fromDate(fetchedAt),      fromBool(hasCachedImage), fromInteger(httpStatus),
          fromString(imageURL),     fromString(lastModified), fromString(originalURL),
          fromString(siteName),     fromString(source),       fromString(summary),
          fromString(title)};
}

CDLinkPreview CDLinkPreview::fromStoredValues(const QVariantList& values) {
  using namespace CDValueCoding;
  const auto at = [&values](int i) { return i < values.size() ? values.at(i) : QVariant(); };
  CDLinkPreview row;
  row.canonicalURL = toString(at(0));
  row.etag = toString(at(1));
  row.expiresAt = toDate(at(2));
  row.fetchedAt = toDate(at(3));
  row.hasCachedImage = toBool(at(4));
  row.httpStatus = static_cast<decltype(row.httpStatus)>(toInteger(at(5)));
  row.imageURL = toString(at(6));
  row.lastModified = toString(at(7));
  row.originalURL = toString(at(8));
  row.siteName = toString(at(9));
  row.source = toString(at(10));
  row.summary = toString(at(11));
  row.title = toString(at(12));
  return row;
}

QVariant CDLinkPreview::identityValue() const { return CDValueCoding::fromString(canonicalURL); }
