// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "Base/ColorScheme.h"

class QAbstractButton;

// The content of the text-selection popup: a row of three icon buttons, Copy, Cut and Paste,
// with thin dividers between them, on a pale rounded background with a hairline border. It only
// draws and forwards clicks; the popup's controller decides what each button does. Each button
// shows its symbol in the secondary label colour, the primary one with a soft highlight while
// the pointer is over it, and its name as tooltip and accessible name.
class TextSelectionPopupView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 36;
  static constexpr int kButtonWidth = 36;
  static constexpr int kButtonHeight = 24;
  static constexpr int kSpacing = 2;
  static constexpr int kCornerRadius = 8;

  TextSelectionPopupView(std::function<void()> onCopy, std::function<void()> onCut,
                         std::function<void()> onPaste, QWidget* parent = nullptr);

  // The scheme the colours follow; none: the theme's (else the palette's).
  void setColorScheme(std::optional<ColorScheme> scheme);
  ColorScheme colorScheme() const;

  // The fills and strokes of a scheme, as painted.
  struct Colors {
    QColor background;
    QColor border;
    QColor hoverHighlight;
    QColor symbol;
    QColor hoveredSymbol;
  };
  static Colors colorsFor(ColorScheme scheme);

  QAbstractButton* copyButton() const { return m_buttons[0]; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<ColorScheme> m_scheme;
  QAbstractButton* m_buttons[3] = {};
};
