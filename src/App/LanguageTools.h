// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

class ClipboardManager;
class ItemTranslationPresenter;
class QObject;

// The language tools as the program's lists reach them: the analysis window at the pointer,
// the Writing Tools of an item, and translation presenters whose Copy and Replace act on the
// history.
namespace LanguageTools {

// A new analysis window for `text`, the text of the history's item `item`, beside the pointer,
// on the next turn (the menu that asked has closed by then); its copy button copies into the
// history. The window closes once the item leaves the history, and when the history locks.
void presentAnalysis(const QString& text, const QUuid& item, ClipboardManager* manager);
// The Writing Tools of `item`; they close once the item leaves the history or it locks.
void openWritingTools(const ClipboardItemPtr& item, ClipboardManager* manager);
// A presenter for one list (owned by `parent`); Replace rewrites the item through the history.
// The translation shown closes once its item leaves the history, and when the history locks
// (the presenter then holds nothing of the item).
ItemTranslationPresenter* makeTranslationPresenter(ClipboardManager* manager, QObject* parent);
// The program's presenter for surfaces without rows of their own (sticky notes).
ItemTranslationPresenter& sharedTranslationPresenter(ClipboardManager* manager);
bool isTranslationActive();

}  // namespace LanguageTools
