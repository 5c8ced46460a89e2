#pragma once
// Times and memory measured by a test mean nothing in a sanitized build (NIMBRIX_SANITIZED):
// such a test skips itself there.

#include <gtest/gtest.h>

#ifdef NIMBRIX_SANITIZED
#define SKIP_WHEN_SANITIZED() GTEST_SKIP() << "times and memory of a sanitized build are not measured"
#else
#define SKIP_WHEN_SANITIZED() static_cast<void>(0)
#endif
