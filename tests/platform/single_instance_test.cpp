#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace nomorika {
namespace {

TEST(SingleInstance, ASecondCopyIsSeenAndACrashedOneBlocksNothing) {
  std::string lock = (std::filesystem::temp_directory_path() / ("nomorika_lock_" + std::to_string(::getpid()))).string();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    SingleInstance first(lock);
    char ok = first.anotherCopyRunning() ? 'n' : 'y';
    (void)!::write(ready[1], &ok, 1);
    ::pause();  // holds the lock until killed
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  {
    SingleInstance second(lock);
    EXPECT_TRUE(second.anotherCopyRunning());
  }
  // The first copy dies without cleaning up: the next start goes ahead.
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  SingleInstance next(lock);
  EXPECT_FALSE(next.anotherCopyRunning());
  EXPECT_FALSE(next.anotherCopyRunning());  // asking again while holding it
  std::filesystem::remove(lock);
}

}  // namespace
}  // namespace nomorika
