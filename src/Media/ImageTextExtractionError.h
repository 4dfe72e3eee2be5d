#pragma once

#include <QString>

enum class ImageTextExtractionError {
  invalidImage,
  invalidImageData,
  extractionFailed,
  featureDisabled
};

// The fixed English description of each case.
QString errorDescription(ImageTextExtractionError error);
