// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// A web page in a widget. The web engine is large, so the views come from a library of their
// own that is opened the first time a page is previewed (WebPageLibrary); this header is all
// the two sides share, and it has no code of its own to link.
class WebPageView {
 public:
  // How a load ended: the page came, it could not be reached, or it broke off after it began to
  // show.
  enum class Outcome { finished, unreachable, interrupted };

  virtual ~WebPageView() = default;

  // The view's widget; deleting it deletes the view.
  virtual QWidget* widget() = 0;
  // Loads `url`, from the engine's memory cache when it has it; a load still running after
  // `timeoutMs` ends as unreachable.
  virtual void load(const QUrl& url, int timeoutMs) = 0;
  // Stops loading and shows an empty page.
  virtual void clear() = 0;
  // The title of the page shown (empty when it has none).
  virtual QString title() const = 0;

  std::function<void()> onStarted;
  std::function<void(Outcome)> onFinished;
};

// The library's one entry point: a new view inside `parent`, or null when the engine cannot run
// here. Its cookies, caches and site data stay in memory and are gone with the view.
using MakeWebPageView = WebPageView* (*)(QWidget* parent);
inline constexpr const char* kMakeWebPageViewSymbol = "zelkora_make_web_page_view";
inline constexpr const char* kWebPageLibraryName = "libzelkora_webpage.so";
