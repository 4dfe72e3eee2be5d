// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVariant>

class UserDefaults;

// The appearance, size and click settings of cards, card title bars, rows and cells as one
// value, read from the settings store in one go by the surface that shows the history and handed
// to every card, row and height measurement it makes, so that painting never reads the store.
// Equal when every field is equal (the stored border-colour bytes and the colour made of them
// both count).
struct EnhancedClipboardCardSettings {
  // The height of a card while "useFixedCardHeight" is on: the rows, the card painters and the
  // measured-height cache all take it from here.
  static constexpr double kFixedCardHeight = 250;

  double listItemFontSize = 14.0;
  bool enableLinkPreviews = true;
  double linkPreviewSize = 1.0;
  bool linkPreviewFillCard = true;
  bool showLinkTextOverlay = true;
  bool showImagePreviewInList = true;
  double imagePreviewSize = 1.0;
  bool imagePreviewFillCard = true;
  bool showImageFileName = true;
  // "maxTextPreviewLines" as stored.
  qint64 maxTextPreviewLines = 6;
  bool enableRichTextDisplay = true;
  bool showSourceAppIcon = true;
  // With it on, every card is kFixedCardHeight high, whatever it holds.
  bool useFixedCardHeight = false;
  bool useAppColoredTitleBar = true;
  bool useTintedTitleBar = true;
  bool languageModelEnabled = true;
  bool showLanguageModelButton = true;
  QString singleClickActionRaw = QStringLiteral("copy");
  QString doubleClickActionRaw = QStringLiteral("disabled");
  bool showListEntryTitleBar = true;
  bool showQuickLookButton = true;
  bool showFileManagerButton = true;
  bool showTrashButton = false;
  bool showLinkPreviewQueueOverlay = false;
  bool showCellBorders = false;
  double cellBorderWidth = 1.0;
  double selectionBorderWidth = 4.5;
  // "cellBorderColor" as stored, and the colour made of it: the stored colour when it holds
  // one, else gray at 0.3.
  QByteArray cellBorderColorData;
  QColor cellBorderColor = defaultCellBorderColor();
  bool showLinkButton = true;
  bool showTTSButton = true;
  bool showPinButton = true;
  bool showContentTypeLabel = true;
  QString cardTitleBarStyleRaw = QStringLiteral("appTint");
  double sourceAppIconSize = 32.0;
  bool showCopyTimeInTitleBar = true;
  bool showItemNumberInsteadOfCopyTime = false;
  bool enableHotkeyPaste = false;
  bool minimalSuperCompact = true;
  bool minimalShowSourceAppIcon = true;
  bool minimalShowCopyTime = true;
  bool minimalShowImagePreview = true;
  double minimalItemPadding = 4.0;
  bool useCardBasedLayout = true;
  bool showCategoryIcons = true;
  bool showCategoryTextLabels = true;
  bool showCategoryColorIndicators = true;
  bool showCategoryBorders = false;
  bool showSmartCategoryBorders = false;
  qint64 categoryBorderWidth = 2;
  bool showIndicatorsForUserCategories = true;
  bool showIndicatorsForSmartCategories = false;
  bool showIndicatorsForSystemCategories = false;
  // Settings::backgroundTransparency, a percentage; the cells'
  // material reads it.
  double backgroundTransparency = 85;

  // The inputs the tray hands its cards and rows instead of reading them from the store.
  struct TrayInputs {
    bool showCopyTime = true;
    bool showItemNumberInsteadOfCopyTime = false;
    bool enableHotkeyPaste = false;
    bool useCardBasedLayout = true;
  };

  // The history tab of the root view (and every list that has no builder of its own).
  static EnhancedClipboardCardSettings read(const UserDefaults& defaults);
  static EnhancedClipboardCardSettings forHistoryTab(const UserDefaults& defaults) {
    return read(defaults);
  }
  // The tray's cards (square or adaptive) and its list rows.
  static EnhancedClipboardCardSettings forTrayCards(const UserDefaults& defaults,
                                                    const TrayInputs& tray, bool squareCards);
  static EnhancedClipboardCardSettings forTrayRows(const UserDefaults& defaults,
                                                   const TrayInputs& tray);
  // The item grid of the collection window.
  static EnhancedClipboardCardSettings forCollectionGrid(const UserDefaults& defaults);
  // The detached sticky-note card: fixed values but for the item number and the categories.
  static EnhancedClipboardCardSettings forDetachedCard(const UserDefaults& defaults);

  static QColor defaultCellBorderColor();
  // The colour of a stored "cellBorderColor" value ("#RRGGBB" or "#RRGGBBAA", as text or
  // bytes); gray at 0.3 for anything else.
  static QColor decodeCellBorderColor(const QVariant& stored);
  bool operator==(const EnhancedClipboardCardSettings&) const = default;
};
