// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis view and its window against a chat-completions server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Language/LanguageModelService.h"
#include "Language/LanguageModelServer.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Support/ChatCompletionServer.h"
#include "Support/TestEnvironment.h"
#include "Ui/Language/AIAnalysisPopupView.h"
#include "Ui/Language/AIAnalysisWindowController.h"

namespace {

// Runs the analysis view and its window through real HTTP requests and checks what a user would
// see. The fixture starts the server and stores its address in the shared defaults. Showing the
// view sends the first request, so a reply has to be set before show(). A test then waits, with
// the event loop running, for a request count or a view state, and reads the child widgets by
// object name. Two tests do without the fixture and check static functions: the content preview
// and the window's position.
class AnalysisViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test goes on with a server that
    // did not start. The address is read only after the start.
    ASSERT_TRUE(server.start());
    defaults.set(Settings::languageModelServerURL.key(), server.address());
  }
  void TearDown() override {
    // The view goes first: it was given a pointer to the service and a callback that writes to
    // `copied`, a member declared after it and so destroyed before it. After that the shared key
    // is removed, so the next test does not inherit this server's address.
    view.reset();
    defaults.remove(Settings::languageModelServerURL.key());
  }

  // Each call replaces the previous view, so the returned reference holds only until the next
  // show() or TearDown. Copying is redirected to `copied`, which leaves the system clipboard
  // alone.
  AIAnalysisPopupView& show(const QString& content = QStringLiteral("Meeting at 10, room 4")) {
    AIAnalysisPopupView::Services services;
    services.copyText = [this](const QString& text) { copied << text; };
    view = std::make_unique<AIAnalysisPopupView>(content, services, &service);
    view->resize(520, 620);
    view->show();
    return *view;
  }
  QString shownResult() const {
    return view->findChild<QLabel*>(QStringLiteral("analysisResult"))->text();
  }
  // The last message of a request carries the user's part. An index beyond the received requests
  // yields an empty message array with no last element, so wait for the request count before
  // calling this.
  QString userPrompt(int request) const {
    return server.requests().value(request).body.value(QStringLiteral("messages")).toArray()
        .last()[QStringLiteral("content")].toString();
  }
  // Only fills the editor; the text becomes the custom request when applyCustomRequest() is
  // called.
  void draft(const QString& text) {
    view->findChild<QPlainTextEdit*>(QStringLiteral("customRequestEditor"))->setPlainText(text);
  }
  // Visibility is judged relative to the view, so a hidden parent in between counts as hidden. A
  // missing child also gives false, so a negative check passes both for a hidden widget and for
  // one that was never created.
  bool visible(const char* name) const {
    auto* w = view->findChild<QWidget*>(QLatin1String(name));
    return w && w->isVisibleTo(view.get());
  }

  UserDefaults& defaults = UserDefaults::standard();
  ChatCompletionServer server;
  LazyHttpStreamClient client;
  // Declared after the client it points to and before the view that uses it, so that members are
  // destroyed in the reverse, workable order.
  LanguageModelService service{&client, &UserDefaults::standard()};
  std::unique_ptr<AIAnalysisPopupView> view;
  QStringList copied;
};

TEST_F(AnalysisViewTest, TheFirstShowAnalysesAndTheAnswerGrowsInPlace) {
  ChatCompletionServer::Reply reply;
  // The held reply stays open until finish(), which lets the test look at the view between one
  // piece and the next.
  reply.hold = true;
  server.setReply(reply);
  AIAnalysisPopupView& v = show();
  // Checked before any wait: showing the view sets the loading state, not the server's answer.
  EXPECT_EQ(v.state(), AIAnalysisPopupView::State::loading);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requests().size() == 1; }, 10000));
  EXPECT_TRUE(userPrompt(0).startsWith(QStringLiteral("Task: General Information\n")));
  EXPECT_FALSE(visible("copyAnalysis"));
  server.send(ChatCompletionServer::event(QStringLiteral("It is a <b>meeting</b>")));
  // The first piece already switches the state to result while the answer is still streaming. The
  // state alone therefore does not tell that the answer is complete; isStreaming() does.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return v.state() == AIAnalysisPopupView::State::result; }, 10000));
  // Shown as it came, never as markup.
  EXPECT_EQ(shownResult(), QStringLiteral("It is a <b>meeting</b>"));
  // Comparing the text is not enough. QLabel's automatic format would render the tags as bold and
  // still return the same string from text(), so the format itself has to be checked.
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("analysisResult"))->textFormat(), Qt::PlainText);
  EXPECT_TRUE(visible("stopAnalysis"));
  // Selectable once complete.
  const auto selectable = [&] {
    return view->findChild<QLabel*>(QStringLiteral("analysisResult"))->textInteractionFlags() &
           Qt::TextSelectableByMouse;
  };
  EXPECT_FALSE(selectable());
  server.send(ChatCompletionServer::event(QStringLiteral(" reminder.")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return shownResult().endsWith(QStringLiteral("reminder.")); }, 10000));
  server.send(ChatCompletionServer::done());
  server.finish();
  // The end of the stream changes no state. It hides the stop button and makes the text
  // selectable.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !v.isStreaming(); }, 10000));
  EXPECT_EQ(v.state(), AIAnalysisPopupView::State::result);
  EXPECT_FALSE(visible("stopAnalysis"));
  EXPECT_TRUE(selectable());
  ASSERT_TRUE(visible("copyAnalysis"));
  view->findChild<QPushButton*>(QStringLiteral("copyAnalysis"))->click();
  // The copy holds both pieces joined, tags included.
  EXPECT_EQ(copied, QStringList{QStringLiteral("It is a <b>meeting</b> reminder.")});
}

TEST_F(AnalysisViewTest, AnotherTaskSupersedesTheRunningOne) {
  ChatCompletionServer::Reply reply;
  reply.hold = true;
  reply.pieces << ChatCompletionServer::event(QStringLiteral("general answer"));
  server.setReply(reply);
  AIAnalysisPopupView& v = show();
  // Waiting for the text makes sure the first answer is in the middle of its stream when the task
  // changes.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return shownResult() == QStringLiteral("general answer"); }, 10000));
  // Picking the selected task again does nothing.
  v.selectTask(AIModelTask::generalInformation);
  EXPECT_EQ(server.requests().size(), 1);
  // Set before selectTask(), because the new request takes the reply that is current when it
  // reaches the server.
  server.setReply(ChatCompletionServer::streamed({QStringLiteral("summary")}));
  v.selectTask(AIModelTask::summarize);
  EXPECT_EQ(v.state(), AIAnalysisPopupView::State::loading);
  // The old text is gone at once, not only when the new answer begins.
  EXPECT_EQ(shownResult(), QString());
  // The first answer goes on arriving: it changes nothing any more.
  server.send(ChatCompletionServer::event(QStringLiteral(" and more")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !v.isStreaming() && v.state() == AIAnalysisPopupView::State::result; }, 10000));
  // The condition is never true, so this simply runs the event loop for 100 ms. A late piece of
  // the first answer gets its chance to spoil the result before the check.
  TestEnvironment::waitUntil([] { return false; }, 100);
  EXPECT_EQ(shownResult(), QStringLiteral("summary"));
  ASSERT_EQ(server.requests().size(), 2);
  EXPECT_TRUE(userPrompt(1).startsWith(QStringLiteral("Task: Summarize\n")));
}

TEST_F(AnalysisViewTest, TheCustomRequestIsSentTrimmedAndClearedAgain) {
  server.setReply(ChatCompletionServer::streamed({QStringLiteral("ok")}));
  AIAnalysisPopupView& v = show();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requests().size() == 1; }, 10000));
  // Set by property name, so the test needs no knowledge of the concrete widget class.
  view->findChild<QWidget*>(QStringLiteral("customInstructions"))->setProperty("checked", true);
  draft(QStringLiteral("   "));
  // The count is that of the raw draft: three blanks count as 3 although nothing is left of them
  // after trimming.
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("customRequestCount"))->text(), QStringLiteral("3 characters"));
  v.applyCustomRequest();
  EXPECT_FALSE(visible("customActive")) << "blanks are no request";
  draft(QStringLiteral("  in French please \n"));
  v.applyCustomRequest();
  EXPECT_TRUE(visible("customActive"));
  EXPECT_TRUE(visible("clearCustomRequest"));
  // The three requests are the one from showing the view, the one from applying blanks and the one
  // with the French request. Hence index 1 must lack the custom part and index 2 must have it.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requests().size() == 3; }, 10000));
  EXPECT_FALSE(userPrompt(1).contains(QStringLiteral("Custom Request:")));
  // The draft has a blank before its line feed, so finding "please" directly followed by a line
  // feed proves that the end was trimmed as well.
  EXPECT_TRUE(userPrompt(2).contains(QStringLiteral("Custom Request:\nin French please\n")));
  // Another task keeps the applied request.
  v.selectTask(AIModelTask::classify);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requests().size() == 4; }, 10000));
  EXPECT_TRUE(userPrompt(3).contains(QStringLiteral("Custom Request:\nin French please\n")));
  v.clearCustomRequest();
  EXPECT_FALSE(visible("customActive"));
  EXPECT_FALSE(visible("customRequestCount"));
  // Clearing an applied request runs the analysis again, now without the custom part.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requests().size() == 5; }, 10000));
  EXPECT_FALSE(userPrompt(4).contains(QStringLiteral("Custom Request:")));
}

TEST_F(AnalysisViewTest, ErrorsShowWithRetry) {
  ChatCompletionServer::Reply failing;
  failing.status = 503;
  failing.contentType = "application/json";
  // The shown message comes from error.message in the body, not from the status code. The tags
  // check that text sent by a server is displayed literally here too.
  failing.pieces << R"({"error":{"message":"<i>loading model</i>"}})";
  server.setReply(failing);
  AIAnalysisPopupView& v = show();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return v.state() == AIAnalysisPopupView::State::error; }, 10000));
  auto* error = view->findChild<QLabel*>(QStringLiteral("analysisError"));
  EXPECT_EQ(error->text(), QStringLiteral("Error generating response: <i>loading model</i>"));
  EXPECT_EQ(error->textFormat(), Qt::PlainText);
  // The good reply has to be in place before the click, since retrying sends a new request right
  // away.
  server.setReply(ChatCompletionServer::streamed({QStringLiteral("fine now")}));
  view->findChild<QPushButton*>(QStringLiteral("retryAnalysis"))->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return shownResult() == QStringLiteral("fine now"); }, 10000));
  EXPECT_EQ(v.error(), std::nullopt);
}

TEST_F(AnalysisViewTest, WithoutAServerItSaysWhereToSetOne) {
  defaults.set(Settings::languageModelServerURL.key(), QString());
  AIAnalysisPopupView& v = show();
  EXPECT_EQ(v.state(), AIAnalysisPopupView::State::error);
  EXPECT_TRUE(v.error()->startsWith(QStringLiteral("No language model server is set.")));
  defaults.set(Settings::languageModelServerURL.key(), QStringLiteral("http://198.51.100.7:8080"));
  // The message changes without a wait and without a new view, so retry() reads the address
  // setting again.
  v.retry();
  EXPECT_TRUE(v.error()->startsWith(QStringLiteral("The language model is currently unavailable")));
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AnalysisViewTest, StoppingAndClosingEndTheRequest) {
  ChatCompletionServer::Reply silent;
  // The server takes the request but sends no answer, so the view stays in loading until the user
  // stops it.
  silent.hang = true;
  server.setReply(silent);
  AIAnalysisPopupView& v = show();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requests().size() == 1; }, 10000));
  view->findChild<QPushButton*>(QStringLiteral("stopLoading"))->click();
  EXPECT_EQ(v.state(), AIAnalysisPopupView::State::error);
  // A stop ends in the error state with a text of its own, and retry() works from there as after a
  // failure.
  EXPECT_EQ(v.error(), QStringLiteral("The analysis was stopped."));
  // Ignoring the answer would not do: the connection itself must be closed. That happens through
  // the event loop, hence the wait.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return server.clientClosed(); }, 10000));
  v.retry();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requests().size() == 2; }, 10000));
  // Hiding is enough to end the request, although the view object lives on.
  view->hide();
  EXPECT_FALSE(v.isStreaming());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return server.clientClosed(); }, 10000));
}

TEST(AnalysisPreviewTest, TwoHundredCharactersWhole) {
  const QString exact(200, QLatin1Char('a'));
  EXPECT_EQ(AIAnalysisPopupView::contentPreview(exact), exact);
  // One character over the limit gives the first 200 plus three dots, 203 in all.
  EXPECT_EQ(AIAnalysisPopupView::contentPreview(exact + QLatin1Char('b')), exact + QStringLiteral("..."));
}

TEST(AnalysisWindowPlacementTest, BesideTheAnchorOnTheRoomierSide) {
  const QRect screen(0, 0, 1920, 1080);
  // The gap to the anchor is 10 and the window is centred on the anchor's height. For an anchor at
  // (400, 500), 1 wide, x is 400 + 1 + 10 = 411 and y is 500 - 620 / 2 = 190.
  const QSize size(520, 620);
  const struct {
    // The reference alone picks the side, by its centre against the screen's centre at 960: 100 +
    // 300 = 400 goes right, 1200 + 300 = 1500 goes left, and 660 + 300 = 960 still goes right.
    QRect reference;
    QRect anchor;
    QPoint origin;
  } cases[] = {
      // A window on the left half: to the right of the anchor, centred on it.
      {{100, 100, 600, 800}, {400, 500, 1, 1}, {411, 190}},
      // On the right half: to its left.
      {{1200, 100, 600, 800}, {1500, 500, 1, 1}, {1500 - 520 - 10, 190}},
      // Centred exactly: to the right.
      {{660, 100, 600, 800}, {900, 500, 1, 1}, {911, 190}},
      // Near the top: 10 below the top edge; near the right edge: kept inside.
      {{100, 0, 600, 400}, {400, 20, 1, 1}, {411, 10}},
      {{100, 0, 600, 400}, {1700, 1070, 1, 1}, {1920 - 520 - 10, 1080 - 620 - 10}},
  };
  // The anchor at (1700, 1070) would give (1711, 760), which is pulled back to (1390, 450). With a
  // height of 2000 both margins cannot hold; the bottom one wins and y becomes -930. Without a
  // screen the same anchor stays at 1711, although its reference lies far to the right.
  for (const auto& c : cases)
    EXPECT_EQ(AIAnalysisWindowController::origin(size, c.anchor, c.reference, screen), c.origin)
        << c.anchor.x() << "," << c.anchor.y();
  // Taller than the screen: 10 inside its bottom edge.
  EXPECT_EQ(AIAnalysisWindowController::origin({520, 2000}, {400, 500, 1, 1}, {100, 0, 600, 400},
                                               screen).y(),
            1080 - 2000 - 10);
  // No screen: to the right, not clamped.
  EXPECT_EQ(AIAnalysisWindowController::origin(size, {1700, 1070, 1, 1}, {1200, 0, 600, 400},
                                               std::nullopt),
            QPoint(1711, 1070 - 310));
}

TEST_F(AnalysisViewTest, EachControllerKeepsItsWindowUntilItCloses) {
  server.setReply(ChatCompletionServer::streamed({QStringLiteral("ok")}));
  auto* first = new AIAnalysisWindowController({}, &service);
  auto* second = new AIAnalysisWindowController({}, &service);
  // The controllers delete themselves after closing, so the test never deletes them. The guarded
  // pointers turn null at that moment, where the raw ones would dangle.
  QPointer<AIAnalysisWindowController> firstAlive(first), secondAlive(second);
  first->show(QStringLiteral("one"), nullptr, QRect(100, 100, 1, 1));
  second->show(QStringLiteral("two"), nullptr, QRect(300, 100, 1, 1));
  EXPECT_EQ(AIAnalysisWindowController::activeControllers(), (QSet{first, second}));
  ASSERT_TRUE(first->window() && second->window());
  EXPECT_NE(first->window(), second->window());
  EXPECT_EQ(first->window()->windowTitle(), QStringLiteral("Language Model Analysis"));
  EXPECT_TRUE(first->window()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(first->window()->minimumSize(), QSize(480, 560));
  EXPECT_TRUE(first->isPresented());
  // The window's own close button.
  first->window()->close();
  EXPECT_FALSE(first->isPresented());
  EXPECT_EQ(first->window(), nullptr);
  EXPECT_EQ(AIAnalysisWindowController::activeControllers(), QSet{second});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !firstAlive; }, 5000));
  second->close();
  EXPECT_TRUE(AIAnalysisWindowController::activeControllers().isEmpty());
  // Closed from outside an event (as here), the deletion waits for the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(secondAlive);
}

}  // namespace

// A long answer shows its first part with a note of its length; the copy button copies it all.
TEST_F(AnalysisViewTest, ALongAnswerShowsItsStartAndCopiesWhole) {
  const QString part = QStringLiteral("A long answer goes on and on. ");
  QStringList pieces;
  QString whole;
  // The text ends up at least three times the shown length, and it ends in a blank, so the copy
  // check would also notice trimming.
  while (whole.size() < AIAnalysisPopupView::kShownAnswerLength * 3) {
    pieces << part;
    whole += part;
  }
  server.setReply(ChatCompletionServer::streamed(pieces));
  AIAnalysisPopupView& v = show();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !v.isStreaming() && !v.isLoading(); }, 20000));
  // A separate wait, because the label may take in the final text later than the stream ends.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return shownResult().contains(QStringLiteral("in all")); }, 10000));
  EXPECT_EQ(v.analysisResult(), whole);
  EXPECT_TRUE(shownResult().startsWith(whole.left(AIAnalysisPopupView::kShownAnswerLength)));
  // The 200 extra characters leave room for the note but not for much more of the answer.
  EXPECT_LT(shownResult().size(), AIAnalysisPopupView::kShownAnswerLength + 200);
  EXPECT_TRUE(shownResult().endsWith(
      QStringLiteral("(The answer goes on: %1 characters in all. Copy Analysis copies all of it.)")
          .arg(QLocale().toString(whole.size()))))
      << shownResult().right(120).toStdString();
  view->findChild<QPushButton*>(QStringLiteral("copyAnalysis"))->click();
  EXPECT_EQ(copied, QStringList{whole});
}
