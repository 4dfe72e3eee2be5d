// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

// One application-wide filter that hands key presses to the root view of the window they
// happen in, in the stored form (virtual key code and modifier mask) the Parts' key rules use.
// A root view's handler answers whether it took the key; keys it does not take go on to the
// focused widget as usual. Pressing a modifier alone is not passed on.
class KeyRouter : public QObject {
  Q_OBJECT
 public:
  struct KeyPress {
    int qtKey = 0;
    std::optional<int> keyCode;  // none for keys without a virtual key code
    quint64 modifiers = 0;       // event-modifier mask
    QString text;
    bool isAutoRepeat = false;
  };
  using Handler = std::function<bool(const KeyPress&)>;

  explicit KeyRouter(QObject* parent = nullptr);
  ~KeyRouter() override;

  // Routes the key presses of `root`'s window (and its children) to `handler` while the root is
  // visible. The registration ends with the root.
  void registerRoot(QWidget* root, Handler handler);
  void unregisterRoot(QWidget* root);
  // The key press of a Qt key event in the stored form.
  static KeyPress translate(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Root {
    QPointer<QWidget> widget;
    Handler handler;
  };
  QList<Root> m_roots;
};
