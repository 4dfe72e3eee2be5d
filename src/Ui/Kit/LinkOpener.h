// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <functional>

class QWidget;

// Opens links and files for the user only through the desktop (never a shell): web and mail
// links and local files at once, a link of any other scheme only after the user confirmed its
// target, and nothing without a scheme.
class LinkOpener {
 public:
  enum class Decision { openAtOnce, confirmFirst, refuse };
  static Decision decide(const QUrl& url);

  // `open` hands a URL to the desktop; `confirm` asks the user, showing the target.
  using Open = std::function<bool(const QUrl&)>;
  using Confirm = std::function<bool(const QUrl&)>;
  LinkOpener(Open open, Confirm confirm) : m_open(std::move(open)), m_confirm(std::move(confirm)) {}
  // The desktop's opener, asking in a dialog over `parent`.
  static LinkOpener desktop(QWidget* parent);

  // True when the URL was handed to the desktop.
  bool open(const QUrl& url) const;

 private:
  Open m_open;
  Confirm m_confirm;
};
