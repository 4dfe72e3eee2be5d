#include "Managers/CloudKitRecordConversion.h"

#include <QCborArray>
#include <QCborValue>
#include <QStringDecoder>

#include "Managers/SyncLogging.h"
#include "Platform/Clock.h"

namespace {

const QString kContent = QStringLiteral("CD_content");
const QString kAssetSuffix = QStringLiteral("_ckAsset");

std::optional<QString> decodeUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

std::optional<QString> stringField(const CloudRecord& record, const QString& name) {
  const QVariant value = record.value(name);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

std::optional<QUuid> uuidFromText(const QString& text) {
  const QUuid id = QUuid::fromString(text);
  if (id.isNull()) return std::nullopt;
  return id;
}

bool hasAsciiAt(const QByteArray& data, qsizetype offset, const char* text) {
  return data.mid(offset, qsizetype(qstrlen(text))) == QByteArray(text);
}

}  // namespace

std::optional<bool> CloudKitRecordConversion::booleanField(const CloudRecord& record,
                                                           const QString& name) {
  const QVariant value = record.value(name);
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
    const qint64 number = value.toLongLong();
    if (number == 0 || number == 1) return number == 1;
  }
  return std::nullopt;
}

std::optional<QString> CloudKitRecordConversion::recordContentText(const CloudRecord& record) {
  if (record.contains(kContent)) {
    const QVariant value = record.value(kContent);
    if (value.typeId() == QMetaType::QString) return value.toString();
    if (value.typeId() == QMetaType::QByteArray) return decodeUtf8(value.toByteArray());
    return std::nullopt;
  }
  if (const auto asset = record.asset(kContent)) {
    const auto bytes = asset->readAll();
    if (!bytes) return std::nullopt;
    return decodeUtf8(*bytes);
  }
  return std::nullopt;
}

std::optional<QByteArray> CloudKitRecordConversion::recordBinaryData(const CloudRecord& record,
                                                                     const QString& name) {
  const QVariant value = record.value(name);
  if (value.typeId() == QMetaType::QByteArray && !value.toByteArray().isEmpty())
    return value.toByteArray();
  if (const auto asset = record.asset(name + kAssetSuffix)) {
    const auto bytes = asset->readAll();
    if (bytes && !bytes->isEmpty()) return *bytes;
  }
  return std::nullopt;
}

QString CloudKitRecordConversion::sniffImageFormat(const QByteArray& data) {
  if (data.startsWith(QByteArray::fromHex("89504E47"))) return QStringLiteral("png");
  if (data.startsWith(QByteArray::fromHex("FFD8FF"))) return QStringLiteral("jpg");
  if (data.startsWith(QByteArray::fromHex("47494638"))) return QStringLiteral("gif");
  if (data.startsWith(QByteArray::fromHex("52494646")) && data.size() >= 12 &&
      hasAsciiAt(data, 8, "WEBP"))
    return QStringLiteral("webp");
  if (data.startsWith(QByteArray::fromHex("000000")) && data.size() >= 12) {
    const QByteArray brand = data.mid(4, 8);
    for (const char* candidate : {"ftypheic", "ftypheix", "ftyphevc", "ftyphevx"})
      if (brand.contains(candidate)) return QStringLiteral("heic");
  }
  return QStringLiteral("png");
}

std::optional<QStringList> CloudKitRecordConversion::recordFileURLStrings(
    const CloudRecord& record) {
  const QVariant value = record.value(QStringLiteral("CD_fileURLStrings"));
  if (value.typeId() == QMetaType::QByteArray) {
    QCborParserError error;
    const QCborValue decoded = QCborValue::fromCbor(value.toByteArray(), &error);
    if (error.error == QCborError::NoError && decoded.isArray()) {
      const QCborArray array = decoded.toArray();
      QStringList texts;
      bool allTexts = true;
      for (const QCborValue& entry : array) {
        if (!entry.isString()) {
          allTexts = false;
          break;
        }
        texts.append(entry.toString());
      }
      if (allTexts) return texts;
      QStringList urls;
      bool allUrls = true;
      for (const QCborValue& entry : array) {
        if (!entry.isUrl()) {
          allUrls = false;
          break;
        }
        urls.append(entry.toUrl().toString(QUrl::FullyEncoded));
      }
      if (allUrls) return urls;
    }
    return std::nullopt;
  }
  if (value.typeId() == QMetaType::QStringList) return value.toStringList();
  if (value.typeId() == QMetaType::QVariantList) {
    QStringList texts;
    for (const QVariant& entry : value.toList()) {
      if (entry.typeId() != QMetaType::QString) return std::nullopt;
      texts.append(entry.toString());
    }
    return texts;
  }
  return std::nullopt;
}

std::optional<QUrl> CloudKitRecordConversion::fileURLFromStoredString(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const QUrl parsed(trimmed, QUrl::StrictMode);
  if (parsed.isValid() && parsed.isLocalFile()) return parsed;
  if (trimmed.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(trimmed);
  if (trimmed.toLower().startsWith(QLatin1String("file://"))) {
    const QString decoded = QUrl::fromPercentEncoding(trimmed.toUtf8());
    const QUrl url(decoded, QUrl::TolerantMode);
    if (!decoded.isEmpty() && url.isValid() && url.isLocalFile()) return url;
  }
  return std::nullopt;
}

bool CloudKitRecordConversion::isPlaceholderRecord(const CloudRecord& record,
                                                   const QString& recordName) {
  static const QString kExample = QStringLiteral("An example core data string");
  if (recordName.startsWith(QLatin1String("CD_FAKE_"))) return true;
  const auto sourceApp = stringField(record, QStringLiteral("CD_sourceApp"));
  if (sourceApp && *sourceApp == QLatin1String("com.temp.sync")) return true;
  const auto content = recordContentText(record);
  if (content && *content == QLatin1String("__TEMP_FORCE_SYNC__")) return true;
  return (sourceApp && *sourceApp == kExample) || (content && *content == kExample);
}

bool CloudKitRecordConversion::isDeletedRecord(const CloudRecord& record) {
  return booleanField(record, QStringLiteral("CD_isLocallyDeleted")).value_or(false);
}

ClipboardItemPtr CloudKitRecordConversion::makeItemFromRecord(const CloudRecord& record) {
  const QString recordName = record.recordName();
  if (isPlaceholderRecord(record, recordName)) {
    cloudKitConsoleLog(QStringLiteral("CloudKit fallback skipped record id=") + recordName +
                       QStringLiteral(" reason=placeholder_or_fake"));
    return nullptr;
  }
  std::optional<QUuid> id;
  if (const auto idText = stringField(record, QStringLiteral("CD_id"))) id = uuidFromText(*idText);
  if (!id) id = uuidFromText(recordName);
  if (!id) {
    cloudKitConsoleLog(QStringLiteral("CloudKit fallback record missing valid id recordName=") +
                       recordName);
    return nullptr;
  }
  // A tombstone must not bring a deleted item back, and a concealed record would carry content
  // that is kept encrypted on the machine it came from.
  if (isDeletedRecord(record)) {
    cloudKitConsoleLog(QStringLiteral("CloudKit fallback skipped record id=") + recordName +
                       QStringLiteral(" reason=deleted"));
    return nullptr;
  }
  const bool isConcealed = booleanField(record, QStringLiteral("CD_isConcealed")).value_or(false);
  if (isConcealed) {
    cloudKitConsoleLog(QStringLiteral("CloudKit fallback skipped record id=") + recordName +
                       QStringLiteral(" reason=concealed"));
    return nullptr;
  }

  std::optional<QString> text = recordContentText(record);
  if (text) {
    *text = text->trimmed();
    if (text->isEmpty()) text.reset();
  }
  ClipboardItem::Basics basics;
  basics.id = *id;
  const QVariant dateValue = record.value(QStringLiteral("CD_date"));
  if (dateValue.typeId() == QMetaType::QDateTime && dateValue.toDateTime().isValid())
    basics.date = dateValue.toDateTime();
  else if (record.modificationDate().isValid())
    basics.date = record.modificationDate();
  else if (record.creationDate().isValid())
    basics.date = record.creationDate();
  else
    basics.date = Clock::shared().now();
  basics.isPinned = booleanField(record, QStringLiteral("CD_isPinned")).value_or(false);
  basics.sourceAppBundleIdentifier = stringField(record, QStringLiteral("CD_sourceApp"));
  basics.isConcealed = false;

  std::optional<QUrl> sourceURL;
  if (const auto urlText = stringField(record, QStringLiteral("CD_sourceURL"))) {
    const QUrl url(*urlText, QUrl::StrictMode);
    if (url.isValid() && !url.isEmpty()) sourceURL = url;
  }
  const auto icon = recordBinaryData(record, QStringLiteral("CD_sourceAppIconData"));
  const auto imageData = recordBinaryData(record, QStringLiteral("CD_imageData"));
  std::optional<QUuid> categoryId;
  if (const auto categoryText = stringField(record, QStringLiteral("CD_categoryId")))
    categoryId = uuidFromText(*categoryText);
  QList<QUrl> fileURLs;
  if (const auto locations = recordFileURLStrings(record)) {
    for (const QString& location : *locations)
      if (const auto url = fileURLFromStoredString(location)) fileURLs.append(*url);
  }
  std::optional<QByteArray> rtfData;
  if (text) {
    const QVariant rtf = record.value(QStringLiteral("CD_rtfData"));
    if (rtf.typeId() == QMetaType::QByteArray) rtfData = rtf.toByteArray();
  }

  ClipboardItemPtr item;
  if (text && !imageData) {
    item = ClipboardItem::initWithText(basics, *text, rtfData, sourceURL, categoryId, icon);
  } else if (imageData) {
    item = ClipboardItem::initWithRepresentations(basics, std::nullopt, text, rtfData, imageData,
                                                  sniffImageFormat(*imageData), icon, sourceURL,
                                                  categoryId);
  } else if (fileURLs.size() == 1) {
    item = ClipboardItem::initWithFile(basics, fileURLs.first(), std::nullopt, sourceURL,
                                       categoryId, icon);
  } else if (fileURLs.size() >= 2) {
    item = ClipboardItem::initWithFiles(basics, fileURLs, sourceURL, categoryId, icon);
  } else {
    return nullptr;
  }
  // No access to the files was started here, so the item has none to end: ending it would
  // unbalance the access counts of the stored item that holds the same files.
  item->setIsAccessingSecurityScopedResource(false);
  item->setSourceDevice(stringField(record, QStringLiteral("CD_sourceDevice")));
  item->setLinkPreviewCanonicalURL(
      stringField(record, QStringLiteral("CD_linkPreviewCanonicalURL")));
  return item;
}
