// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/TitleBarAccessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include "Media/AudioPlayerManager.h"

namespace {

// A button that draws nothing and lets the mouse through: only its accessible side counts.
class ProxyButton : public QAbstractButton {
 public:
  explicit ProxyButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  TitleBarAccessibility::Button button;

 protected:
  void paintEvent(QPaintEvent*) override {}
};

bool same(const TitleBarAccessibility::Button& a, const TitleBarAccessibility::Button& b) {
  return a.itemId == b.itemId && a.hit == b.hit && a.rect == b.rect && a.name == b.name &&
         a.description == b.description;
}

}  // namespace

TitleBarAccessibility::TitleBarAccessibility(QAbstractItemView* view, Source source, Press press,
                                             QObject* parent)
    : QObject(parent ? parent : view),
      m_view(view),
      m_source(std::move(source)),
      m_press(std::move(press)),
      m_timer(new QTimer(this)) {
  m_timer->setSingleShot(true);
  m_timer->setInterval(0);
  connect(m_timer, &QTimer::timeout, this, &TitleBarAccessibility::refresh);
  // Beside the list, so that the window's accessible tree holds it: a list's own children are
  // its rows, and a stack of pages or a scroll area shows only its pages or its viewport. A list
  // without such a parent holds it itself.
  QWidget* host = view->parentWidget();
  while (host && (qobject_cast<QStackedWidget*>(host) || qobject_cast<QAbstractScrollArea*>(host)))
    host = host->parentWidget();
  if (!host) host = view;
  m_panel = new QWidget(host);
  m_panel->setObjectName(QStringLiteral("itemButtons"));
  m_panel->setAccessibleName(tr("Item buttons"));
  m_panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_panel->setAttribute(Qt::WA_NoSystemBackground);
  m_panel->setFocusPolicy(Qt::NoFocus);
  view->installEventFilter(this);
  view->viewport()->installEventFilter(this);
  if (QScrollBar* bar = view->verticalScrollBar())
    connect(bar, &QScrollBar::valueChanged, this, &TitleBarAccessibility::schedule);
  if (QScrollBar* bar = view->horizontalScrollBar())
    connect(bar, &QScrollBar::valueChanged, this, &TitleBarAccessibility::schedule);
  placePanel();
  m_panel->raise();
  schedule();
}

TitleBarAccessibility::~TitleBarAccessibility() {
  if (m_panel) m_panel->deleteLater();
}

QString TitleBarAccessibility::buttonName(const ClipboardItem& item, const CardLayout::TitleBarHit& hit,
                                          bool showsItemNumber, bool isSpeaking) {
  if (hit.kind == CardLayout::TitleBarHit::Kind::tag) return tr("Tag");
  if (hit.kind == CardLayout::TitleBarHit::Kind::audioPlay) {
    const AudioPlayerManager* player = AudioPlayerManager::shared();
    return player && item.fileURL() && player->isPlayingURL(*item.fileURL()) ? tr("Pause")
                                                                             : tr("Play");
  }
  switch (hit.id) {
    case TitleBarItemId::copyTime: return showsItemNumber ? tr("Show Copy Time") : tr("Show Item Number");
    case TitleBarItemId::fileManager: return tr("Show in Files");
    case TitleBarItemId::analyze: return tr("Analyze");
    case TitleBarItemId::quickLook: return tr("Quick Preview");
    case TitleBarItemId::link: return tr("Open Link");
    case TitleBarItemId::tts: return isSpeaking ? tr("Stop Reading") : tr("Read Aloud");
    case TitleBarItemId::trash: return tr("Delete");
    case TitleBarItemId::pin: return item.isPinned() ? tr("Unpin") : tr("Pin");
  }
  return {};
}

QWidget* TitleBarAccessibility::panel() const { return m_panel; }

QList<QAbstractButton*> TitleBarAccessibility::buttons() const {
  QList<QAbstractButton*> out;
  if (!m_panel) return out;
  for (QAbstractButton* button : m_panel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (!button->isHidden()) out << button;
  return out;
}

void TitleBarAccessibility::schedule() {
  if (!m_timer->isActive()) m_timer->start();
}

QAbstractItemView* TitleBarAccessibility::view() const {
  return qobject_cast<QAbstractItemView*>(m_view.data());
}

void TitleBarAccessibility::placePanel() {
  QAbstractItemView* view = this->view();
  if (!view || !m_panel) return;
  QWidget* viewport = view->viewport();
  QWidget* host = m_panel->parentWidget();
  const QPoint origin = host == view ? viewport->pos() : viewport->mapTo(host, QPoint(0, 0));
  m_panel->setGeometry(QRect(origin, viewport->size()));
  // Shown with the list in its window: a window that hides and shows again finds the buttons
  // as they were (showing them anew drew the list again after the window was on screen).
  m_panel->setVisible(view->isVisibleTo(host));
}

void TitleBarAccessibility::refresh() {
  QAbstractItemView* view = this->view();
  if (!view || !m_panel) return;
  placePanel();
  // A hidden window's list keeps its buttons for when it shows again.
  if (!view->isVisible() && view->isVisibleTo(m_panel->parentWidget())) return;
  const QList<Button> now = view->isVisible() && m_source ? m_source() : QList<Button>();
  bool changed = now.size() != m_shown.size();
  for (qsizetype i = 0; !changed && i < now.size(); ++i) changed = !same(now[i], m_shown[i]);
  if (!changed) return;
  m_shown = now;
  QList<ProxyButton*> pool;
  for (QAbstractButton* b : m_panel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    pool << static_cast<ProxyButton*>(b);
  for (qsizetype i = 0; i < now.size(); ++i) {
    ProxyButton* proxy = i < pool.size() ? pool[i] : nullptr;
    if (!proxy) {
      proxy = new ProxyButton(m_panel);
      connect(proxy, &QAbstractButton::clicked, this, [this, proxy] {
        const Button b = proxy->button;
        if (m_press) m_press(b.itemId, b.hit);
        schedule();
      });
    }
    proxy->button = now[i];
    proxy->setGeometry(now[i].rect);
    proxy->setText(now[i].name);
    proxy->setAccessibleName(now[i].name);
    proxy->setAccessibleDescription(now[i].description);
    proxy->show();
  }
  for (qsizetype i = now.size(); i < pool.size(); ++i) pool[i]->hide();
}

bool TitleBarAccessibility::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
      placePanel();
      schedule();
      break;
    case QEvent::Paint:
      if (QAbstractItemView* view = this->view(); view && watched == view->viewport()) schedule();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}
