// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/PaletteSymbol.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <functional>

#include "Ui/Kit/SymbolIcon.h"

namespace {

// Lives as a child of the object that shows the symbol; watches the widget whose palette gives
// the colour and tints again when that colour is no longer the one drawn.
class Follower : public QObject {
 public:
  // As a child of the target it is deleted with it, so the target that `show` captures is still
  // there whenever it is called.
  Follower(QObject* target, QWidget* owner, std::function<void(const QPixmap&)> show)
      : QObject(target), m_owner(owner), m_show(std::move(show)) {
    owner->installEventFilter(this);
  }
  ~Follower() override {
    // The owner may be destroyed first; the guarded pointer is null then.
    if (m_owner) m_owner->removeEventFilter(this);
  }

  void set(const QString& name, int size, QPalette::ColorRole role) {
    m_name = name;
    m_size = size;
    m_role = role;
    // An invalid colour matches no palette colour, so refresh() draws the new symbol even if the
    // colour is the same as before.
    m_drawn = QColor();
    refresh();
  }

  // Follower has no Q_OBJECT macro, so it is found by dynamic_cast among the direct children.
  static Follower* of(QObject* target) {
    for (QObject* child : target->children())
      if (auto* follower = dynamic_cast<Follower*>(child)) return follower;
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_owner) switch (event->type()) {
        case QEvent::Paint:
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::StyleChange:
          refresh();
          break;
        default:
          break;
      }
    // The filter only watches: the owner still gets each event.
    return false;
  }

 private:
  void refresh() {
    if (!m_owner) return;
    const QColor colour = m_owner->palette().color(m_role);
    // Ends the cycle of painting: showing a pixmap makes the widget repaint, and that paint comes
    // back here with the colour already drawn.
    if (colour == m_drawn) return;
    m_drawn = colour;
    m_show(SymbolIcon::pixmap(m_name, m_size, colour, m_owner->devicePixelRatioF()));
  }

  QPointer<QWidget> m_owner;
  std::function<void(const QPixmap&)> m_show;
  QString m_name;
  int m_size = 16;
  QPalette::ColorRole m_role = QPalette::WindowText;
  QColor m_drawn;
};

void follow(QObject* target, QWidget* owner, std::function<void(const QPixmap&)> show,
            const QString& name, int size, QPalette::ColorRole role) {
  Follower* follower = Follower::of(target);
  // A follower already there keeps its owner and its show function; set() changes only the symbol,
  // size and role.
  if (!follower) follower = new Follower(target, owner, std::move(show));
  follower->set(name, size, role);
}

}  // namespace

namespace PaletteSymbol {

void setIcon(QAbstractButton* button, const QString& name, int size, QPalette::ColorRole role) {
  follow(button, button, [button](const QPixmap& pixmap) { button->setIcon(QIcon(pixmap)); }, name,
         size, role);
}

void setPixmap(QLabel* label, const QString& name, int size, QPalette::ColorRole role) {
  follow(label, label, [label](const QPixmap& pixmap) { label->setPixmap(pixmap); }, name, size, role);
}

void setIcon(QAction* action, QWidget* owner, const QString& name, int size, QPalette::ColorRole role) {
  // An action has no palette of its own, so the target and the watched widget differ here.
  follow(action, owner, [action](const QPixmap& pixmap) { action->setIcon(QIcon(pixmap)); }, name,
         size, role);
}

}  // namespace PaletteSymbol
