#pragma once
#include <QStringList>

// Tests of machines whose system calls fail as ordinary ones do not (tests/support/shim): the test
// runs itself again in a child process with the failing calls preloaded, and checks there.

// Whether this process is such a child.
bool UnderShim();
// Runs the test now running again in a child process with the failing calls preloaded and the
// variables `environment` ("NAME=value") set; true when the test passed there.
bool PassesUnderShim(const QStringList& environment);
