// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's first start, with nothing in its folders: it logs no error, says next to
// nothing on standard output and standard error (a desktop program is quiet while all is well),
// and the store's category table holds the default categories the settings file lists.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
rm -f "$XDG_CONFIG_HOME/Zelkora/defaults.json"
# As a user starts it: without the sessions' debug lines.
unset QT_LOGGING_RULES
start_tray
start_program
store="$XDG_DATA_HOME/Zelkora/ClipboardModel.sqlite"
rows=0
for _ in $(seq 1 100); do
  rows=$(sqlite3 "file:$store?mode=ro" "select count(*) from Category" 2>/dev/null || echo 0)
  [ "${rows:-0}" -ge 4 ] && break
  sleep 0.1
done
echo "category rows $rows"
names=$(sqlite3 "file:$store?mode=ro" "select name from Category order by name" 2>/dev/null | tr '\n' ' ')
echo "category names $names"
grep -q '"clipboardCategories"' "$XDG_CONFIG_HOME/Zelkora/defaults.json" && echo "settings hold the categories"
# (Two seconds more of running, for an error that must not be logged.)
# stays-unchanged: no error is logged
sleep 2
grep -E '❌|\b[Ee]rror\b|\b[Ff]ailed\b' "$HOME/program.log" | sed 's/^/error line: /'
echo "errors $(grep -cE '❌|\b[Ee]rror\b|\b[Ff]ailed\b' "$HOME/program.log")"
sed 's/^/said: /' "$HOME/program.log"
echo "program lines $(wc -l < "$HOME/program.log")"
)SH";

}  // namespace

TEST(FirstStartProgram, AFirstStartIsQuietAndStoresTheDefaultCategories) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("sqlite3")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("first-start"));
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QStringLiteral("category rows 4\n"))) << output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("category names Personal Projects Research Work")))
      << output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("settings hold the categories"))) << output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << output.toStdString();
  const QRegularExpressionMatch lines =
      QRegularExpression(QStringLiteral("program lines (\\d+)")).match(out);
  ASSERT_TRUE(lines.hasMatch()) << output.toStdString();
  EXPECT_LE(lines.captured(1).toInt(), 3) << output.toStdString();
}
