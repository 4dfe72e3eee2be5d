// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>
#include <QUuid>
#include <optional>

class ClipboardItem;
struct EnhancedClipboardCardSettings;

// The per-row and per-list state a list owner works out for the items it shows and hands to
// the row's content and chrome. The settings are not here: the rows take them from their card
// settings snapshot (EnhancedClipboardCardSettings). A plain value: owners fill every field.
struct RenderingConfiguration {
  enum class LayoutType { vertical, horizontal, collection };

  double availableWidth = 0;
  // The fixed height of a strip cell; none where the row height is free.
  std::optional<double> availableHeight;
  // The list draws the minimal style: the history as "useMinimalListStyle" says, the tray's
  // cells always, the single card view never.
  bool isMinimalListStyle = false;
  // The owner makes the card as high as its own widget: the fixed card height plays no part.
  bool cardSizedByOwner = false;
  // The text lines the row gives to its tag.
  int tagLines = 0;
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

// The text lines a row shows: "maxTextPreviewLines" within 1 ... 100, less those of its tag, one
// at least.
int textPreviewLines(const RenderingConfiguration& config,
                     const EnhancedClipboardCardSettings& settings);
