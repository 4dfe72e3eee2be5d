// SPDX-License-Identifier: GPL-3.0-or-later
// History rows are read column by column straight into StoredClipboardItem. These tests hold that
// reader to the value coding of the other entities (QVariant per column, then
// StoredClipboardItem::fromStoredValues) for stored values of every storage class, written behind
// the connection's back.

#include <QCborArray>
#include <QCborValue>

#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/StoreConnection.h"
#include "Support/StoreTestSupport.h"

namespace {

// Checks the reader that turns ClipboardItem table rows into StoredClipboardItem. The first test
// inserts rows with raw SQL, fetches them through the connection and compares each with what
// genericRow builds from the same row number, so the generic path supplies the expected values.
// The other tests cover failing requests, reading in turns against a single fetch, and the sharing
// of equal source values between rows. They all work on the fixture's stack, so loadStack must
// succeed before mainConnection is used.
QByteArray cbor(const QCborArray& array) { return QCborValue(array).toCbor(); }

// Every attribute of the row with this row number, as the generic path reads it.
StoredClipboardItem genericRow(SqliteDatabase& db, qint64 pk) {
  // The same list orders the SELECT and the values handed to fromStoredValues, so position i means
  // the same attribute in both. Another column order here would put values into the wrong fields.
  const QStringList& attributes = StoredClipboardItem::attributeNames();
  QString sql = QStringLiteral("SELECT ");
  for (int i = 0; i < attributes.size(); ++i)
    sql +=
        (i ? QStringLiteral(", \"") : QStringLiteral("\"")) + attributes.at(i) + QLatin1Char('"');
  sql += QStringLiteral(" FROM ClipboardItem WHERE pk = ?");
  SqliteStatement statement = db.prepare(sql);
  // EXPECT is used because the function returns a value, and googletest's ASSERT macros need a
  // void function. A failure here is therefore recorded but does not stop the function.
  EXPECT_TRUE(statement.isValid() && statement.bind(1, pk));
  EXPECT_EQ(statement.step(), SqliteStatement::StepResult::Row);
  QVariantList values;
  // Result columns count from 0, while the parameter bound above counts from 1.
  for (int i = 0; i < attributes.size(); ++i) values.append(statement.value(i));
  StoredClipboardItem row = StoredClipboardItem::fromStoredValues(values);
  // The row number is only in the WHERE clause, not among the selected attributes, so it has to be
  // set by hand.
  row.objectID = pk;
  return row;
}

}  // namespace

TEST_F(StoreTest, HistoryRowsReadEveryStoredValueLikeTheValueCoding) {
  ASSERT_TRUE(loadStack());
  StoreConnection& context = stack->mainConnection();
  // The inserts and the generic reads below run on the connection's own database handle, so they
  // see the same rows as its fetches without a second open file.
  SqliteDatabase& db = *context.database();

  struct Case {
    const char* attribute;
    QVariant stored;  // bound as is: text, blob, integer, real or NULL
  };
  // The explicit length matters: built from the pointer alone, the QByteArray would end at the NUL
  // and hold 1 byte. The size less the literal's terminator gives 12.
  static const char garbageBytes[] = "\xff\x00\x13 not cbor";
  const QByteArray garbage(garbageBytes, sizeof garbageBytes - 1);  // with its NUL byte
  // Each entry names one attribute and the raw value to store in it. No expected result is listed,
  // because genericRow works it out from the stored row; a new case needs only its line here.
  const std::vector<Case> cases = {
      {"content", QStringLiteral("plain text")},
      {"content", QString(QLatin1String(""))},
      {"content", QStringLiteral("Grüße 👋🏽 \u2028 line")},
      {"content", QByteArray("bytes, not text")},
      {"content", qint64(42)},
      {"content", QVariant()},
      {"categoryId", QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301")},
      {"categoryId", QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")},
      {"categoryId", QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}")},
      {"categoryId", QStringLiteral("00000000-0000-0000-0000-000000000000")},
      {"categoryId", QStringLiteral("not a uuid")},
      {"categoryId", QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c330é")},
      {"categoryId", QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301 trailing")},
      {"categoryId", QString(QLatin1String(""))},
      {"categoryId", QByteArray("3f2504e0-4f89-11d3-9a0c-0305e82c3301")},
      {"date", 1700000000.1234},
      {"date", -86400.5},
      {"date", qint64(1700000000)},
      {"date", QStringLiteral("2024-01-01")},
      {"isPinned", qint64(2)},
      {"isPinned", 0.4},
      {"isPinned", 0.6},
      {"isPinned", -1.7},
      {"isPinned", QStringLiteral("1")},
      {"isConcealed", QByteArray("\x01", 1)},
      {"isLocallyDeleted", qint64(1)},
      {"fileURLStrings", cbor({QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b c.png")})},
      {"fileURLStrings", cbor({})},
      {"fileURLStrings", cbor({QStringLiteral("/tmp/a"), 7})},
      {"fileURLStrings", garbage},
      {"fileURLStrings", QStringLiteral("/tmp/a.txt")},
      {"fileBookmarkDatas", cbor({QByteArray("one"), QByteArray()})},
      {"fileBookmarkDatas", cbor({QStringLiteral("text, not bytes")})},
      {"tags", cbor({QStringLiteral("work")})},
      {"tags", garbage},
      {"imageData", QByteArray("", 0)},
      {"imageData", garbage},
      {"imageData", QStringLiteral("text, not bytes")},
      {"rtfData", QByteArray("{\\rtf1 x}")},
      {"rawPasteboardData", garbage},
      {"fileData", QByteArray(70000, 'f')},
      {"fileBookmarkData", QByteArray("bookmark")},
      {"sourceAppIconData", qint64(5)},
      {"extractedText", QStringLiteral("recognised")},
      {"extractedText", QByteArray("recognised")},
      {"ocrProcessingStatus", QStringLiteral("done")},
      {"sourceApp", QStringLiteral("org.gnome.TextEditor")},
      {"sourceDevice", 3.5},
      {"sourceURL", QStringLiteral("https://example.org/?q=a b")},
      {"linkPreviewCanonicalURL", QStringLiteral("https://example.org/")},
      {"id", QStringLiteral("00000000-0000-0000-0000-000000000000")},
      {"id", QStringLiteral("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}")},
      {"id", QStringLiteral("nonsense")},
      {"id", QVariant()},
  };

  // One row per case; a base of ordinary values with the case's attribute replaced.
  std::vector<qint64> pks;
  for (const Case& c : cases) {
    const QString attribute = QString::fromLatin1(c.attribute);
    QStringList columns = {QStringLiteral("id"), QStringLiteral("content"), QStringLiteral("date"),
                           QStringLiteral("sourceApp")};
    QVariantList values = {QUuid::createUuid().toString(QUuid::WithoutBraces),
                           QStringLiteral("base"), 1700000000.0, QStringLiteral("base.app")};
    // A case on one of the four base columns replaces that value, and any other attribute becomes
    // a fifth column. For "content" the index is 1 and "base" is overwritten; for "isPinned" it is
    // -1 and the column is appended. Either way each column is named once and values stay in step
    // with columns.
    const qsizetype at = columns.indexOf(attribute);
    if (at >= 0) {
      values[at] = c.stored;
    } else {
      columns.append(attribute);
      values.append(c.stored);
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks.append(QStringLiteral("?"));
    // The join supplies the quotes between names and the template the outer pair, so id and
    // content become ("id", "content") VALUES (?,?). The values are bound rather than written into
    // the SQL, which keeps their types.
    SqliteStatement insert =
        db.prepare(QStringLiteral("INSERT INTO ClipboardItem (\"%1\") VALUES (%2)")
                       .arg(columns.join(QStringLiteral("\", \"")), marks.join(u',')));
    ASSERT_TRUE(insert.isValid() && insert.bindAll(values) && insert.run())
        << c.attribute << ": " << db.lastError().toStdString();
    // Rows are found again by row number, since some cases store NULL or unreadable text as the
    // id. pks[i] belongs to cases[i].
    pks.push_back(db.lastInsertRowId());
  }

  // Read back together, in one fetch with a sort and a predicate, as the history load does.
  StoreQuery request = StoreQuery::where(QStringLiteral("pk > ?"), {qint64(0)});
  request.sortDescriptors = {{QStringLiteral("date"), false}};
  QString error;
  const std::vector<StoredClipboardItem> rows = context.fetch<StoredClipboardItem>(request, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  // The predicate must match every inserted row, and a value that does not decode must not make
  // the fetch drop its row.
  ASSERT_EQ(rows.size(), cases.size());
  // The map points into rows, which must stay alive and unchanged while it is used. It undoes the
  // date sort, as the fetch order is not the order of the cases.
  std::map<qint64, const StoredClipboardItem*> byPk;
  for (const StoredClipboardItem& row : rows) byPk[row.objectID] = &row;

  for (size_t i = 0; i < cases.size(); ++i) {
    // The trace names the attribute, the value and its type for a failing case. The cut to 60
    // characters keeps the 70000-byte blob out of the message.
    SCOPED_TRACE(std::string(cases[i].attribute) + " = " +
                 cases[i].stored.toString().left(60).toStdString() + " (" +
                 (cases[i].stored.isValid() ? cases[i].stored.typeName() : "NULL") + ")");
    ASSERT_TRUE(byPk.count(pks[i]));
    const StoredClipboardItem& direct = *byPk[pks[i]];
    const StoredClipboardItem expected = genericRow(db, pks[i]);
    EXPECT_EQ(direct.storedValues(), expected.storedValues());
    // Presence is checked apart from the stored values, so an absent value and a present one are
    // told apart even where both would be written alike.
    EXPECT_EQ(direct.id.has_value(), expected.id.has_value());
    EXPECT_EQ(direct.categoryId.has_value(), expected.categoryId.has_value());
    EXPECT_EQ(direct.content.has_value(), expected.content.has_value());
    // Bytes that do not decode, such as the garbage in tags, must not mark the row's payload as
    // unreadable.
    EXPECT_EQ(direct.payloadUnreadable, false);
  }

  // The typed shortcut and a limited fetch take the same reader.
  const StoredClipboardItem& first = *byPk[pks[0]];
  // The first case replaces only content, so its row has a freshly made id that can be looked up.
  const std::optional<StoredClipboardItem> one = context.clipboardItem(*first.id);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->storedValues(), first.storedValues());
  EXPECT_EQ(one->objectID, first.objectID);
}

TEST_F(StoreTest, HistoryRowFetchReportsBadRequests) {
  ASSERT_TRUE(loadStack());
  StoreConnection& context = stack->mainConnection();
  // One row is present, so an empty result below comes from the refused request and not from an
  // empty table.
  context.insert(textItem(QStringLiteral("one")));
  ASSERT_TRUE(context.save());

  QString error;
  StoreQuery badSort;
  badSort.sortDescriptors = {{QStringLiteral("nope"), true}};
  EXPECT_TRUE(context.fetch<StoredClipboardItem>(badSort, &error).empty());
  EXPECT_TRUE(error.contains(QStringLiteral("nope")));

  EXPECT_TRUE(
      context.fetch<StoredClipboardItem>(StoreQuery::where(QStringLiteral("no_column = 1")), &error)
          .empty());
  EXPECT_FALSE(error.isEmpty());

  // The error string still holds the message of the failed fetch, so this also shows that a
  // successful fetch clears it.
  EXPECT_EQ(context.fetch<StoredClipboardItem>({}, &error).size(), 1u);
  EXPECT_TRUE(error.isEmpty());
}

// A long history is read a turn of rows at a time: the turns together are exactly the rows of
// one fetch, in its order.
TEST_F(StoreTest, HistoryRowsReadInTurnsAreTheRowsOfOneFetch) {
  ASSERT_TRUE(loadStack());
  StoreConnection& context = stack->mainConnection();
  for (int i = 0; i < 23; ++i) {
    StoredClipboardItem row = textItem(QStringLiteral("row %1").arg(i), i);
    // Rows 0, 5, 10, 15 and 20 are pinned, which leaves 18 of the 23 for the request.
    row.isPinned = i % 5 == 0;
    context.insert(row);
  }
  ASSERT_TRUE(context.save());
  StoreQuery request = StoreQuery::where(QStringLiteral("isPinned = ?"), {StoredValueCoding::fromBool(false)});
  request.sortDescriptors = {{QStringLiteral("date"), false}};
  QString error;
  const std::vector<StoredClipboardItem> whole = context.fetch<StoredClipboardItem>(request, &error);
  ASSERT_EQ(whole.size(), 18u);

  struct Case {
    size_t turnRows;
    std::vector<size_t> turns;
  };
  // With 18 rows, turns of 5 end in a short one of 3, turns of 6 divide evenly and must not be
  // followed by an empty turn, and a limit of 100 gives a single turn.
  for (const Case& c : std::vector<Case>{{5, {5, 5, 5, 3}}, {6, {6, 6, 6}}, {100, {18}}}) {
    std::vector<size_t> turns;
    std::vector<StoredClipboardItem> read;
    // A leftover message shows that a successful read clears the error itself.
    error = QStringLiteral("stale");
    ASSERT_TRUE(context.fetchClipboardItemRowsInTurns(
        request, c.turnRows,
        [&](std::vector<StoredClipboardItem>& rows) {
          turns.push_back(rows.size());
          // The taker receives the rows by mutable reference and may move them out; returning true
          // asks for the next turn.
          for (StoredClipboardItem& row : rows) read.push_back(std::move(row));
          return true;
        },
        &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(turns, c.turns) << c.turnRows;
    ASSERT_EQ(read.size(), whole.size());
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].storedValues(), whole[i].storedValues()) << i;
      EXPECT_EQ(read[i].objectID, whole[i].objectID) << i;
    }
  }

  // The taker stops the read.
  int calls = 0;
  // The first call returns true and the second false, so the read ends after 2 of the 5 turns that
  // 18 rows would need. Being stopped by the taker still counts as success.
  EXPECT_TRUE(context.fetchClipboardItemRowsInTurns(request, 4, [&](std::vector<StoredClipboardItem>&) {
    return ++calls < 2;
  }));
  EXPECT_EQ(calls, 2);

  // A request the table cannot answer hands nothing over and says why.
  calls = 0;
  // The error was empty after the loop above and the stopped read was not given it, so a message
  // here comes from this call.
  EXPECT_FALSE(context.fetchClipboardItemRowsInTurns(
      StoreQuery::where(QStringLiteral("no_column = 1")), 4,
      [&](std::vector<StoredClipboardItem>&) { return ++calls > 0; }, &error));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(StoreTest, HistoryRowsShareTheSourceValuesTheyHaveAlike) {
  ASSERT_TRUE(loadStack());
  StoreConnection& context = stack->mainConnection();
  const QByteArray icon = QByteArray("\x89PNG icon bytes", 15).repeated(20);
  for (int i = 0; i < 6; ++i) {
    StoredClipboardItem row = textItem(QStringLiteral("row %1").arg(i), i);
    row.sourceApp = i == 5 ? QStringLiteral("org.example.Other") : QStringLiteral("org.example.Editor");
    row.sourceDevice = QStringLiteral("desk");
    // Row 5 differs in its app and has no icon, but has the same device as the others.
    row.sourceAppIconData = i == 5 ? std::optional<QByteArray>() : icon;
    context.insert(row);
  }
  ASSERT_TRUE(context.save());
  StoreQuery request;
  // The row numbers have one digit, so sorting by text gives the order of insertion and puts the
  // odd row at index 5.
  request.sortDescriptors = {{QStringLiteral("content"), true}};
  QString error;
  const std::vector<StoredClipboardItem> rows = context.fetch<StoredClipboardItem>(request, &error);
  ASSERT_EQ(rows.size(), 6u) << error.toStdString();
  ASSERT_EQ(rows[5].content, QStringLiteral("row 5"));
  for (const StoredClipboardItem& row : rows) {
    ASSERT_TRUE(row.sourceApp && row.sourceDevice);
    // Equal constData pointers mean one shared buffer, which comparing the strings by value would
    // not show. The call does not detach a shared QString.
    EXPECT_EQ(row.sourceDevice->constData(), rows[0].sourceDevice->constData());
  }
  // Equal values read from different rows are one buffer; another value keeps its own.
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(*rows[i].sourceApp, QStringLiteral("org.example.Editor"));
    EXPECT_EQ(rows[i].sourceApp->constData(), rows[0].sourceApp->constData()) << i;
    ASSERT_TRUE(rows[i].sourceAppIconData);
    EXPECT_EQ(*rows[i].sourceAppIconData, icon);
    EXPECT_EQ(rows[i].sourceAppIconData->constData(), rows[0].sourceAppIconData->constData()) << i;
  }
  EXPECT_EQ(*rows[5].sourceApp, QStringLiteral("org.example.Other"));
  EXPECT_NE(rows[5].sourceApp->constData(), rows[0].sourceApp->constData());
  EXPECT_FALSE(rows[5].sourceAppIconData);

  // The items made of the rows keep sharing them.
  StoredClipboardItem firstRow = rows[0], secondRow = rows[1];
  const ClipboardItemPtr first = ClipboardItemRowMapping::toClipboardItem(firstRow);
  const ClipboardItemPtr second = ClipboardItemRowMapping::toClipboardItem(secondRow);
  ASSERT_TRUE(first && second && first->sourceAppBundleIdentifier());
  EXPECT_EQ(first->sourceAppBundleIdentifier()->constData(),
            second->sourceAppBundleIdentifier()->constData());
}
