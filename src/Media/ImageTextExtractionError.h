// SPDX-License-Identifier: GPL-3.0-or-later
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
