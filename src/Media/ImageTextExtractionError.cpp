// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/ImageTextExtractionError.h"

#include <QCoreApplication>

// Maps each extraction error to its message, looked up through Qt's translation at every call,
// with the English text as fallback.
QString errorDescription(ImageTextExtractionError error) {
  switch (error) {
    case ImageTextExtractionError::invalidImage:
      return QCoreApplication::translate("ImageTextExtractionError",
                                         "Invalid image provided for text extraction");
    case ImageTextExtractionError::invalidImageData:
      return QCoreApplication::translate("ImageTextExtractionError",
                                         "Invalid image data provided for text extraction");
    case ImageTextExtractionError::extractionFailed:
      return QCoreApplication::translate("ImageTextExtractionError",
                                         "Failed to extract text from image");
    case ImageTextExtractionError::featureDisabled:
      return QCoreApplication::translate("ImageTextExtractionError",
                                         "Image text search feature is disabled");
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets
  // compilers warn when a new case lacks its message.
  return {};
}
