#include "Ui/Kit/EnhancedClipboardCardSettings.h"

#include <QVariant>

#include "Base/UserDefaults.h"
#include "Ui/Kit/ColorMath.h"

QColor EnhancedClipboardCardSettings::defaultCellBorderColor() {
  QColor gray(Qt::gray);
  gray.setAlphaF(0.3);
  return gray;
}

QColor EnhancedClipboardCardSettings::decodeCellBorderColor(const QVariant& stored) {
  QString text;
  if (stored.typeId() == QMetaType::QByteArray)
    text = QString::fromUtf8(stored.toByteArray());
  else if (stored.typeId() == QMetaType::QString)
    text = stored.toString();
  if (const auto colour = ColorMath::fromHex(text.trimmed())) return *colour;
  return defaultCellBorderColor();
}

EnhancedClipboardCardSettings EnhancedClipboardCardSettings::read(const UserDefaults& d) {
  EnhancedClipboardCardSettings s;
  s.showListEntryTitleBar = d.boolForKey(QStringLiteral("showListEntryTitleBar"), true);
  s.useFixedCardHeight = d.boolForKey(QStringLiteral("useFixedCardHeight"), false);
  s.useCardBasedLayout = d.boolForKey(QStringLiteral("useCardBasedLayout"), true);
  s.minimalSuperCompact = d.boolForKey(QStringLiteral("minimalSuperCompact"), true);
  s.singleClickActionRaw = d.stringForKey(QStringLiteral("singleClickAction"), QStringLiteral("copy"));
  s.doubleClickActionRaw =
      d.stringForKey(QStringLiteral("doubleClickAction"), QStringLiteral("disabled"));
  s.showCellBorders = d.boolForKey(QStringLiteral("showCellBorders"), false);
  s.cellBorderWidth = d.doubleForKey(QStringLiteral("cellBorderWidth"), 1.0);
  s.selectionBorderWidth = d.doubleForKey(QStringLiteral("selectionBorderWidth"), 4.5);
  s.cellBorderColor = decodeCellBorderColor(d.value(QStringLiteral("cellBorderColor")));
  s.showCategoryBorders = d.boolForKey(QStringLiteral("showCategoryBorders"), false);
  s.showSmartCategoryBorders = d.boolForKey(QStringLiteral("showSmartCategoryBorders"), false);
  s.categoryBorderWidth = d.integerForKey(QStringLiteral("categoryBorderWidth"), 2);
  s.showIndicatorsForUserCategories =
      d.boolForKey(QStringLiteral("showIndicatorsForUserCategories"), true);
  s.showIndicatorsForSmartCategories =
      d.boolForKey(QStringLiteral("showIndicatorsForSmartCategories"), false);
  s.showIndicatorsForSystemCategories =
      d.boolForKey(QStringLiteral("showIndicatorsForSystemCategories"), false);
  s.enableAppleIntelligence = d.boolForKey(QStringLiteral("enableAppleIntelligence"), true);
  s.showAppleIntelligenceButton = d.boolForKey(QStringLiteral("showAppleIntelligenceButton"), true);
  s.backgroundTransparency = d.doubleForKey(QStringLiteral("backgroundTransparency"), 0);
  return s;
}
