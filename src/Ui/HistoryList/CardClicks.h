// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

#include "Ui/Kit/ClickRouter.h"

class ClipboardItem;

// How clicks on an item card turn into its owner's actions, by the two click settings
// (Settings::singleClickAction: select, copy, paste; Settings::doubleClickAction: disabled, copy,
// paste; any other text matches none of them).
namespace CardClicks {

enum class Single { select, copy, paste, none };
enum class Double { disabled, copy, paste, none };
Single parseSingle(const QString& raw);
Double parseDouble(const QString& raw);

// Which gestures a card takes: none (scrolling or editing in place); a single click at once and
// a double click beside it (clicks select and a double click acts); a single click held back
// until no double click can come (a double click acts, clicks don't select); single clicks
// only.
enum class Gestures { none, singleBesideDouble, exclusive, singleOnly };
Gestures gestures(const QString& singleRaw, const QString& doubleRaw, bool scrolling,
                  bool editingInPlace);
// Whether a draggable card holds a single click back for a double click: a double click acts,
// clicks don't select, and the single click pastes or the double click does not paste.
bool deferSingleClickForDoubleClick(const QString& singleRaw, const QString& doubleRaw);
// The click router's settings for a card view; draggable cards follow the drag source's rule.
ClickRouter::Settings routerSettings(const QString& singleRaw, const QString& doubleRaw,
                                     bool draggable, int doubleClickIntervalMs);

// A single click: the select action for a plain click while clicks select, else the tap
// (Shift or Ctrl always tap).
enum class SingleRoute { tap, select };
SingleRoute singleRoute(const QString& singleRaw, Qt::KeyboardModifiers modifiers);

enum class DoubleRoute { copyThenPaste, copy, ignored };
DoubleRoute doubleRoute(const QString& doubleRaw);
// The paste is asked for this long after the copy.
constexpr int kPasteAfterCopyMs = 50;

// The double-click trace: the item's shown text (its masked text when concealed; "[Image]",
// "[File]" or "[Item]" without text), its first 60 characters with line feeds as ↵.
QString tracePreview(const ClipboardItem& item);
QString doubleClickTraceLine(const QDateTime& now, const QUuid& id, const QString& doubleRaw,
                             const QString& preview);

}  // namespace CardClicks
