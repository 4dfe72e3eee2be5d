#include "Ui/Kit/FrostedGlassBackground.h"

FrostedGlassBackground::FrostedGlassBackground(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrostedGlassBackground"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}
