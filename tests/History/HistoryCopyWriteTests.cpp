// SPDX-License-Identifier: GPL-3.0-or-later
// What a copy back to the clipboard collects for an item, built on its own: no history, no
// clipboard.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include "History/HistoryCopyWrite.h"
#include "Items/ContentSignature.h"
#include "Platform/PasteboardType.h"

namespace PT = PasteboardType;

namespace {

QJsonObject metadataOf(const HistoryCopyWrite::PendingCopy& copy) {
  for (const PasteboardItem& item : copy.write.items())
    if (const auto json = item.dataForType(PT::zelkoraMetadata))
      return QJsonDocument::fromJson(*json).object();
  return {};
}

}  // namespace

// A text goes out as its text with the signature the capture will recognise it by; a concealed
// one carries the password managers' mark, and its metadata holds no signature (a digest of the
// secret would let a reader of the clipboard test guesses against it).
TEST(HistoryCopyWrite, TextItemsCarryTheirSignatureAndAConcealedOneItsMark) {
  struct Case {
    bool concealed;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.concealed ? "concealed" : "plain");
    ClipboardItem::Basics basics;
    basics.isConcealed = c.concealed;
    const ClipboardItemPtr item = ClipboardItem::initWithText(basics, QStringLiteral("  a text \n"));
    HistoryCopyWrite::PendingCopy copy;
    HistoryCopyWrite::writeItem(item, copy);
    HistoryCopyWrite::writeMetadata(*item, copy);

    EXPECT_TRUE(copy.success);
    EXPECT_FALSE(copy.failed);
    ASSERT_EQ(copy.write.items().size(), 1);
    const PasteboardItem& written = copy.write.items().first();
    EXPECT_EQ(written.dataForType(PT::string), QByteArray("  a text \n"));
    EXPECT_EQ(copy.signature, ContentSignature::textContentSignature(QStringLiteral("a text")));
    EXPECT_EQ(written.hasType(PT::concealed), c.concealed);
    const QJsonObject metadata = metadataOf(copy);
    EXPECT_EQ(metadata.value(QStringLiteral("signature")).toString(),
              c.concealed ? QString() : *copy.signature);
    EXPECT_FALSE(metadata.value(QStringLiteral("id")).toString().isEmpty());
  }
}

// A file list goes out as the files that can still be found, one URL item each; a write whose
// branch made no signature gets the one of its files, joined in their order.
TEST(HistoryCopyWrite, FileListsWriteTheReachableFilesAndTheirSignature) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString present = dir.filePath(QStringLiteral("present.txt"));
  {
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  const QList<QUrl> urls{QUrl::fromLocalFile(present),
                         QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.txt")))};
  const ClipboardItemPtr item = ClipboardItem::initWithFiles({}, urls);

  HistoryCopyWrite::PendingCopy copy;
  copy.reachable = HistoryCopyWrite::reachableFiles(*item);
  ASSERT_TRUE(copy.reachable);
  EXPECT_EQ(*copy.reachable, QList<QUrl>{urls.first()});
  HistoryCopyWrite::writeItem(item, copy);
  EXPECT_TRUE(copy.success);
  ASSERT_EQ(copy.write.items().size(), 1);
  EXPECT_EQ(copy.write.items().first().dataForType(PT::fileURL), urls.first().toEncoded());

  HistoryCopyWrite::completeSignature(*item, copy);
  EXPECT_EQ(copy.signature,
            ContentSignature::textContentSignature(urls.at(0).toString(QUrl::FullyEncoded) +
                                                   QLatin1Char('|') +
                                                   urls.at(1).toString(QUrl::FullyEncoded)));
}
