// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <mutex>
#include <vector>

namespace {
struct Observer {
  NotificationObserverToken token = 0;
  QString name;
  bool hasContext = false;
  QPointer<QObject> context;
  const QObject* sender = nullptr;
  NotificationHandler handler;
  QMetaObject::Connection contextConnection;
  std::atomic<bool> removed{false};
};
}  // namespace

struct NotificationCenter::Private {
  mutable std::mutex mutex;
  std::vector<std::shared_ptr<Observer>> observers;  // in registration order
  NotificationObserverToken nextToken = 1;

  std::vector<std::shared_ptr<Observer>> snapshot() const {
    std::lock_guard lock(mutex);
    return observers;
  }

  void remove(const std::function<bool(const Observer&)>& matches) {
    std::vector<std::shared_ptr<Observer>> dropped;  // handlers are released outside the lock
    {
      std::lock_guard lock(mutex);
      for (auto it = observers.begin(); it != observers.end();) {
        if (matches(**it)) {
          (*it)->removed = true;
          dropped.push_back(std::move(*it));
          it = observers.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (const std::shared_ptr<Observer>& observer : dropped)
      QObject::disconnect(observer->contextConnection);
  }

  void deliver(const Notification& notification) {
    for (const std::shared_ptr<Observer>& observer : snapshot()) {
      // An observer removed by an earlier handler of this post is not called.
      if (observer->removed) continue;
      if (observer->hasContext && !observer->context) continue;
      if (!observer->name.isEmpty() && observer->name != notification.name) continue;
      if (observer->sender && observer->sender != notification.object.data()) continue;
      observer->handler(notification);
    }
  }
};

NotificationCenter::NotificationCenter(QObject* parent)
    : QObject(parent), d(std::make_unique<Private>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
  // Never destroyed: observers may still be removed while the program shuts down.
  static NotificationCenter* center = [] {
    auto* created = new NotificationCenter;
    if (QCoreApplication* app = QCoreApplication::instance()) created->moveToThread(app->thread());
    return created;
  }();
  return *center;
}

NotificationObserverToken NotificationCenter::addObserver(const QString& name, QObject* context,
                                                          NotificationHandler handler,
                                                          const QObject* sender) {
  if (!handler) return 0;
  auto observer = std::make_shared<Observer>();
  observer->name = name;
  observer->hasContext = context != nullptr;
  observer->context = context;
  observer->sender = sender;
  observer->handler = std::move(handler);
  {
    std::lock_guard lock(d->mutex);
    observer->token = d->nextToken++;
    d->observers.push_back(observer);
  }
  const NotificationObserverToken token = observer->token;
  if (context) {
    const QMetaObject::Connection connection = connect(
        context, &QObject::destroyed, this, [this, token] { removeObserver(token); },
        Qt::DirectConnection);
    std::unique_lock lock(d->mutex);
    if (!observer->removed) {
      observer->contextConnection = connection;
    } else {
      lock.unlock();
      disconnect(connection);
    }
  }
  return token;
}

void NotificationCenter::removeObserver(NotificationObserverToken token) {
  if (token == 0) return;
  d->remove([token](const Observer& observer) { return observer.token == token; });
}

void NotificationCenter::removeObservers(QObject* context) {
  if (!context) return;
  d->remove([context](const Observer& observer) {
    return observer.hasContext && (!observer.context || observer.context.data() == context);
  });
}

void NotificationCenter::removeAllObservers() {
  d->remove([](const Observer&) { return true; });
}

void NotificationCenter::post(const QString& name, QObject* object, const QVariantMap& userInfo) {
  post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    d->deliver(notification);
    return;
  }
  QMetaObject::invokeMethod(
      app, [this, notification] { d->deliver(notification); }, Qt::QueuedConnection);
}

int NotificationCenter::observerCount(const QString& name) const {
  std::lock_guard lock(d->mutex);
  int count = 0;
  for (const std::shared_ptr<Observer>& observer : d->observers) {
    if (observer->name != name) continue;
    if (observer->hasContext && !observer->context) continue;
    ++count;
  }
  return count;
}
