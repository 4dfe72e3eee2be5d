// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

#include "Base/UserDefaults.h"
#include "Platform/SecretStore.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"

// A store in the temporary home with in-memory settings and secrets.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from an empty store, whatever the tests before it in this process left.
    const QDir folder(productFolder());
    for (const QString& name :
         folder.entryList({QStringLiteral("ClipboardModel.sqlite*")}, QDir::Files))
      QFile::remove(folder.filePath(name));
    auto storage = std::make_unique<MemoryDefaultsStorage>();
    settingsDisk = storage.get();
    defaults = std::make_unique<UserDefaults>(std::move(storage));
    UserDefaults::setStandard(defaults.get());
    SecretStore::setShared(&secrets);
  }

  void TearDown() override {
    stack.reset();
    HistoryStore::setShared(nullptr);
    SecretStore::setShared(nullptr);
    UserDefaults::setStandard(nullptr);
  }

  HistoryStore& makeStack(HistoryStoreOptions options = {}) {
    stack = std::make_unique<HistoryStore>(options);
    HistoryStore::setShared(stack.get());
    // The stack asks for the content key on a worker; the in-memory secrets answer at once.
    if (waitForContentKey) {
      EXPECT_TRUE(TestEnvironment::waitUntil(
          [] { return !ConcealedContentCipher::shared().isKeyPending(); }));
    }
    return *stack;
  }

  // Builds the stack when needed, starts the load and waits for it.
  bool loadStack() {
    if (!stack) makeStack();
    stack->persistentContainer();
    return TestEnvironment::waitUntil([&] { return stack->isStoreLoaded(); });
  }

  static QString productFolder() {
    return QDir(TestEnvironment::home()).filePath(QStringLiteral(".local/share/Zelkora"));
  }

  static QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  static StoredClipboardItem textItem(const QString& text, qint64 secondsAgo = 0) {
    StoredClipboardItem item;
    item.id = QUuid::createUuid();
    item.content = text;
    item.date = QDateTime::currentDateTimeUtc().addSecs(-secondsAgo);
    item.sourceApp = QStringLiteral("org.gnome.TextEditor");
    return item;
  }

  // Runs this test program again as a child that writes to the store in `folder`.
  static std::unique_ptr<QProcess> startChildWriter(const QString& folder, int rows) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELKORA_CHILD_STORE_FOLDER"), folder);
    environment.insert(QStringLiteral("ZELKORA_CHILD_ROWS"), QString::number(rows));
    // A killed child cannot clean up its temporary home: keep it inside ours.
    environment.insert(QStringLiteral("TMPDIR"), TestEnvironment::home());
    process->setProcessEnvironment(environment);
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments({QStringLiteral("--gtest_filter=StoreChildProcess.Writer")});
    process->start();
    return process;
  }

  std::unique_ptr<UserDefaults> defaults;
  // Where `defaults` keeps its values (a test makes its writes fail through it).
  MemoryDefaultsStorage* settingsDisk = nullptr;
  MemorySecretStore secrets;
  // Whether makeStack() waits until the stack's request for the content key has come back.
  bool waitForContentKey = true;
  std::unique_ptr<HistoryStore> stack;
};
