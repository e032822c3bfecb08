#include <gtest/gtest.h>

#include "windows/Logging.h"

namespace corvella {
namespace {

// Routine events (debug lines) reach the log only when QT_LOGGING_RULES asks
// for them; warnings and errors always do.
TEST(Logging, OurCategoriesLeaveOutDebugLinesUnlessAsked)
{
    for (const QLoggingCategory* category : {&windowsLog(), &workerLog(), &observerLog(), &hotkeyLog(),
                                             &makeLogCategory("controller")}) {
        EXPECT_FALSE(category->isDebugEnabled()) << category->categoryName();
        EXPECT_TRUE(category->isInfoEnabled()) << category->categoryName();
        EXPECT_TRUE(category->isWarningEnabled()) << category->categoryName();
        EXPECT_TRUE(category->isCriticalEnabled()) << category->categoryName();
    }
}

} // namespace
} // namespace corvella
