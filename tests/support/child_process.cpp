/*
 * Forks the test process, runs the body in the child and brings the outcome back through a
 * temporary file. The child gathers its test failures, then archives them together with the
 * caller's state. The parent waits, loads both in the same order and raises the failures again at
 * their original file and line. Other changes that the body makes to memory stay in the child.
 */
#include "tests/support/child_process.h"

#include <gtest/gtest-spi.h>
#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace tavrel {
namespace {

struct Failure {
  std::string File;
  int Line;
  std::string Message;

  void Transfer(sim::Archive& archive) { archive(File, Line, Message); }
};

// Turns an exception into a test failure, so that the child still gets to write its report.
void RunGuarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& exception) {
    ADD_FAILURE() << exception.what();
  }
#if __has_feature(address_sanitizer)
  // The recoverable check returns instead of ending the process, so a leak can travel to the
  // parent as an ordinary failure.
  if (__lsan_do_recoverable_leak_check() != 0) ADD_FAILURE() << "Memory was lost";
#endif
}

std::vector<Failure> CollectFailures(const std::function<void()>& body) {
  using Reporter = testing::ScopedFakeTestPartResultReporter;
  testing::TestPartResultArray results;
  // Also on this thread alone, in case the caller is itself intercepting failures.
  const Reporter everywhere{Reporter::INTERCEPT_ALL_THREADS, &results};
  const Reporter here{Reporter::INTERCEPT_ONLY_CURRENT_THREAD, &results};
  RunGuarded(body);
  std::vector<Failure> failures;
  for (int i = 0; i < results.size(); ++i) {
    const testing::TestPartResult& result = results.GetTestPartResult(i);
    const char* file = result.file_name();
    // The file name is null for a failure without a known place, and a std::string must not be
    // built from null.
    if (result.failed()) failures.push_back({file != nullptr ? file : "", result.line_number(), result.message()});
  }
  return failures;
}

// Parent and child share one file offset, which the child's writing has moved to the end, hence
// the explicit seeks.
sim::Bytes ReadAll(std::FILE* file) {
  std::fseek(file, 0, SEEK_END);
  sim::Bytes bytes(std::ftell(file));
  std::rewind(file);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  return bytes;
}

}  // namespace

void RunInChildProcess(const std::function<void()>& body, const std::function<void(sim::Archive&)>& transfer) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> report{std::tmpfile(), std::fclose};
  ASSERT_NE(report, nullptr);
  // Output still buffered here would be copied by the fork and could then appear twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto failures = CollectFailures(body);
    sim::Archive archive;
    archive(failures);
    transfer(archive);
    std::fwrite(archive.Contents().data(), 1, archive.Contents().size(), report.get());
    // Skips the exit handlers and destructors inherited from the parent. It also skips stdio's own
    // flush, so the report is flushed here, and a failed flush shows in the exit status.
    _exit(std::fflush(nullptr) == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
  }

  // Stays nonzero if waitpid fails, so the check below catches that too.
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_EQ(status, 0) << "The boot crashed";
  sim::Archive archive{ReadAll(report.get())};
  std::vector<Failure> failures;
  archive(failures);
  transfer(archive);
  for (const Failure& failure : failures) ADD_FAILURE_AT(failure.File.c_str(), failure.Line) << failure.Message;
}

}  // namespace tavrel
