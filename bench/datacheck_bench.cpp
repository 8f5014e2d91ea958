// The whole data check of the built game directory: the checker program run as a pupil's
// parent or a map author runs it (maps, template book, problem files, the completability
// proof), and the prover alone in this process (the world read, the plan found, the bag searched).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <string>

#include "prover.h"

extern char** environ;

namespace {

const std::string kGame = NOMORIKA_GAME_DIR;

// Runs `datacheck <gameDir>` with its output thrown away; its exit status.
int RunChecker() {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::string program = DATACHECK_PROGRAM, game = kGame;
  char* argv[] = {program.data(), game.data(), nullptr};
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&files);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_WholeDataCheck(benchmark::State& state) {
  int status = 0;
  for (auto _ : state) status = RunChecker();
  // 0: the world passed; 1: it has faults (all of them were still looked for).
  state.SetLabel("exit status " + std::to_string(status));
}
BENCHMARK(BM_WholeDataCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Prover(benchmark::State& state) {
  std::size_t steps = 0, faults = 0;
  for (auto _ : state) {
    const datacheck::Proof p = datacheck::proveGameDir(kGame);
    steps = p.plan.size();
    faults = p.faults.size();
    benchmark::DoNotOptimize(steps);
  }
  state.SetLabel(std::to_string(steps) + " plan steps, " + std::to_string(faults) + " faults");
}
BENCHMARK(BM_Prover)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
