#include "Ui/ContextMenu/TextTransformations.h"

namespace {
TextTransformations* g_shared = nullptr;
}

TextTransformations* TextTransformations::shared() { return g_shared; }

void TextTransformations::setShared(TextTransformations* transformations) {
  g_shared = transformations;
}
