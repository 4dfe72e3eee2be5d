// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QHash>
#include <QRandomGenerator>
#include <QUuid>
#include <vector>

#include "History/SavedRevisions.h"

// The saved stamps must answer as a plain table of identifier to stamp would, through the
// merges of its changes into its array, whatever the order of inserts, removals and clears.
TEST(SavedRevisionsTest, AnswersAsAPlainTableThroughMergesRemovalsAndClears) {
  struct Case {
    const char* name;
    quint64 firstStamp;
    quint64 stampSpread;  // how far apart the stamps of one run may lie
  };
  const Case cases[] = {
      {"close stamps", 1, 50'000},
      {"stamps far apart (beyond 32 bits)", 7, quint64(1) << 40},
      {"stamps near the top", ~quint64(0) - (quint64(1) << 34), quint64(1) << 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRandomGenerator random(42);
    std::vector<QUuid> ids;
    for (int i = 0; i < 6000; ++i) ids.push_back(QUuid::createUuid());
    SavedRevisions saved;
    QHash<QUuid, quint64> plain;
    QHash<QUuid, quint64> last;  // every identifier's last stamp, removed or not
    auto stamp = [&] { return c.firstStamp + random.bounded(quint64(c.stampSpread)); };
    auto expectSame = [&](int step) {
      for (int k = 0; k < 200; ++k) {
        const QUuid& id = ids[random.bounded(int(ids.size()))];
        const auto it = plain.constFind(id);
        if (it != plain.cend()) {
          ASSERT_TRUE(saved.holds(id, *it)) << "step " << step;
          ASSERT_FALSE(saved.holds(id, *it + 1)) << "step " << step;
        } else {
          // Not the stamp it had before its removal either.
          ASSERT_FALSE(saved.holds(id, last.value(id, stamp()))) << "step " << step;
        }
      }
    };
    // A start-up's bulk of notes first, then a mix of saves, failures and deletions.
    for (const QUuid& id : ids) {
      const quint64 s = stamp();
      saved.insert(id, s);
      plain.insert(id, s);
      last.insert(id, s);
    }
    expectSame(0);
    for (int step = 1; step <= 30000; ++step) {
      const QUuid& id = ids[random.bounded(int(ids.size()))];
      const int op = random.bounded(100);
      if (op < 60) {
        const quint64 s = stamp();
        saved.insert(id, s);
        plain.insert(id, s);
        last.insert(id, s);
      } else if (op < 99) {
        saved.remove(id);
        plain.remove(id);
      } else if (random.bounded(20) == 0) {
        saved.clear();
        plain.clear();
      }
      if (step % 1000 == 0) expectSame(step);
    }
    // Every identifier once more, with its exact stamp and its neighbours.
    for (const QUuid& id : ids) {
      const auto it = plain.constFind(id);
      if (it == plain.cend()) {
        EXPECT_FALSE(saved.holds(id, last.value(id)));
        continue;
      }
      EXPECT_TRUE(saved.holds(id, *it));
      EXPECT_FALSE(saved.holds(id, *it - 1));
    }
  }
}
