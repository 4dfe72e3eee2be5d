// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootSelection.h"

namespace HistoryNavigation {
namespace {

// Each keyboard move reads the shown ids as a list, updates the RootSelection in place and returns
// a NavigationOutcome that tells the view what to refresh or scroll to. Plain moves collapse the
// selection to one item and name it for the detail panel. Extending moves keep the anchor, shift
// the extension and rebuild the ids through applyRangeSelection. On a non-empty list the direction
// is stored before anything else, so a move that stops at an edge still records it. The functions
// at the end only compute the next list style or tab and touch no selection.
void selectSingle(RootSelection& s, const QUuid& id) {
  s.selectedItemIds = {id};
  s.anchorId = id;
  s.extensionId.reset();
}

// The end the next move starts from. After a range from B to D this is D, so a plain move down
// lands on E rather than C. It is empty only when neither end is set.
std::optional<QUuid> currentEnd(const RootSelection& s) {
  return s.extensionId ? s.extensionId : s.anchorId;
}

// Sets no scroll request; selectFirstItem and selectLastItem add theirs to the outcome afterwards.
NavigationOutcome plainMove(RootSelection& s, const QUuid& target) {
  selectSingle(s, target);
  NavigationOutcome out;
  out.changed = true;
  out.detailId = target;
  out.refreshQuickLook = true;
  return out;
}

// An item reached going up is placed at the top edge and one reached going down at the bottom
// edge, so the list shifts no further than needed to show it.
ScrollAnchor anchorFor(KeyboardNavDirection direction) {
  switch (direction) {
    case KeyboardNavDirection::up: return ScrollAnchor::top;
    case KeyboardNavDirection::down: return ScrollAnchor::bottom;
    case KeyboardNavDirection::none: break;
  }
  return ScrollAnchor::center;
}

// The caller must already have set the direction and the extension, because the range and the
// scroll edge are taken from them. `detailId` stays unset, as a range has no single item to show.
NavigationOutcome rangeOutcome(RootSelection& s, const QList<QUuid>& list, const QUuid& scrollTo) {
  applyRangeSelection(s, list);
  NavigationOutcome out;
  out.changed = true;
  out.refreshQuickLook = true;
  out.scrollId = scrollTo;
  out.scrollAnchor = anchorFor(s.direction);
  out.scrollOnlyIfNeeded = true;
  return out;
}

}  // namespace

NavigationOutcome moveDown(RootSelection& s, const QList<QUuid>& list) {
  if (list.isEmpty()) return {};
  s.direction = KeyboardNavDirection::down;
  const std::optional<QUuid> end = currentEnd(s);
  const qsizetype i = end ? list.indexOf(*end) : -1;
  // -1 stands both for no selection and for an end that is no longer in the list; either way the
  // move enters from the top.
  if (i < 0) return plainMove(s, list.first());
  // On the last item nothing is collapsed: with a range B to D in a list ending at D, the whole
  // range stays selected.
  if (i >= list.size() - 1) return {};
  return plainMove(s, list.at(i + 1));
}

NavigationOutcome moveUp(RootSelection& s, const QList<QUuid>& list) {
  if (list.isEmpty()) return {};
  s.direction = KeyboardNavDirection::up;
  const std::optional<QUuid> end = currentEnd(s);
  const qsizetype i = end ? list.indexOf(*end) : -1;
  // Mirrors moveDown: without a usable starting point the move enters from the bottom.
  if (i < 0) return plainMove(s, list.last());
  if (i < 1) return {};
  return plainMove(s, list.at(i - 1));
}

NavigationOutcome selectFirstItem(RootSelection& s, const QList<QUuid>& list) {
  if (list.isEmpty()) return {};
  s.direction = KeyboardNavDirection::up;
  NavigationOutcome out = plainMove(s, list.first());
  out.scrollId = list.first();
  out.scrollAnchor = ScrollAnchor::top;
  out.scrollAnimated = true;
  return out;
}

NavigationOutcome selectLastItem(RootSelection& s, const QList<QUuid>& list) {
  if (list.isEmpty()) return {};
  s.direction = KeyboardNavDirection::down;
  NavigationOutcome out = plainMove(s, list.last());
  out.scrollId = list.last();
  out.scrollAnchor = ScrollAnchor::bottom;
  out.scrollAnimated = true;
  return out;
}

NavigationOutcome extendSelectionDown(RootSelection& s, const QList<QUuid>& list) {
  if (list.isEmpty()) return {};
  s.direction = KeyboardNavDirection::down;
  // The first extension without an anchor selects just the first item, which becomes both ends;
  // the next one grows from there.
  if (!s.anchorId) {
    s.anchorId = list.first();
    s.extensionId = list.first();
    s.selectedItemIds = {list.first()};
    NavigationOutcome out;
    out.changed = true;
    return out;
  }
  // The anchor is set by now, so currentEnd has a value to dereference. Unlike in moveDown, an end
  // missing from the list stops the move instead of restarting it at the top.
  const qsizetype i = list.indexOf(*currentEnd(s));
  if (i < 0 || i >= list.size() - 1) return {};
  s.extensionId = list.at(i + 1);
  return rangeOutcome(s, list, *s.extensionId);
}

NavigationOutcome extendSelectionUp(RootSelection& s, const QList<QUuid>& list) {
  if (list.isEmpty()) return {};
  s.direction = KeyboardNavDirection::up;
  if (!s.anchorId) {
    s.anchorId = list.last();
    s.extensionId = list.last();
    s.selectedItemIds = {list.last()};
    NavigationOutcome out;
    out.changed = true;
    return out;
  }
  const qsizetype i = list.indexOf(*currentEnd(s));
  if (i < 1) return {};
  // Moving the extension towards the anchor shrinks the range: with anchor B and extension D, one
  // step up leaves B and C selected.
  s.extensionId = list.at(i - 1);
  return rangeOutcome(s, list, *s.extensionId);
}

NavigationOutcome extendSelectionToFirst(RootSelection& s, const QList<QUuid>& list) {
  if (list.isEmpty()) return {};
  s.direction = KeyboardNavDirection::up;
  // Without an anchor the range starts from the opposite end, so the whole list is selected.
  if (!s.anchorId) s.anchorId = list.last();
  s.extensionId = list.first();
  return rangeOutcome(s, list, list.first());
}

NavigationOutcome extendSelectionToLast(RootSelection& s, const QList<QUuid>& list) {
  if (list.isEmpty()) return {};
  s.direction = KeyboardNavDirection::down;
  if (!s.anchorId) s.anchorId = list.first();
  s.extensionId = list.last();
  return rangeOutcome(s, list, list.last());
}

void applyRangeSelection(RootSelection& s, const QList<QUuid>& list) {
  if (!s.anchorId || !s.extensionId) return;
  const qsizetype a = list.indexOf(*s.anchorId);
  const qsizetype e = list.indexOf(*s.extensionId);
  if (a < 0 || e < 0) return;
  QSet<QUuid> ids;
  // The extension may lie above the anchor, hence min and max: anchor at 4 and extension at 2
  // select indexes 2, 3 and 4.
  for (qsizetype k = std::min(a, e); k <= std::max(a, e); ++k) ids.insert(list.at(k));
  s.selectedItemIds = std::move(ids);
}

ListDisplayStyle listStyle(bool useMinimalListStyle, bool useCardBasedLayout) {
  if (useMinimalListStyle) return ListDisplayStyle::minimal;
  return useCardBasedLayout ? ListDisplayStyle::card : ListDisplayStyle::normal;
}

ListDisplayStyle nextListStyle(ListDisplayStyle current, int step) {
  const bool forward = step >= 0;
  switch (current) {
    case ListDisplayStyle::minimal:
      return forward ? ListDisplayStyle::card : ListDisplayStyle::normal;
    case ListDisplayStyle::normal:
      return forward ? ListDisplayStyle::minimal : ListDisplayStyle::card;
    case ListDisplayStyle::card:
      return forward ? ListDisplayStyle::normal : ListDisplayStyle::minimal;
  }
  return current;
}

MenuTab nextTab(MenuTab current, int step, bool tabsShown) {
  if (!tabsShown) return current;
  const int index = current == MenuTab::history ? 0 : 1;
  // Adding 2 keeps the sum from going negative for a step of -1: history (0) gives 1, snippets. An
  // even step stays on the same tab.
  return ((index + step + 2) % 2) == 0 ? MenuTab::history : MenuTab::snippets;
}

}  // namespace HistoryNavigation
