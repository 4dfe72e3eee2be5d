// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the displayed list's search asks of the history's loading: whether the stored history is
// still being read, and the preparation of the items a search pass reads (see
// HistoryLoader::prepareItemsForPass). The manager hands them to its loader; a part built on its
// own gets a stand-in. Main thread.
class HistoryLoading {
 public:
  virtual ~HistoryLoading() = default;

  virtual bool isLoadingFromStorage() const = 0;
  virtual void prepareItemsForPass(bool foldTexts, bool codeTests, bool codeMarkers = false) = 0;
};
