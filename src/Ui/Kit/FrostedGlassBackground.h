#pragma once

#include <QWidget>

// The background of the Frosted Glass theme: nothing of its own. The window's glass effect (the
// theme manager puts it behind the content) shows through it. Takes no clicks.
class FrostedGlassBackground : public QWidget {
  Q_OBJECT
 public:
  explicit FrostedGlassBackground(QWidget* parent = nullptr);
};
