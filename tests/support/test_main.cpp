// The main of every test program: the tests must not depend on the host, so the
// locale, the time zone and the Qt platform are fixed here before any test runs,
// whoever starts the program (ctest, make test or a developer by hand).

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TZ", "Europe/Berlin", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The staged program directory of this build, unless the caller names another.
    setenv("KORDAVIN_STAGE_DIR", KORDAVIN_TEST_STAGE_DIR, 0);
    std::setlocale(LC_ALL, "");
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
