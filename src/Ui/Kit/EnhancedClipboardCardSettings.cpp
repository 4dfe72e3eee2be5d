// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

#include <QVariant>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ColorMath.h"

namespace {

const QString kStyleForLists = QStringLiteral("cardTitleBarStyle");
const QString kStyleForCards = QStringLiteral("cardTitleBarStyleForCardLayout");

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
  s.listItemFontSize = d.doubleForKey(QStringLiteral("listItemFontSize"), 14.0);
  s.enableLinkPreviews = d.boolForKey(QStringLiteral("enableLinkPreviews"), true);
  s.linkPreviewSize = d.doubleForKey(QStringLiteral("linkPreviewSize"), 1.0);
  s.linkPreviewFillCard = d.boolForKey(QStringLiteral("linkPreviewFillCard"), true);
  s.showLinkTextOverlay = d.boolForKey(QStringLiteral("showLinkTextOverlay"), true);
  s.showImagePreviewInList = d.boolForKey(QStringLiteral("showImagePreviewInList"), true);
  s.imagePreviewSize = d.doubleForKey(QStringLiteral("imagePreviewSize"), 1.0);
  s.imagePreviewFillCard = d.boolForKey(QStringLiteral("imagePreviewFillCard"), true);
  s.showImageFileName = d.boolForKey(QStringLiteral("showImageFileName"), true);
  s.useFixedCardHeight = d.boolForKey(QStringLiteral("useFixedCardHeight"), false);
  s.useAppColoredTitleBar = d.boolForKey(QStringLiteral("useAppColoredTitleBar"), true);
  s.languageModelEnabled = d.boolForKey(QStringLiteral("enableAppleIntelligence"), true);
  s.showLanguageModelButton = d.boolForKey(QStringLiteral("showAppleIntelligenceButton"), true);
  s.singleClickActionRaw = Settings::singleClickAction.get(d);
  s.doubleClickActionRaw =
      d.stringForKey(Settings::doubleClickAction.key(), QStringLiteral("disabled"));
  s.showListEntryTitleBar = d.boolForKey(QStringLiteral("showListEntryTitleBar"), true);
  s.showQuickLookButton = d.boolForKey(QStringLiteral("showQuickLookButton"), true);
  s.showFileManagerButton = d.boolForKey(QStringLiteral("showFinderFolderButton"), true);
  s.showTrashButton = d.boolForKey(QStringLiteral("showTrashButton"), false);
  s.showLinkPreviewQueueOverlay =
      d.boolForKey(QStringLiteral("debugShowLinkPreviewQueueOverlay"), false);
  s.showCellBorders = d.boolForKey(QStringLiteral("showCellBorders"), false);
  s.cellBorderWidth = d.doubleForKey(QStringLiteral("cellBorderWidth"), 1.0);
  s.selectionBorderWidth = d.doubleForKey(QStringLiteral("selectionBorderWidth"), 4.5);
  const QVariant border = d.value(QStringLiteral("cellBorderColor"));
  s.cellBorderColorData = storedBytes(border);
  s.cellBorderColor = EnhancedClipboardCardSettings::decodeCellBorderColor(border);
  s.showLinkButton = d.boolForKey(QStringLiteral("showLinkButton"), true);
  s.showTTSButton = d.boolForKey(QStringLiteral("showTTSButton"), true);
  s.showPinButton = d.boolForKey(QStringLiteral("showPinButton"), true);
  s.showContentTypeLabel = d.boolForKey(QStringLiteral("showContentTypeLabel"), true);
  s.sourceAppIconSize = d.doubleForKey(QStringLiteral("sourceAppIconSize"), 32.0);
  s.showCopyTimeInTitleBar = d.boolForKey(QStringLiteral("showCopyTime"), true);
  s.showItemNumberInsteadOfCopyTime =
      d.boolForKey(QStringLiteral("showItemNumberInsteadOfCopyTime"), false);
  s.enableHotkeyPaste = d.boolForKey(QStringLiteral("enableHotkeyPaste"), false);
  s.minimalSuperCompact = d.boolForKey(QStringLiteral("minimalSuperCompact"), true);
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
      d.boolForKey(QStringLiteral("showItemNumberInsteadOfCopyTime"), false);
  s.enableHotkeyPaste = false;
  readCategories(d, s);
  s.backgroundTransparency = d.doubleForKey(Settings::backgroundTransparency.key(), 0);
  return s;
}
