// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>
#include <QUuid>
#include <optional>

class ClipboardItem;

// The per-row options a list owner works out for each item it shows and hands to the row's
// content and chrome. A plain value: owners fill every field.
struct RenderingConfiguration {
  enum class LayoutType { vertical, horizontal, collection };

  double availableWidth = 0;
  int maxTextPreviewLines = 6;
  bool enableRichTextDisplay = true;
  bool maskPasswordsFromPasswordManagers = true;
  bool showSourceAppIcon = true;
  double sourceAppIconSize = 32;
  bool showCopyTime = true;
  bool showItemNumberInsteadOfCopyTime = false;
  bool enableHotkeyPaste = false;
  // The fixed height of a strip cell; none where the row height is free.
  std::optional<double> availableHeight;
  bool isMinimalListStyle = false;
  bool isSuperCompact = false;
  bool useFixedCardHeight = false;
  // The list is being scrolled: costly work is skipped or taken from caches.
  bool isScrolling = false;
  LayoutType layoutType = LayoutType::vertical;
  bool operator==(const RenderingConfiguration&) const = default;
};

// Whether an item is drawn as a row of a vertical list or a cell of the horizontal strip.
enum class LayoutStyle { vertical, horizontal };

// The direction of the latest arrow-key move of a list.
enum class KeyboardNavDirection { up, down, none };

// Where a row of a list lies. Equal only when the rectangles are exactly equal.
struct ItemBounds {
  QUuid id;
  QRectF frame;
  bool operator==(const ItemBounds& other) const {
    return id == other.id && frame.x() == other.frame.x() && frame.y() == other.frame.y() &&
           frame.width() == other.frame.width() && frame.height() == other.frame.height();
  }
};

// The two tabs of the popover's header.
enum class MenuTab { history, snippets };

namespace MenuTabs {
// "History", "Snippets".
QString rawValue(MenuTab tab);
// Exactly one of the two raw values (case-sensitive), else none.
std::optional<MenuTab> fromRawValue(const QString& raw);
}  // namespace MenuTabs

// The configuration a renderer hands to an item's content and chrome: `config` itself, except
// that a tagged item in a normal-style strip cell gives one text line to its tag.
RenderingConfiguration effectiveConfiguration(const RenderingConfiguration& config,
                                              LayoutStyle layoutStyle, const ClipboardItem& item);
