// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/ImageTextExtractionError.h"

QString errorDescription(ImageTextExtractionError error) {
  switch (error) {
    case ImageTextExtractionError::invalidImage:
      return QStringLiteral("Invalid image provided for text extraction");
    case ImageTextExtractionError::invalidImageData:
      return QStringLiteral("Invalid image data provided for text extraction");
    case ImageTextExtractionError::extractionFailed:
      return QStringLiteral("Failed to extract text from image");
    case ImageTextExtractionError::featureDisabled:
      return QStringLiteral("Image text search feature is disabled");
  }
  return {};
}
