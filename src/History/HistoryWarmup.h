// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtGlobal>
#include <deque>
#include <memory>
#include <vector>

#include "Store/StoreConnection.h"

class CategoryManager;
class ClipboardItem;
class ClipboardManager;
class HistorySearchIndex;

// The cache warm-up: once the history has loaded, the comparison form of every text (read by the
// duplicate test of the first add) and the smart category of every item (read by the first
// category filter) are worked out on a worker thread from the items' records and handed to the
// items on the main thread in small steps. Items whose record changed meanwhile, or that worked
// the value out themselves, are left as they are. Starts by itself when loading finishes (see
// followHistory); a new start replaces a running warm-up. Owned by the manager; main thread.
class HistoryWarmup {
 public:
  explicit HistoryWarmup(ClipboardManager& manager);
  ~HistoryWarmup();
  HistoryWarmup(const HistoryWarmup&) = delete;
  HistoryWarmup& operator=(const HistoryWarmup&) = delete;

  // From now on a warm-up starts when loading finishes, and stops when loading starts again or
  // the history is emptied.
  void followHistory();
  void start();
  // Stops a running warm-up; values already handed over stay.
  void cancel();
  bool isRunning() const { return m_running; }
  // Whether the warm-up is still in its first pass, which works out the texts' comparison forms
  // (until then the duplicate index is not built).
  bool isWorkingOutKeys() const { return m_running && m_keysFirst; }
  // While held, the worker goes on but nothing is handed to the items (the main thread is wanted
  // elsewhere, as for a window's first frame); released, the handing over goes on.
  void hold(bool held);

 private:
  // What the worker and the main thread share for one run, what it works out for one item, and
  // the source names the first walk meets (defined with the warm-up).
  struct Link;
  struct Entry;
  using Chunk = std::vector<Entry>;
  struct SourceNamesMet;

  // The worker's part: the chunk's values worked out from its records (the long texts read back
  // from the store in one go), until the run is cancelled.
  static void workOut(Chunk& chunk, const Link& link);
  static void workOutLongTexts(Chunk& chunk, const Link& link);
  // Whether the item still lacks a value the warm-up can work out; says which.
  static bool wantsWarmup(const ClipboardItem& item, const HistorySearchIndex& index,
                          bool smartCategories, bool& key, bool& category, bool& codeTest,
                          bool& longText, bool& fold);
  // The texts come back folded for search; their room in the search index is made once now,
  // from their lengths (those kept in the store go to a file when the index has one). Grown
  // while they come in, the buffer would be copied whole at each growth, inside one step of the
  // main thread (tens of megabytes at 100,000 items).
  void reserveFoldedTexts();
  // Looks at the next stretch of the history and hands what it needs to the worker.
  void sendNext();
  void received(const std::shared_ptr<Chunk>& chunk);
  // Hands results to their items for a few milliseconds, then lets the event loop run.
  void applyStep();
  void apply(Entry& entry, CategoryManager& categories, bool smart);
  void finishIfDone();

  ClipboardManager& m_manager;
  bool m_running = false;
  // The first pass works out the texts' comparison forms alone (what the duplicate index needs);
  // the second the rest.
  bool m_keysFirst = false;
  // Kept across runs: a run started while held waits as well.
  bool m_held = false;
  std::shared_ptr<Link> m_link;
  std::unique_ptr<QObject> m_receiver;
  // The next history position to look at. Positions move when items come and go: an item may
  // be looked at twice or skipped, and a skipped one works its values out on first use.
  qsizetype m_cursor = 0;
  // What the first walk met of the list of this generation.
  std::unique_ptr<SourceNamesMet> m_namesMet;
  quint64 m_namesGeneration = 0;
  bool m_chunkOut = false;
  // Worked-out chunks waiting to be handed to their items, and how far the first one got.
  std::deque<std::shared_ptr<Chunk>> m_pending;
  size_t m_applyPosition = 0;
  QElapsedTimer m_clock;
  qsizetype m_keysAdopted = 0;
  qsizetype m_categoriesRemembered = 0;
  // The code tests run by this warm-up, and those to keep in the items' rows at its end.
  qsizetype m_codeTestsRun = 0;
  std::vector<StoreConnection::CodeTests> m_codeTestsToKeep;
};
