#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

class UserDefaults;

// The appearance settings of cards, rows and cells as one value, read from the settings store
// in one go and rebuilt when the settings change, so that painting never reads the store.
struct EnhancedClipboardCardSettings {
  bool showListEntryTitleBar = true;
  bool useFixedCardHeight = false;
  bool useCardBasedLayout = true;
  bool minimalSuperCompact = true;
  QString singleClickActionRaw = QStringLiteral("copy");
  QString doubleClickActionRaw = QStringLiteral("disabled");
  bool showCellBorders = false;
  double cellBorderWidth = 1.0;
  double selectionBorderWidth = 4.5;
  // The plain border colour: the stored "cellBorderColor" when it holds a colour, else gray
  // at 0.3.
  QColor cellBorderColor = defaultCellBorderColor();
  bool showCategoryBorders = false;
  bool showSmartCategoryBorders = false;
  qint64 categoryBorderWidth = 2;
  bool showIndicatorsForUserCategories = true;
  bool showIndicatorsForSmartCategories = false;
  bool showIndicatorsForSystemCategories = false;
  bool enableAppleIntelligence = true;
  bool showAppleIntelligenceButton = true;
  // "backgroundTransparency", a percentage (0 when neither stored nor registered).
  double backgroundTransparency = 85;

  static EnhancedClipboardCardSettings read(const UserDefaults& defaults);
  static QColor defaultCellBorderColor();
  // The colour of a stored "cellBorderColor" value ("#RRGGBB" or "#RRGGBBAA", as text or
  // bytes); gray at 0.3 for anything else.
  static QColor decodeCellBorderColor(const QVariant& stored);
  bool operator==(const EnhancedClipboardCardSettings&) const = default;
};
