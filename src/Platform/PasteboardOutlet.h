// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

#include "Platform/PasteboardItem.h"

class QMimeData;

// The one way a history item or a snippet leaves for the clipboard or another program: a copy
// back, a paste, the actions and their hotkeys, the numbered pastes, Quick Paste, the paste
// stack, a transformation paste, an append, a snippet, the keeper of copies whose owner quit.
// Nothing leaves while the history is locked ("Require Password to Open" on and no password
// typed yet); concealed content (a password manager's copy) leaves only through the reveal
// gate, and always with the concealed mark (the password-manager hint), so that no other
// clipboard manager keeps it. The program's own texts (a bug report, a shelf file's address)
// are no items and are written on the pasteboard directly. Main thread.
class PasteboardOutlet {
 public:
  // The gates, set by the program at start-up. Unset, the outlet is open and every reveal is
  // granted (a program without a password to ask for).
  struct Gates {
    // False while the history is locked.
    std::function<bool()> isOpen;
    // Asks whether concealed content may be used; `granted` runs once, maybe before this returns.
    std::function<void(const QString& purpose, std::function<void(bool granted)> granted)> reveal;
  };
  static void setGates(Gates gates);

  // Leave for one write, handed out by ask(): content written without one does not compile.
  class Pass {
   public:
    bool concealed() const { return m_concealed; }

   private:
    friend class PasteboardOutlet;
    explicit Pass(bool concealed) : m_concealed(concealed) {}
    bool m_concealed;
  };
  using PassCompletion = std::function<void(std::optional<Pass> pass)>;

  // Whether anything may leave now (the history is not locked).
  static bool isOpen();
  // Asks the gates for content that is `concealed` or not: `then` runs once with a pass, or with
  // nullopt while the history is locked (nothing is asked then: the caller asks for the password
  // first where the user started the action) or when the reveal was refused. It runs before this
  // returns where no prompt was needed.
  static void ask(bool concealed, const QString& purpose, PassCompletion then);
  // The pass for content that is not concealed, which needs no prompt: nullopt while locked.
  static std::optional<Pass> openPass(const QString& purpose);

  // Writes the items onto the clipboard. Refused (false, nothing written) while the history is
  // locked or without a pasteboard; concealed content carries the concealed mark on every item.
  static bool write(const Pass& pass, QList<PasteboardItem> items);
  static bool write(const Pass& pass, const QList<QPair<QString, QByteArray>>& representations);

  // Puts the kinds of `item` on `into`, the data of a drag into another program, under the MIME
  // types programs take from a drag (a file list as "text/uri-list" alone). Refused (false,
  // nothing put) while the history is locked; concealed content carries the concealed mark.
  static bool offer(const Pass& pass, PasteboardItem item, QMimeData& into);

  // The items of a concealed write: each with the concealed mark.
  static QList<PasteboardItem> marked(QList<PasteboardItem> items);
};
