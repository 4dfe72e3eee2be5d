// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/LinkOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

LinkOpener::Decision LinkOpener::decide(const QUrl& url) {
  if (!url.isValid() || url.scheme().isEmpty()) return Decision::refuse;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
    return url.host().isEmpty() ? Decision::refuse : Decision::openAtOnce;
  if (scheme == QLatin1String("mailto")) return Decision::openAtOnce;
  if (scheme == QLatin1String("file")) return url.isLocalFile() ? Decision::openAtOnce : Decision::refuse;
  return Decision::confirmFirst;
}

LinkOpener LinkOpener::desktop(QWidget* parent) {
  // Held weakly because the returned opener may outlive the widget; the question then opens
  // without a parent.
  QPointer<QWidget> owner(parent);
  return LinkOpener(
      [](const QUrl& url) { return QDesktopServices::openUrl(url); },
      [owner](const QUrl& url) {
        QMessageBox box(
            QMessageBox::Question, QCoreApplication::translate("LinkOpener", "Open Link"),
            QCoreApplication::translate("LinkOpener", "Open this link with another application?"),
            QMessageBox::Open | QMessageBox::Cancel, owner.data());
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(url.toDisplayString());
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Open;
      });
}

bool LinkOpener::open(const QUrl& url) const {
  switch (decide(url)) {
    case Decision::refuse: return false;
    case Decision::confirmFirst:
      if (!m_confirm || !m_confirm(url)) return false;
      [[fallthrough]];
    case Decision::openAtOnce: return m_open && m_open(url);
  }
  return false;
}
