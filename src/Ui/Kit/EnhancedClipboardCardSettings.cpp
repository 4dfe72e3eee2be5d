// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

#include <QVariant>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ColorMath.h"

namespace {

// Builds the settings value that cards and rows are painted from, with one builder for each
// surface. Most builders load the stored keys through readKeys and then overwrite what their
// surface decides itself; the detached card starts from the struct's defaults instead and reads
// only a few keys. The title-bar style has two stored keys, one for lists and one for cards, and
// the builder picks between them by the layout in use. Nothing is cached here, so a changed
// setting shows only in a value built afterwards.
QString listStyle(const UserDefaults& d) { return Settings::cardTitleBarStyle.get(d); }
QString cardStyle(const UserDefaults& d) { return Settings::cardTitleBarStyleForCardLayout.get(d); }

// The border colour may be stored as text or as bytes; both become UTF-8 bytes here. Any other
// type gives an empty array, which leads to the default colour.
QByteArray storedBytes(const QVariant& stored) {
  if (stored.typeId() == QMetaType::QByteArray) return stored.toByteArray();
  if (stored.typeId() == QMetaType::QString) return stored.toString().toUtf8();
  return {};
}

// The category switches as the category store keeps them.
void readCategories(const UserDefaults& d, EnhancedClipboardCardSettings& s) {
  s.showCategoryIcons = Settings::showCategoryIcons.get(d);
  s.showCategoryTextLabels = Settings::showCategoryTextLabels.get(d);
  s.showCategoryColorIndicators = Settings::showCategoryColorIndicators.get(d);
  s.showCategoryBorders = Settings::showCategoryBorders.get(d);
  s.showSmartCategoryBorders = Settings::showSmartCategoryBorders.get(d);
  s.categoryBorderWidth = Settings::categoryBorderWidth.get(d);
  s.showIndicatorsForUserCategories = Settings::showIndicatorsForUserCategories.get(d);
  s.showIndicatorsForSmartCategories = Settings::showIndicatorsForSmartCategories.get(d);
  s.showIndicatorsForSystemCategories = Settings::showIndicatorsForSystemCategories.get(d);
}

// Every key of the table, with the stored defaults.
EnhancedClipboardCardSettings readKeys(const UserDefaults& d) {
  // Starts from the struct's defaults, so a field without a line here keeps its default whatever
  // the store holds. useTintedTitleBar and cardTitleBarStyleRaw are not filled in here: each
  // caller has to set both.
  EnhancedClipboardCardSettings s;
  s.listItemFontSize = Settings::listItemFontSize.get(d);
  s.enableLinkPreviews = Settings::enableLinkPreviews.get(d);
  s.linkPreviewSize = Settings::linkPreviewSize.get(d);
  s.linkPreviewFillCard = Settings::linkPreviewFillCard.get(d);
  s.showLinkTextOverlay = Settings::showLinkTextOverlay.get(d);
  s.showImagePreviewInList = Settings::showImagePreviewInList.get(d);
  s.imagePreviewSize = Settings::imagePreviewSize.get(d);
  s.imagePreviewFillCard = Settings::imagePreviewFillCard.get(d);
  s.showImageFileName = Settings::showImageFileName.get(d);
  s.maxTextPreviewLines = Settings::maxTextPreviewLines.get(d);
  s.enableRichTextDisplay = Settings::enableRichTextDisplay.get(d);
  s.showSourceAppIcon = Settings::showSourceAppIcon.get(d);
  s.useFixedCardHeight = Settings::useFixedCardHeight.get(d);
  s.useAppColoredTitleBar = Settings::useAppColoredTitleBar.get(d);
  s.languageModelEnabled = Settings::enableLanguageModel.get(d);
  s.showLanguageModelButton = Settings::showLanguageModelButton.get(d);
  s.singleClickActionRaw = Settings::singleClickAction.get(d);
  s.doubleClickActionRaw =
      Settings::doubleClickAction.get(d);
  s.showListEntryTitleBar = Settings::showListEntryTitleBar.get(d);
  s.showQuickLookButton = Settings::showQuickLookButton.get(d);
  s.showFileManagerButton = Settings::showFileManagerButton.get(d);
  s.showTrashButton = Settings::showTrashButton.get(d);
  s.showLinkPreviewQueueOverlay =
      Settings::debugShowLinkPreviewQueueOverlay.get(d);
  s.showCellBorders = Settings::showCellBorders.get(d);
  s.cellBorderWidth = Settings::cellBorderWidth.get(d);
  s.selectionBorderWidth = Settings::selectionBorderWidth.get(d);
  // One read serves both fields, so the raw bytes and the colour made of them cannot come from
  // different stored values.
  const QVariant border = d.value(Settings::cellBorderColor.key());
  s.cellBorderColorData = storedBytes(border);
  s.cellBorderColor = EnhancedClipboardCardSettings::decodeCellBorderColor(border);
  s.showLinkButton = Settings::showLinkButton.get(d);
  s.showTTSButton = Settings::showTTSButton.get(d);
  s.showPinButton = Settings::showPinButton.get(d);
  s.showContentTypeLabel = Settings::showContentTypeLabel.get(d);
  s.sourceAppIconSize = Settings::sourceAppIconSize.get(d);
  // This key and some others, such as useCardBasedLayout, are only a starting point for the tray,
  // whose builders replace them with their own inputs.
  s.showCopyTimeInTitleBar = Settings::showCopyTime.get(d);
  s.showItemNumberInsteadOfCopyTime =
      Settings::showItemNumberInsteadOfCopyTime.get(d);
  s.enableHotkeyPaste = Settings::enableHotkeyPaste.get(d);
  s.minimalSuperCompact = Settings::minimalSuperCompact.get(d);
  s.minimalShowSourceAppIcon = Settings::minimalShowSourceAppIcon.get(d);
  s.minimalShowCopyTime = Settings::minimalShowCopyTime.get(d);
  s.minimalShowImagePreview = Settings::minimalShowImagePreview.get(d);
  s.minimalItemPadding = Settings::minimalItemPadding.get(d);
  s.useCardBasedLayout = Settings::useCardBasedLayout.get(d);
  readCategories(d, s);
  s.backgroundTransparency = Settings::backgroundTransparency.get(d);
  return s;
}

}  // namespace

QColor EnhancedClipboardCardSettings::defaultCellBorderColor() {
  QColor gray(Qt::gray);
  gray.setAlphaF(0.3);
  return gray;
}

// Never fails: text that is not a hex colour gives the default gray. As fromHex does the parsing,
// the short form works too, so F80 gives 255, 136, 0.
QColor EnhancedClipboardCardSettings::decodeCellBorderColor(const QVariant& stored) {
  const QString text = QString::fromUtf8(storedBytes(stored));
  if (const auto colour = ColorMath::fromHex(text.trimmed())) return *colour;
  return defaultCellBorderColor();
}

// The stored layout switch decides the title bar. Cards get the tint and the card style; lists get
// the list style and lose the app colour, even when its own switch is stored as on.
EnhancedClipboardCardSettings EnhancedClipboardCardSettings::read(const UserDefaults& d) {
  EnhancedClipboardCardSettings s = readKeys(d);
  s.useTintedTitleBar = s.useCardBasedLayout;
  if (!s.useCardBasedLayout) s.useAppColoredTitleBar = false;
  s.cardTitleBarStyleRaw = s.useCardBasedLayout ? cardStyle(d) : listStyle(d);
  return s;
}

// Two separate choices meet here: squareCards decides only the tint, while the tray's layout input
// picks the title-bar style. Adaptive cards in a card layout therefore have the card style without
// the tint. The stored app-colour switch stays in force.
EnhancedClipboardCardSettings EnhancedClipboardCardSettings::forTrayCards(
    const UserDefaults& d, const TrayInputs& tray, bool squareCards) {
  EnhancedClipboardCardSettings s = readKeys(d);
  s.useTintedTitleBar = squareCards;
  s.cardTitleBarStyleRaw = tray.useCardBasedLayout ? cardStyle(d) : listStyle(d);
  // The tray's inputs must be written after readKeys, or the stored values would win.
  s.showCopyTimeInTitleBar = tray.showCopyTime;
  s.showItemNumberInsteadOfCopyTime = tray.showItemNumberInsteadOfCopyTime;
  s.enableHotkeyPaste = tray.enableHotkeyPaste;
  s.useCardBasedLayout = tray.useCardBasedLayout;
  return s;
}

// Rows never have a coloured or tinted title bar, and they turn item numbers and hotkey paste off
// even when the tray's inputs have them on. Only the copy time and the layout are taken from those
// inputs.
EnhancedClipboardCardSettings EnhancedClipboardCardSettings::forTrayRows(const UserDefaults& d,
                                                                         const TrayInputs& tray) {
  EnhancedClipboardCardSettings s = readKeys(d);
  s.useAppColoredTitleBar = false;
  s.useTintedTitleBar = false;
  s.cardTitleBarStyleRaw = tray.useCardBasedLayout ? cardStyle(d) : listStyle(d);
  s.showCopyTimeInTitleBar = tray.showCopyTime;
  s.showItemNumberInsteadOfCopyTime = false;
  s.enableHotkeyPaste = false;
  s.useCardBasedLayout = tray.useCardBasedLayout;
  return s;
}

// The grid is always in card layout, whatever layout the history uses, so it takes the card style
// without looking at the stored switch.
EnhancedClipboardCardSettings EnhancedClipboardCardSettings::forCollectionGrid(
    const UserDefaults& d) {
  EnhancedClipboardCardSettings s = readKeys(d);
  s.useTintedTitleBar = true;
  s.cardTitleBarStyleRaw = cardStyle(d);
  // Replaces the stored width, so the user's selection border setting has no effect in this grid.
  s.selectionBorderWidth = 4.5;
  s.useCardBasedLayout = true;
  return s;
}

// Does not go through readKeys, so changes to font size, buttons or previews in the store do not
// reach a detached card. A setting that should reach it has to be read here by name, as the item
// number and the transparency are.
EnhancedClipboardCardSettings EnhancedClipboardCardSettings::forDetachedCard(
    const UserDefaults& d) {
  EnhancedClipboardCardSettings s;  // the stored defaults throughout
  s.useAppColoredTitleBar = true;
  s.useTintedTitleBar = true;
  s.cardTitleBarStyleRaw = QStringLiteral("appTint");
  s.showItemNumberInsteadOfCopyTime =
      Settings::showItemNumberInsteadOfCopyTime.get(d);
  s.enableHotkeyPaste = false;
  // The category switches are the one group shared with the other surfaces; a switch added to
  // readCategories reaches this card as well.
  readCategories(d, s);
  s.backgroundTransparency = Settings::backgroundTransparency.get(d);
  return s;
}
