// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

struct Notification {
  QString name;
  QPointer<QObject> object;  // the sender's object, may be null
  QVariantMap userInfo;
};

using NotificationHandler = std::function<void(const Notification&)>;
using NotificationObserverToken = quint64;

// In-process notification centre. On the main thread post() calls every matching observer
// synchronously, in registration order, before it returns; a post from another thread is
// delivered on the main thread as a queued call. A post with no observers is lost.
class NotificationCenter : public QObject {
  Q_OBJECT
 public:
  static NotificationCenter& defaultCenter();
  ~NotificationCenter() override;

  // Observes `name` (an empty name observes every notification). When `context` is given the
  // observer is removed when the context object is destroyed, and the handler is not called
  // after that. When `sender` is given only posts with that object are delivered.
  NotificationObserverToken addObserver(const QString& name, QObject* context,
                                        NotificationHandler handler,
                                        const QObject* sender = nullptr);
  void removeObserver(NotificationObserverToken token);
  // Removes every observer registered with this context.
  void removeObservers(QObject* context);
  // Removes every observer (a process ending without its display: nothing may draw).
  void removeAllObservers();

  void post(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});
  void post(const Notification& notification);

  int observerCount(const QString& name) const;

 private:
  explicit NotificationCenter(QObject* parent = nullptr);
  struct Private;
  std::unique_ptr<Private> d;
};
