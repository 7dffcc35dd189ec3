/*
 * Lets a test rerun itself in a child process with a preloaded library. PassesUnderShim() starts
 * the same binary, filtered to the current test, with a marker variable that UnderShim() looks
 * for. A test has to ask UnderShim() first and do its checks there, or each child would start
 * another.
 */
#include "Shim.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

bool UnderShim()
{
    return qEnvironmentVariableIsSet("RAVLO_UNDER_SHIM");
}

bool PassesUnderShim(const QStringList& environment)
{
    // Set only while a test is running, so this has to be called from inside one.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RAVLO_UNDER_SHIM"), QStringLiteral("1"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(RAVLO_TEST_SHIM));
    // A sanitizer's run time wants to come first; the shim only passes calls on.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    // Splits at the first equals sign only: "A=b=c" sets A to "b=c". Coming last, these entries
    // override the ones above.
    for (const QString& variable : environment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    // A child that crashes or runs longer than two minutes counts as failed.
    return child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}
