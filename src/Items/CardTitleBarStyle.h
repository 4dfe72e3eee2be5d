// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

class UserDefaults;

// The look of the title bar on preview cards, stored as its raw text.
class CardTitleBarStyle {
 public:
  enum Case { minimal, polished, appTint };

  constexpr CardTitleBarStyle(Case value) : m_value(value) {}

  // The case whose raw value equals `raw` exactly, else nothing.
  static std::optional<CardTitleBarStyle> fromRawValue(const QString& raw);
  // Every case, in declaration order.
  static const QList<CardTitleBarStyle>& allCases();

  constexpr Case value() const { return m_value; }
  QString rawValue() const;
  // The key of the style's label in the string table.
  QString labelKey() const;
  // The localized label (the key itself when the table lacks it).
  QString displayName() const;

  // The style the title bars of the current layout use: the card layout ("useCardBasedLayout")
  // and the lists each keep their own ("cardTitleBarStyleForCardLayout", "cardTitleBarStyle").
  // A stored text that is no style reads as minimal.
  static CardTitleBarStyle current(const UserDefaults& defaults);
  // Stores `style` for the current layout; the other layout's style is left alone.
  static void setCurrent(UserDefaults& defaults, CardTitleBarStyle style);

  friend constexpr bool operator==(CardTitleBarStyle a, CardTitleBarStyle b) {
    return a.m_value == b.m_value;
  }

 private:
  Case m_value;
};

inline size_t qHash(CardTitleBarStyle style, size_t seed = 0) {
  return qHash(style.rawValue(), seed);
}
