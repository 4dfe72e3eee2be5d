// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/Snippets/SnippetDrag.h"

using namespace SnippetDrag;

// Checks that a kind and an id written as drag text parse back to the same pair, and that parse
// accepts the exact prefix and bare id only, refusing an extra character, braces or a leading
// space.
TEST(SnippetDrag, TextsRoundTripAndWhatDoesNotParseIsRefused) {
  const QUuid id = QUuid::createUuid();
  for (const Kind kind : {Kind::snippet, Kind::snippetReorder, Kind::folder}) {
    const QString payload = text(kind, id);
    EXPECT_EQ(parse(payload), (Payload{kind, id})) << payload.toStdString();
  }
  // The braces are left off because the braced form is refused below.
  const QString bare = id.toString(QUuid::WithoutBraces);
  EXPECT_EQ(parse("zelkora-snippet:" + bare)->id, id);  // lower case too
  for (const QString& bad :
       {QStringLiteral("zelkora-snippet:"), "zelkora-snippet:" + bare + "x",
        "zelkora-snippet:{" + bare + "}", "snippet:" + bare, " zelkora-snippet:" + bare,
        QStringLiteral("zelkora-snippet-folder:not-a-uuid")})
    EXPECT_FALSE(parse(bad)) << bad.toStdString();
}
