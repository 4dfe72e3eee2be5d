// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

#include <QVariant>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ColorMath.h"

namespace {

const QString kStyleForLists = Settings::cardTitleBarStyle.key();
const QString kStyleForCards = Settings::cardTitleBarStyleForCardLayout.key();

QString listStyle(const UserDefaults& d) {
  return d.stringForKey(kStyleForLists, QStringLiteral("polished"));
}
QString cardStyle(const UserDefaults& d) {
  return d.stringForKey(kStyleForCards, QStringLiteral("appTint"));
}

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
  EnhancedClipboardCardSettings s;
  s.listItemFontSize = d.doubleForKey(Settings::listItemFontSize.key(), 14.0);
  s.enableLinkPreviews = d.boolForKey(Settings::enableLinkPreviews.key(), true);
  s.linkPreviewSize = d.doubleForKey(Settings::linkPreviewSize.key(), 1.0);
  s.linkPreviewFillCard = d.boolForKey(Settings::linkPreviewFillCard.key(), true);
  s.showLinkTextOverlay = d.boolForKey(Settings::showLinkTextOverlay.key(), true);
  s.showImagePreviewInList = d.boolForKey(Settings::showImagePreviewInList.key(), true);
  s.imagePreviewSize = d.doubleForKey(Settings::imagePreviewSize.key(), 1.0);
  s.imagePreviewFillCard = d.boolForKey(Settings::imagePreviewFillCard.key(), true);
  s.showImageFileName = d.boolForKey(Settings::showImageFileName.key(), true);
  s.useFixedCardHeight = d.boolForKey(Settings::useFixedCardHeight.key(), false);
  s.useAppColoredTitleBar = d.boolForKey(Settings::useAppColoredTitleBar.key(), true);
  s.languageModelEnabled = d.boolForKey(Settings::enableAppleIntelligence.key(), true);
  s.showLanguageModelButton = d.boolForKey(Settings::showAppleIntelligenceButton.key(), true);
  s.singleClickActionRaw = Settings::singleClickAction.get(d);
  s.doubleClickActionRaw =
      d.stringForKey(Settings::doubleClickAction.key(), QStringLiteral("disabled"));
  s.showListEntryTitleBar = d.boolForKey(Settings::showListEntryTitleBar.key(), true);
  s.showQuickLookButton = d.boolForKey(Settings::showQuickLookButton.key(), true);
  s.showFileManagerButton = d.boolForKey(Settings::showFinderFolderButton.key(), true);
  s.showTrashButton = d.boolForKey(Settings::showTrashButton.key(), false);
  s.showLinkPreviewQueueOverlay =
      d.boolForKey(Settings::debugShowLinkPreviewQueueOverlay.key(), false);
  s.showCellBorders = d.boolForKey(Settings::showCellBorders.key(), false);
  s.cellBorderWidth = d.doubleForKey(Settings::cellBorderWidth.key(), 1.0);
  s.selectionBorderWidth = d.doubleForKey(Settings::selectionBorderWidth.key(), 4.5);
  const QVariant border = d.value(Settings::cellBorderColor.key());
  s.cellBorderColorData = storedBytes(border);
  s.cellBorderColor = EnhancedClipboardCardSettings::decodeCellBorderColor(border);
  s.showLinkButton = d.boolForKey(Settings::showLinkButton.key(), true);
  s.showTTSButton = d.boolForKey(Settings::showTTSButton.key(), true);
  s.showPinButton = d.boolForKey(Settings::showPinButton.key(), true);
  s.showContentTypeLabel = d.boolForKey(Settings::showContentTypeLabel.key(), true);
  s.sourceAppIconSize = d.doubleForKey(Settings::sourceAppIconSize.key(), 32.0);
  s.showCopyTimeInTitleBar = d.boolForKey(Settings::showCopyTime.key(), true);
  s.showItemNumberInsteadOfCopyTime =
      d.boolForKey(Settings::showItemNumberInsteadOfCopyTime.key(), false);
  s.enableHotkeyPaste = d.boolForKey(Settings::enableHotkeyPaste.key(), false);
  s.minimalSuperCompact = d.boolForKey(Settings::minimalSuperCompact.key(), true);
  s.useCardBasedLayout = d.boolForKey(Settings::useCardBasedLayout.key(), true);
  readCategories(d, s);
  s.backgroundTransparency = d.doubleForKey(Settings::backgroundTransparency.key(), 0);
  return s;
}

}  // namespace

QColor EnhancedClipboardCardSettings::defaultCellBorderColor() {
  QColor gray(Qt::gray);
  gray.setAlphaF(0.3);
  return gray;
}

QColor EnhancedClipboardCardSettings::decodeCellBorderColor(const QVariant& stored) {
  const QString text = QString::fromUtf8(storedBytes(stored));
  if (const auto colour = ColorMath::fromHex(text.trimmed())) return *colour;
  return defaultCellBorderColor();
}

EnhancedClipboardCardSettings EnhancedClipboardCardSettings::read(const UserDefaults& d) {
  EnhancedClipboardCardSettings s = readKeys(d);
  s.useTintedTitleBar = s.useCardBasedLayout;
  if (!s.useCardBasedLayout) s.useAppColoredTitleBar = false;
  s.cardTitleBarStyleRaw = s.useCardBasedLayout ? cardStyle(d) : listStyle(d);
  return s;
}

EnhancedClipboardCardSettings EnhancedClipboardCardSettings::forTrayCards(
    const UserDefaults& d, const TrayInputs& tray, bool squareCards) {
  EnhancedClipboardCardSettings s = readKeys(d);
  s.useTintedTitleBar = squareCards;
  s.cardTitleBarStyleRaw = tray.useCardBasedLayout ? cardStyle(d) : listStyle(d);
  s.showCopyTimeInTitleBar = tray.showCopyTime;
  s.showItemNumberInsteadOfCopyTime = tray.showItemNumberInsteadOfCopyTime;
  s.enableHotkeyPaste = tray.enableHotkeyPaste;
  s.useCardBasedLayout = tray.useCardBasedLayout;
  return s;
}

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

EnhancedClipboardCardSettings EnhancedClipboardCardSettings::forCollectionGrid(
    const UserDefaults& d) {
  EnhancedClipboardCardSettings s = readKeys(d);
  s.useTintedTitleBar = true;
  s.cardTitleBarStyleRaw = cardStyle(d);
  s.selectionBorderWidth = 4.5;
  s.useCardBasedLayout = true;
  return s;
}

EnhancedClipboardCardSettings EnhancedClipboardCardSettings::forDetachedCard(
    const UserDefaults& d) {
  EnhancedClipboardCardSettings s;  // the stored defaults throughout
  s.useAppColoredTitleBar = true;
  s.useTintedTitleBar = true;
  s.cardTitleBarStyleRaw = QStringLiteral("appTint");
  s.showItemNumberInsteadOfCopyTime =
      d.boolForKey(Settings::showItemNumberInsteadOfCopyTime.key(), false);
  s.enableHotkeyPaste = false;
  readCategories(d, s);
  s.backgroundTransparency = d.doubleForKey(Settings::backgroundTransparency.key(), 0);
  return s;
}
