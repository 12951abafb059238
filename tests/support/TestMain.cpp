// The main of every test executable: runs the cases the command line selects. When every case
// it ran was skipped, it ends with exit code 77, which CTest reports as skipped; a run with a
// passed or failed case ends as GoogleTest's own main would.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    const bool allSkipped =
        unit.test_to_run_count() > 0 && unit.skipped_test_count() == unit.test_to_run_count();
    return result == 0 && allSkipped ? 77 : result;
}
