// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "App/IgnoredApps.h"

// Feeds JSON records of ignored apps to the decoder and compares the three resulting lists, or
// expects a failure with an error text.
TEST(IgnoredApps, RecordsDecodeIntoTheThreeListsOrTheWholeListFails) {
  struct Case {
    const char* name;
    const char* json;
    bool decodes;
    // Expected values in the order copies, sounds, previews; they stay empty when decoding fails.
    QStringList copies, sounds, previews;
  };
  // A flag that is absent or null counts as true, so an app is in a list unless its flag is false.
  // One record without a path fails the whole list, even with a valid record after it.
  const Case cases[] = {
      {"no flags: all three", R"([{"bundleIdentifier":"a","name":"A","path":"/a"}])", true,
       {"a"}, {"a"}, {"a"}},
      {"sound only, preview absent",
       R"([{"bundleIdentifier":"b","name":"B","path":"/b","ignoresCopies":false,"ignoresSound":true}])",
       true, {}, {"b"}, {"b"}},
      {"the full record's id is not read",
       R"([{"id":"x","bundleIdentifier":"c","name":"C","path":"/c","ignoresPreview":null}])", true,
       {"c"}, {"c"}, {"c"}},
      {"an empty list empties the sets", "[]", true, {}, {}, {}},
      {"duplicates stay in the lists",
       R"([{"bundleIdentifier":"d","name":"D","path":"/d"},{"bundleIdentifier":"d","name":"D","path":"/d"}])",
       true, {"d", "d"}, {"d", "d"}, {"d", "d"}},
      {"missing path", R"([{"bundleIdentifier":"a","name":"A"},{"bundleIdentifier":"b","name":"B","path":"/b"}])",
       false, {}, {}, {}},
      {"flag of the wrong type",
       R"([{"bundleIdentifier":"a","name":"A","path":"/a","ignoresSound":"yes"}])", false, {}, {}, {}},
      {"not an array", R"({"bundleIdentifier":"a"})", false, {}, {}, {}},
      {"not JSON", "ignored", false, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    const std::optional<IgnoredApps::Lists> lists = IgnoredApps::decode(c.json, &error);
    ASSERT_EQ(lists.has_value(), c.decodes) << error.toStdString();
    // A failure must explain itself, and there are no lists to compare then.
    if (!lists) {
      EXPECT_FALSE(error.isEmpty());
      continue;
    }
    EXPECT_EQ(lists->copies, c.copies);
    EXPECT_EQ(lists->sounds, c.sounds);
    EXPECT_EQ(lists->previews, c.previews);
  }
}
