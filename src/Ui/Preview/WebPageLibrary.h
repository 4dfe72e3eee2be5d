// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;
class WebPageView;

// Opens the web page library on first use and makes its views. Main thread.
namespace WebPageLibrary {

// A new view inside `parent`, or null when the library is missing or the engine cannot run here
// (the reason is logged once).
WebPageView* make(QWidget* parent);
// Whether make() can give views, opening the library when that was not tried yet.
bool isAvailable();

}  // namespace WebPageLibrary
