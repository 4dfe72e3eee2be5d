// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "Store/StoreInstanceLock.h"
#include "Support/StoreTestSupport.h"

// Not a test on its own: the child process of the cross-process and crash tests. It opens the
// store in ZELKORA_CHILD_STORE_FOLDER and commits rows one by one, printing "committed N" after
// each commit (forever when ZELKORA_CHILD_ROWS is 0).
TEST(StoreChildProcess, Writer) {
  const QString folder = qEnvironmentVariable("ZELKORA_CHILD_STORE_FOLDER");
  if (folder.isEmpty()) GTEST_SKIP() << "runs only as the child of a store test";
  const int rows = qEnvironmentVariableIntValue("ZELKORA_CHILD_ROWS");
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  defaults.set(QStringLiteral("clipboardStorageFolderPath"), folder);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  {
    HistoryStore stack;
    stack.persistentContainer();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack.isStoreLoaded(); }, 20000));
    stack.mainConnection().setTransactionAuthor(QStringLiteral("child"));
    for (int i = 1; rows == 0 || i <= rows; ++i) {
      StoredClipboardItem item;
      item.id = QUuid::createUuid();
      item.content = QStringLiteral("child row %1").arg(i);
      item.date = QDateTime::currentDateTimeUtc();
      stack.mainConnection().insert(item);
      QString error;
      ASSERT_TRUE(stack.mainConnection().save(&error)) << error.toStdString();
      std::printf("committed %d\n", i);
      std::fflush(stdout);
    }
  }
  SecretStore::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
}

// The child of the instance-lock test: takes the lock of the store in ZELKORA_CHILD_LOCK_STORE,
// prints "locked" (or "refused") and holds it until it is killed or its input closes.
TEST(StoreChildProcess, LockHolder) {
  const QString store = qEnvironmentVariable("ZELKORA_CHILD_LOCK_STORE");
  if (store.isEmpty()) GTEST_SKIP() << "runs only as the child of a store test";
  QString error;
  const std::unique_ptr<StoreInstanceLock> lock = StoreInstanceLock::acquire(store, &error);
  std::printf(lock ? "locked\n" : "refused\n");
  std::fflush(stdout);
  if (!lock) return;
  char buffer[16];
  while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
  }
}
