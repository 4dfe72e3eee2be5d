// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/TokenizedSearchField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <utility>

#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/FilterDropdownMenu.h"
#include "Ui/Kit/KeyboardNavigableTextField.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/SearchTokenCapsule.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ThemeStyle.h"
#include "Ui/Kit/TokenSuggestionPopover.h"

namespace {

// Keeps the tokens, the query text and the open state of two lists in members, and brings the
// child widgets in line with them through the sync methods. Typing reaches textChanged, which
// rebuilds the suggestions and may turn one into a token; Return, clicks and menu picks end in
// addToken. Changes set the members first, because the sync methods read nothing else. The text
// field and the popovers report back through callbacks, so several methods first compare with the
// present state, which ends such a round trip.
constexpr int kSymbolSide = 12;
constexpr int kTextMinimumWidthWithTokens = 80;

// Without a theme manager the field still draws, in the default light palette.
ThemeColors coloursOf(const ThemeManager* themeManager) {
  return themeManager ? themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

QToolButton* iconButton(QWidget* parent, const QString& accessibleName) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  // A click on the button must not take the keyboard focus from the text.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  button->setIconSize(QSize(kSymbolSide, kSymbolSide));
  button->setAccessibleName(accessibleName);
  button->setToolTip(accessibleName);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  return button;
}

}  // namespace

TokenizedSearchField::TokenizedSearchField(ThemeManager* themeManager, QWidget* parent)
    : QFrame(parent), m_themeManager(themeManager) {
  setAccessibleName(tr("Search"));
  // The frame itself never holds the focus; requestFocus passes it to the text field inside.
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The focus ring goes round the whole capsule while its text field has the keyboard.
  ThemeStyle::setRingOwner(this);
  ThemeStyle::setRingRadius(this, 8);
  m_layout = new QHBoxLayout(this);
  m_layout->setContentsMargins(10, 5, 10, 5);
  m_layout->setSpacing(6);

  m_magnifier = new QLabel(this);
  m_magnifier->setFixedSize(kSymbolSide, kSymbolSide);
  m_layout->addWidget(m_magnifier);

  m_textField = new KeyboardNavigableTextField(this);
  m_textField->setAccessibleName(tr("Search text"));
  QFont font = m_textField->font();
  font.setPixelSize(13);
  m_textField->setFont(font);
  // The arrows belong to the suggestion list while it is active; otherwise the owner gets them,
  // for example to move through its own items.
  m_textField->onArrowDown = [this] {
    if (listActive())
      moveSelectionDown();
    else if (onMoveDown)
      onMoveDown();
  };
  m_textField->onArrowUp = [this] {
    if (listActive())
      moveSelectionUp();
    else if (onMoveUp)
      onMoveUp();
  };
  m_textField->onReturn = [this] { handleReturn(); };
  m_textField->onCancel = [this] { handleEscape(); };
  m_textField->onBackspaceWhenEmpty = [this] { handleBackspaceWhenEmpty(); };
  m_textField->onTextChange = [this](const QString& text) { textChanged(text); };
  m_layout->addWidget(m_textField, 1);

  m_clearButton = iconButton(this, tr("Clear search"));
  m_clearButton->setObjectName(QStringLiteral("searchClear"));
  connect(m_clearButton, &QToolButton::clicked, this, [this] { clearClicked(); });
  m_layout->addWidget(m_clearButton);

  m_filterButton = iconButton(this, tr("Filters"));
  m_filterButton->setCheckable(false);
  connect(m_filterButton, &QToolButton::clicked, this,
          [this] { setShowFilterDropdown(!m_showFilterDropdown); });
  m_layout->addWidget(m_filterButton);

  // Needs m_filterButton, which the host takes as its anchor, so it has to follow the button's
  // creation.
  makeFilterHost();

  if (m_themeManager)
    connect(m_themeManager, &ThemeManager::themeChanged, this, [this] { syncChrome(); });
  syncChrome();
}

// The suggestion popover is created without a parent, so Qt does not delete it along with the
// field's children.
TokenizedSearchField::~TokenizedSearchField() { closeSuggestionPopover(); }

// Also called again by setFilterDropdownArrowEdge. The lambda builds the menu from the lists and
// tokens as they are when the host asks for its content, not as they are now.
void TokenizedSearchField::makeFilterHost() {
  m_filterHost = new PopoverHost(
      m_filterButton, m_filterEdge,
      [this]() -> QWidget* {
        readAvailableSources();
        auto* menu = new FilterDropdownMenu(m_categories, m_apps, m_devices, m_tokens,
                                            m_themeManager);
        menu->onSelectToken = [this](const SearchToken& token) {
          addToken(token);
          setShowFilterDropdown(false);
        };
        return menu;
      },
      m_themeManager, Popover::Flavour::menu);
  m_filterHost->setParent(this);
  connect(m_filterHost, &PopoverHost::presentedChanged, this, [this](bool presented) {
    // Closed from outside (a click elsewhere, Escape).
    if (!presented && m_showFilterDropdown) {
      // Closings started by the field clear the flag before they reach the host, so they do not
      // get this far. The host is already closed here, hence only the flag and the button's look
      // are updated.
      m_showFilterDropdown = false;
      syncChrome();
    }
  });
}

// ---- owner state ----------------------------------------------------------------------------

void TokenizedSearchField::setTokens(const QList<SearchToken>& tokens) {
  // Tokens are compared by id and position: [a, b] and [b, a] differ, while equal ids in equal
  // order count as no change. An owner that hands back the list it got from tokensChanged
  // therefore causes no second signal.
  bool same = tokens.size() == m_tokens.size();
  for (int i = 0; same && i < tokens.size(); ++i) same = tokens[i].id == m_tokens[i].id;
  if (same) return;
  m_tokens = tokens;
  syncCapsules();
  syncChrome();
  emit tokensChanged(m_tokens);
}

void TokenizedSearchField::setQueryText(const QString& text) {
  // Ends the round trip when the owner hands back the text it got from queryTextChanged.
  if (text == m_queryText) return;
  m_textField->setTextIfDifferent(text);
  textChanged(text);
}

void TokenizedSearchField::setPlaceholder(const QString& placeholder) {
  m_placeholder = placeholder;
  syncChrome();
}

void TokenizedSearchField::setAvailableCategories(const QList<Category>& categories) {
  m_categories = categories;
}

void TokenizedSearchField::setAvailableApps(const QList<AppInfo>& apps) {
  m_apps = apps;
  // Drops a source that has not been read yet; otherwise the next readAvailableSources would
  // overwrite the list just set.
  m_appsSource = {};
}

void TokenizedSearchField::setAvailableDevices(const QStringList& devices) {
  m_devices = devices;
  m_devicesSource = {};
}

void TokenizedSearchField::setAvailableSources(std::function<QList<AppInfo>()> apps,
                                               std::function<QStringList()> devices) {
  // Only stores the functions. The previous lists stay in use until readAvailableSources runs.
  m_appsSource = std::move(apps);
  m_devicesSource = std::move(devices);
}

void TokenizedSearchField::readAvailableSources() {
  // The member is emptied before the function runs, so each source is called at most once, even if
  // the call leads back here. With no source waiting, the list stays as it is.
  if (m_appsSource) m_apps = std::exchange(m_appsSource, {})();
  if (m_devicesSource) m_devices = std::exchange(m_devicesSource, {})();
}

void TokenizedSearchField::setFilterDropdownArrowEdge(PopoverPlacement::ArrowEdge edge) {
  if (edge == m_filterEdge) return;
  // The host receives its edge in its constructor, so a new edge takes a new host. The member must
  // be set first because makeFilterHost reads it.
  m_filterEdge = edge;
  const bool presented = m_filterHost->isPresented();
  if (presented) m_filterHost->setPresented(false);
  delete m_filterHost;
  makeFilterHost();
  if (presented) m_filterHost->setPresented(true);
}

void TokenizedSearchField::setUsePopoverForSuggestions(bool usePopover) {
  m_usePopoverForSuggestions = usePopover;
  syncSuggestionList();
  update();
}

void TokenizedSearchField::setEnableSmartFilters(bool enable) {
  if (enable == m_enableSmartFilters) return;
  m_enableSmartFilters = enable;
  if (enable) {
    // The text may have been typed while the filters were off, so the suggestions are computed for
    // it now, and one marked for conversion becomes a token at once.
    updateSuggestions();
    autoConvertSuggestion();
  } else {
    m_suggestions.clear();
    m_showSuggestions = false;
    m_selectedSuggestionIndex.reset();
    // Cleared before the host is closed, so the presentedChanged handler does not take this for a
    // closing from outside.
    m_showFilterDropdown = false;
    m_filterHost->setPresented(false);
    syncSuggestionList();
  }
  syncChrome();
}

void TokenizedSearchField::requestFocus() { m_textField->requestFocus(); }

void TokenizedSearchField::externalNavDown() {
  if (listActive()) moveSelectionDown();
}

void TokenizedSearchField::externalNavUp() {
  if (listActive()) moveSelectionUp();
}

void TokenizedSearchField::setShowFilterDropdown(bool show) {
  if (show == m_showFilterDropdown) return;
  // Set before setPresented for the sake of the presentedChanged handler, which acts only when the
  // flag is still true at closing.
  m_showFilterDropdown = show;
  // Opening the menu hides the suggestions, so the two lists do not lie over each other. The
  // suggestions themselves are kept; only their flag changes.
  if (show && m_showSuggestions) {
    m_showSuggestions = false;
    syncSuggestionList();
  }
  m_filterHost->setPresented(show);
  syncChrome();
}

QList<SearchTokenCapsule*> TokenizedSearchField::capsules() const {
  // Reads the capsules from the layout, which gives them in display order and leaves out those
  // that syncCapsules has already taken out of it.
  QList<SearchTokenCapsule*> result;
  for (int i = 0; i < m_layout->count(); ++i)
    if (auto* capsule = qobject_cast<SearchTokenCapsule*>(m_layout->itemAt(i)->widget()))
      result.append(capsule);
  return result;
}

// ---- operations -----------------------------------------------------------------------------

void TokenizedSearchField::addToken(const SearchToken& token) {
  // The argument may refer to an element of m_suggestions. It is copied here, before any signal or
  // text change can rebuild that list, and is not used afterwards. Duplicates are not checked for.
  m_tokens.append(token);
  syncCapsules();
  emit tokensChanged(m_tokens);
  m_textField->setTextIfDifferent(QString());
  // If the text field reported its clearing through onTextChange, textChanged has already emptied
  // m_queryText and emitted the signal. The test keeps queryTextChanged from being sent twice.
  if (!m_queryText.isEmpty()) {
    m_queryText.clear();
    emit queryTextChanged(m_queryText);
  }
  m_showSuggestions = false;
  m_selectedSuggestionIndex.reset();
  syncSuggestionList();
  syncChrome();
}

void TokenizedSearchField::removeToken(const SearchToken& token) {
  // The argument may refer to an element of m_tokens, as it does from handleBackspaceWhenEmpty, so
  // the id is copied before removeIf moves or destroys elements.
  const QUuid id = token.id;
  const qsizetype removed =
      m_tokens.removeIf([id](const SearchToken& existing) { return existing.id == id; });
  if (removed == 0) return;
  syncCapsules();
  syncChrome();
  emit tokensChanged(m_tokens);
}

bool TokenizedSearchField::listActive() const {
  return m_enableSmartFilters && m_showSuggestions && !m_suggestions.isEmpty();
}

void TokenizedSearchField::textChanged(const QString& text) {
  // Some callers set the text field and then call this method themselves; whichever call comes
  // second with the same text stops here.
  if (text == m_queryText) return;
  m_queryText = text;
  emit queryTextChanged(m_queryText);
  updateSuggestions();
  autoConvertSuggestion();
  // Tests the member, not the argument: a conversion just above empties m_queryText through
  // addToken, and in that case an open menu stays open.
  if (m_showFilterDropdown && !m_queryText.isEmpty()) setShowFilterDropdown(false);
  syncChrome();
}

void TokenizedSearchField::updateSuggestions() {
  if (!m_enableSmartFilters) {
    m_suggestions.clear();
    m_showSuggestions = false;
    m_selectedSuggestionIndex.reset();
  } else {
    readAvailableSources();
    m_suggestions = makeSearchTokenSuggestions(m_queryText, m_tokens, m_categories, m_apps,
                                               m_devices);
    // An empty query shows no list, even when suggestions exist for it.
    m_showSuggestions = !m_suggestions.isEmpty() && !m_queryText.isEmpty();
    // The first row is selected from the start, so Return accepts it without an arrow key.
    m_selectedSuggestionIndex = m_showSuggestions ? std::optional<int>(0) : std::nullopt;
  }
  syncSuggestionList();
}

void TokenizedSearchField::autoConvertSuggestion() {
  for (const SearchTokenSuggestion& suggestion : m_suggestions) {
    if (suggestion.autoConvert) {
      // Only the first marked suggestion is converted. addToken can run owner code that rebuilds
      // m_suggestions, so the loop must not continue after it.
      addToken(suggestion.token);
      return;
    }
  }
}

void TokenizedSearchField::moveSelectionDown() {
  if (m_suggestions.isEmpty()) return;
  // Stops at the last row instead of wrapping: with three suggestions the index goes 0, 1, 2, 2.
  // Without a selection it starts at 0.
  m_selectedSuggestionIndex =
      m_selectedSuggestionIndex
          ? qMin(*m_selectedSuggestionIndex + 1, int(m_suggestions.size()) - 1)
          : 0;
  syncSuggestionList();
}

void TokenizedSearchField::moveSelectionUp() {
  if (m_suggestions.isEmpty()) return;
  // Stops at the first row; without a selection it starts at the last one, index 2 of three.
  m_selectedSuggestionIndex = m_selectedSuggestionIndex
                                  ? qMax(*m_selectedSuggestionIndex - 1, 0)
                                  : int(m_suggestions.size()) - 1;
  syncSuggestionList();
}

void TokenizedSearchField::handleReturn() {
  // The selection is an index kept apart from the list, so it is checked against the present size
  // before use. Without a usable one, Return goes to the owner.
  if (listActive() && m_selectedSuggestionIndex &&
      *m_selectedSuggestionIndex < m_suggestions.size()) {
    addToken(m_suggestions[*m_selectedSuggestionIndex].token);
    return;
  }
  if (onInsertNewline) onInsertNewline();
}

void TokenizedSearchField::handleEscape() {
  // Each press of Escape undoes one layer: the first hides the suggestions, the next clears the
  // text, and the one after that calls onCancel. Tokens are left alone.
  if (m_showSuggestions) {
    setSuggestionsHidden();
    return;
  }
  if (!m_queryText.isEmpty()) {
    m_textField->setTextIfDifferent(QString());
    textChanged(QString());
    if (onClear) onClear();
    return;
  }
  if (onCancel) onCancel();
}

void TokenizedSearchField::handleBackspaceWhenEmpty() {
  if (!m_tokens.isEmpty()) removeToken(m_tokens.last());
}

void TokenizedSearchField::clearClicked() {
  m_textField->setTextIfDifferent(QString());
  textChanged(QString());
  // The tokens go in one step, so the owner gets one tokensChanged rather than one per token.
  // onClear follows last, when text and tokens are both empty.
  if (!m_tokens.isEmpty()) {
    m_tokens.clear();
    syncCapsules();
    emit tokensChanged(m_tokens);
  }
  syncChrome();
  if (onClear) onClear();
}

void TokenizedSearchField::setSuggestionsHidden() {
  // m_suggestions is kept, and the next change of the text decides anew whether the list is shown.
  m_showSuggestions = false;
  m_selectedSuggestionIndex.reset();
  syncSuggestionList();
}

// ---- views ----------------------------------------------------------------------------------

void TokenizedSearchField::syncCapsules() {
  QList<SearchTokenCapsule*> existing = capsules();
  // Keep the capsules of tokens still present (their hover state with them), drop the others,
  // and lay them out in token order before the text.
  QList<SearchTokenCapsule*> ordered;
  QList<SearchTokenCapsule*> added;
  for (const SearchToken& token : m_tokens) {
    SearchTokenCapsule* found = nullptr;
    for (SearchTokenCapsule* capsule : existing)
      if (capsule->token().id == token.id) found = capsule;
    if (found) {
      // What remains in `existing` after the loop belongs to no present token. A capsule taken out
      // here also cannot be matched a second time.
      existing.removeOne(found);
    } else {
      found = new SearchTokenCapsule(token, m_themeManager, this);
      // The callback keeps its own copy, since the element in m_tokens may move or vanish before
      // the capsule is clicked.
      const SearchToken removed = token;
      found->onRemove = [this, removed] { removeToken(removed); };
      added.append(found);
    }
    ordered.append(found);
  }
  // Capsules come and go scaled and faded; the row closes up over the same 0.15 s.
  const Motion::Curve tokenMotion = Motion::Curve::easeInOut(0.15);
  for (SearchTokenCapsule* stale : existing) {
    Motion::leave(stale, tokenMotion);
    m_layout->removeWidget(stale);
    stale->hide();
    // The capsule may be the very one whose onRemove is running, through removeToken, so it must
    // outlive this call.
    stale->deleteLater();
  }
  for (int i = 0; i < ordered.size(); ++i) {
    // Taken out first, so that inserting moves the capsule instead of listing it twice. Index 0 is
    // the magnifier: three capsules land at 1, 2 and 3, and the text follows at 4.
    m_layout->removeWidget(ordered[i]);
    m_layout->insertWidget(1 + i, ordered[i]);
    ordered[i]->show();
  }
  for (SearchTokenCapsule* capsule : added) Motion::revealWidth(capsule, tokenMotion);
}

void TokenizedSearchField::syncChrome() {
  // Derives the look of the child widgets from the members and changes no state, so it can be
  // called after any change, and repeatedly.
  const ThemeColors colours = coloursOf(m_themeManager);
  const qreal dpr = devicePixelRatioF();
  m_magnifier->setPixmap(SymbolIcon::pixmap("magnifyingglass", kSymbolSide,
                                            colours.secondaryText, dpr));
  m_textField->setPlaceholderText(m_tokens.isEmpty() ? m_placeholder : QString());
  // Keeps room to type when capsules fill the row.
  m_textField->setMinimumWidth(m_tokens.isEmpty() ? 0 : kTextMinimumWidthWithTokens);
  QPalette palette = m_textField->palette();
  palette.setColor(QPalette::Text, colours.text);
  palette.setColor(QPalette::PlaceholderText, colours.secondaryText);
  m_textField->setPalette(palette);

  m_clearButton->setVisible(!m_queryText.isEmpty() || !m_tokens.isEmpty());
  m_clearButton->setIcon(
      SymbolIcon::pixmap("xmark.circle.fill", kSymbolSide, colours.secondaryText, dpr));

  m_filterButton->setVisible(m_enableSmartFilters);
  m_filterButton->setIcon(SymbolIcon::pixmap(
      m_showFilterDropdown ? "line.3.horizontal.decrease.circle.fill"
                           : "line.3.horizontal.decrease.circle",
      kSymbolSide, m_showFilterDropdown ? colours.accent : colours.secondaryText, dpr));
  update();
}

void TokenizedSearchField::syncSuggestionList() {
  const bool shown = m_enableSmartFilters && m_showSuggestions && !m_suggestions.isEmpty();
  // A hidden field opens no window, even while m_showSuggestions is true.
  if (!shown || !isVisible()) {
    closeSuggestionPopover();
    return;
  }
  // A fresh list is built on each call, also when only the selection moved, while an open popover
  // window is kept and just gets new content.
  auto* list = new TokenSuggestionPopover(m_suggestions, m_selectedSuggestionIndex,
                                          m_themeManager);
  list->onSelectSuggestion = [this](const SearchToken& token) { addToken(token); };
  if (!m_suggestionPopover) {
    m_suggestionPopover = new Popover(Popover::Flavour::suggestions, m_themeManager, nullptr);
    m_suggestionPopover->setAccessibleName(tr("Filter suggestions"));
    connect(m_suggestionPopover, &Popover::closed, this, [this] {
      // Closed from outside (its window went away): the list is hidden.
      if (m_showSuggestions) {
        m_showSuggestions = false;
        m_selectedSuggestionIndex.reset();
      }
    });
  }
  m_suggestionPopover->setContent(list);
  // The list opens under the field in either mode; the kit flips it above when the screen has
  // no room below.
  m_suggestionPopover->showAt(this, PopoverPlacement::ArrowEdge::top);
}

void TokenizedSearchField::closeSuggestionPopover() {
  if (!m_suggestionPopover) return;
  Popover* popover = m_suggestionPopover;
  // The member is cleared and the signals are cut before hide, so the closed handler does not run
  // and reset the suggestion state. Deletion is deferred because a click inside the list can lead
  // here through addToken.
  m_suggestionPopover = nullptr;
  popover->disconnect(this);
  popover->hide();
  popover->deleteLater();
}

void TokenizedSearchField::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // Takes the focus on the first show only; when the field is shown again later, the focus stays
  // where it is.
  if (!m_shownOnce) {
    m_shownOnce = true;
    m_textField->requestFocus();
  }
}

void TokenizedSearchField::hideEvent(QHideEvent* event) {
  // The popover is a window without a parent and would otherwise stay open after the field is gone
  // from view.
  closeSuggestionPopover();
  QFrame::hideEvent(event);
}

void TokenizedSearchField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors colours = coloursOf(m_themeManager);
  QPainterPath path;
  // The inset of 0.25 is half the 0.5 pen, which keeps the outline inside the widget. The radius
  // equals the one given to the focus ring.
  path.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 8, 8);
  painter.fillPath(path, ColorMath::withOpacity(colours.secondaryBackground, 0.8));
  painter.setPen(QPen(ColorMath::withOpacity(colours.divider, 0.3), 0.5));
  painter.drawPath(path);
}

