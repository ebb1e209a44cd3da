// Tests of folders and files that may not be written. The superuser writes any of them, so
// as root such a test runs itself again in a child that lacks that right (setpriv drops
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from it), where the permission bits hold as they
// do for any user.
#pragma once

#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <string>

#include <gtest/gtest.h>

namespace kes::test {

inline constexpr char kBoundByPermissions[] = "KES_TEST_BOUND_BY_PERMISSIONS";

// True when the permission bits bind this process: the caller goes on with its test. As root
// the test is run in such a child instead (its result checked here) and the result is false:
// the caller returns.
inline bool BoundByPermissions() {
  if (geteuid() != 0 || qEnvironmentVariableIsSet(kBoundByPermissions)) return true;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kBoundByPermissions), QStringLiteral("1"));
  // The one test runs whichever shard of its program this process is.
  for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
    env.remove(QString::fromLatin1(shard));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(
      QStringLiteral("setpriv"),
      {QStringLiteral("--bounding-set=-dac_override,-dac_read_search"), QStringLiteral("--"),
       QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
       QStringLiteral("--gtest_filter=%1.%2")
           .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()))});
  EXPECT_TRUE(child.waitForFinished(120'000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  return false;
}

}  // namespace kes::test
