// The driver's globals must be fresh in every test, so a run of several tests starts the program anew for each.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

namespace {

// Starts this same program again with a filter that names one test. The child then finds a single
// test selected, so its own listener steps aside and the test runs there.
bool PassesAlone(const std::string& test) {
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + test;
  std::string brief = "--gtest_brief=1";
  const std::array<char*, 4> arguments{program.data(), filter.data(), brief.data(), nullptr};
  pid_t child = 0;
  // Stays -1 if the child cannot be started, which counts as a failure, as does a child that
  // crashes or exits with anything but zero.
  int status = -1;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) == 0)
    waitpid(child, &status, 0);
  return status == 0;
}

std::vector<std::string> SelectedTests(const testing::UnitTest& all) {
  std::vector<std::string> names;
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& test = *suite.GetTestInfo(t);
      // Google Test has applied the filter by the time the listener is called, so this holds for
      // the selected tests only.
      if (test.should_run()) names.push_back(std::string{suite.name()} + "." + test.name());
    }
  }
  return names;
}

class OneProcessPerTest : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest& all) override {
    const auto tests = SelectedTests(all);
    // With one test or none, Google Test goes on in this process. Without this return, each child
    // would start another child without end.
    if (tests.size() <= 1) return;
    std::vector<std::string> failed;
    for (const std::string& test : tests) {
      std::cout << "[ RUN      ] " << test << std::endl;
      if (!PassesAlone(test)) failed.push_back(test);
    }
    std::cout << "\n" << tests.size() - failed.size() << " of " << tests.size() << " tests passed.\n";
    for (const std::string& test : failed) std::cout << "[  FAILED  ] " << test << "\n";
    // Leaves before Google Test runs the tests itself, so RUN_ALL_TESTS does not return when
    // several are selected.
    std::exit(failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
  }
};

}  // namespace

// New pool memory holds rubbish on a board, however large the block.
extern "C" const char* __asan_default_options() { return "max_malloc_fill_size=16777216"; }

int main(int count, char** arguments) {
  testing::InitGoogleTest(&count, arguments);
  // The list of listeners takes ownership of the object.
  testing::UnitTest::GetInstance()->listeners().Append(new OneProcessPerTest);
  return RUN_ALL_TESTS();
}
