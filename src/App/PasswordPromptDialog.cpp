// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/PasswordPromptDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Platform/PasswordVerifier.h"
#include "Ui/Kit/ItemFreeWindows.h"

// Sets up the bare window only. The widget pointers stay null until buildContent runs, so code
// that can run before the first presentation has to test m_field.
PasswordPromptDialog::PasswordPromptDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Zelkora: Password Required"));
  setObjectName(QStringLiteral("PasswordPrompt"));
  ItemFreeWindows::declare(this);
  setAccessibleName(tr("Password Required"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // Not modal: the program's other windows keep taking input while the prompt is open.
  setModal(false);
  setMinimumWidth(380);
}

// m_field doubles as the sign that the content exists. present, showChecking and showRefusal each
// call this first, so whichever comes first builds the widgets and later calls return at once.
void PasswordPromptDialog::buildContent() {
  if (m_field) return;
  auto* icon = new QLabel(this);
  // The style's question mark stands in when the icon theme has no password icon.
  const QIcon lock = QIcon::fromTheme(QStringLiteral("dialog-password"),
                                      style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  icon->setPixmap(lock.pixmap(48, 48));
  icon->setAlignment(Qt::AlignTop);

  m_title = new QLabel(this);
  m_reason = new QLabel(this);
  m_reason->setWordWrap(true);
  m_field = new QLineEdit(this);
  m_field->setEchoMode(QLineEdit::Password);
  m_field->setAccessibleName(tr("Password"));
  m_field->setPlaceholderText(tr("Password"));
  m_message = new QLabel(this);
  m_message->setWordWrap(true);
  QPalette warning = m_message->palette();
  warning.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
  m_message->setPalette(warning);
  // Hidden until there is something to say; showChecking and showRefusal show it.
  m_message->hide();

  auto* buttons = new QDialogButtonBox(this);
  m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
  m_unlock = buttons->addButton(tr("Unlock"), QDialogButtonBox::AcceptRole);
  // Return is the field's (Unlock); a focused Cancel does not take it over.
  m_cancel->setAutoDefault(false);
  m_unlock->setAutoDefault(false);
  m_unlock->setDefault(true);
  connect(m_cancel, &QPushButton::clicked, this, &PasswordPromptDialog::reject);
  connect(m_unlock, &QPushButton::clicked, this, &PasswordPromptDialog::submitTyped);
  connect(m_field, &QLineEdit::returnPressed, this, &PasswordPromptDialog::submitTyped);

  auto* text = new QVBoxLayout;
  text->addWidget(m_title);
  text->addWidget(m_reason);
  text->addSpacing(6);
  text->addWidget(m_field);
  text->addWidget(m_message);
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addLayout(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
}

// The handlers are dropped without calling cancel. The field is null if the prompt was never
// presented.
PasswordPromptDialog::~PasswordPromptDialog() {
  m_handlers = {};
  if (m_field) m_field->clear();
}

// Also serves a prompt that is already open: the handlers and texts are replaced, without calling
// the old cancel, while the typed text, the message and the busy state stay. Only a hidden prompt
// starts afresh with an empty field, no message and Unlock enabled.
void PasswordPromptDialog::present(const QString& reason, Purpose purpose, Handlers handlers) {
  buildContent();
  m_handlers = std::move(handlers);
  const bool unlock = purpose == Purpose::unlock;
  m_title->setText(unlock ? tr("<b>Zelkora is locked</b>") : tr("<b>Confirm your password</b>"));
  m_unlock->setText(unlock ? tr("Unlock") : tr("Confirm"));
  // The reason completes the sentence, so it has to read as a verb phrase: "open the history"
  // gives "Type your password to open the history."
  m_reason->setText(tr("Type your password to %1.").arg(reason));
  if (!isVisible()) {
    m_field->clear();
    m_message->hide();
    setBusy(false);
  }
  show();
  fitText();
  raise();
  activateWindow();
  m_field->setFocus();
}

void PasswordPromptDialog::showChecking() {
  buildContent();
  setBusy(true);
  m_message->setText(tr("Checking…"));
  m_message->show();
  fitText();
}

// Ends the busy state that showChecking began and empties the field, so the next attempt starts
// from nothing, with the keyboard already in it.
void PasswordPromptDialog::showRefusal(const QString& message) {
  buildContent();
  setBusy(false);
  m_field->clear();
  m_message->setText(message);
  m_message->show();
  fitText();
  m_field->setFocus();
}

// Closes the prompt from the program's side, without reporting a cancel: the handlers are emptied
// first, and m_closing sends any reject() that arrives during the closing straight to the base
// class.
void PasswordPromptDialog::dismiss() {
  m_closing = true;
  m_handlers = {};
  if (m_field) {
    m_field->clear();
    m_message->hide();
  }
  QDialog::reject();
  m_closing = false;
}

// The user's way out. The cancel callback is copied before the handlers are emptied and called
// last, when the window is already closed: if it presents the prompt again, nothing here closes
// the new one or drops its handlers.
void PasswordPromptDialog::reject() {
  if (m_closing) return QDialog::reject();
  // Escape, the window's close button and Cancel.
  const std::function<void()> cancel = m_handlers.cancel;
  m_handlers = {};
  if (m_field) m_field->clear();
  QDialog::reject();
  if (cancel) cancel();
}

void PasswordPromptDialog::submitTyped() {
  // Return in the field gets here whatever the state of the button, so the button's state is
  // tested: while a check runs, another submit does nothing. Nor does one after the handlers were
  // emptied.
  if (!m_unlock->isEnabled() || !m_handlers.submit) return;
  QString typed = m_field->text();
  m_field->clear();
  // An empty password never reaches the submit handler; the prompt answers by itself and stays
  // open.
  if (typed.isEmpty()) {
    showRefusal(tr("Type your password first."));
    return;
  }
  // The field was emptied above, before the handler runs. The local copy is passed to wipeSecret
  // only afterwards, because the handler still needs it.
  m_handlers.submit(typed);
  wipeSecret(typed);
}

void PasswordPromptDialog::fitText() {
  QLayout* box = layout();
  if (!box) return;
  // Brings the layout up to date with the texts just set; otherwise the heights below could be
  // those of the old ones.
  box->activate();
  // The window's minimum height is that of its lines unwrapped: a refusal or a long reason that
  // wraps at this width would be cut at the bottom.
  const int needed = box->hasHeightForWidth() ? box->totalHeightForWidth(width())
                                               : box->totalMinimumSize().height();
  // With 210 needed and a height of 180 the window grows to 210; a shorter message later leaves it
  // at 210.
  if (height() < needed) resize(width(), needed);
}

void PasswordPromptDialog::setBusy(bool busy) {
  // Read-only rather than disabled: the field keeps the keyboard, which would otherwise go to
  // Cancel while the password is checked.
  m_field->setReadOnly(busy);
  // The disabled button is also what submitTyped tests, so this blocks Return in the field as well
  // as the click.
  m_unlock->setEnabled(!busy);
}
