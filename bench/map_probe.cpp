// Time from starting a program to the map of its first top-level window on a real X display, and
// the program's peak resident memory.
//   map_probe [--timeout S] -- COMMAND ARGS...
// Prints two lines on stdout: the milliseconds from the start to the map (2 decimals), then the
// peak resident memory in MB. The window counted and its size go to stderr.
//
// A window counts when it was created as a top-level window after the start, is not
// override-redirect, was not made a frame by a window manager (a window reparented into it) and
// has become viewable: mapped with every ancestor mapped. Without a window manager that is the
// program's own MapNotify on the root; with one, the later of the client's map inside its frame
// and the frame's map on the root.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

enum Status { kOk = 0, kUsage = 1, kNoDisplay = 2, kCannotRun = 3, kExitedEarly = 4, kTimedOut = 5 };

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Candidate {
  xcb_window_t window;
  bool frame = false;  // a window manager reparented a client into it
};

Candidate* Find(std::vector<Candidate>& all, xcb_window_t w) {
  for (auto& c : all)
    if (c.window == w) return &c;
  return nullptr;
}

// Watches a window's own map and its children's, so a client mapped inside a frame is seen.
void Watch(xcb_connection_t* c, xcb_window_t w) {
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
  auto* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  const bool yes = a && !a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE;
  free(a);
  return yes;
}

void Describe(xcb_connection_t* c, xcb_window_t root, xcb_window_t w) {
  auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  auto* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
  if (g && t)
    std::fprintf(stderr, "map_probe: window 0x%x %ux%u%s\n", w, g->width, g->height,
                 t->parent == root ? " (child of the root)" : " (inside a window manager's frame)");
  free(g);
  free(t);
}

// The child's peak resident memory once the whole process group is gone.
double KillAndReap(pid_t pid) {
  kill(-pid, SIGKILL);
  int status = 0;
  rusage ru{};
  while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {
  }
  return ru.ru_maxrss / 1024.0;
}

// Stopped from outside (Ctrl+C, the script's end): the program goes too, not left on the display.
volatile sig_atomic_t g_child = 0;
void OnStop(int sig) {
  if (g_child > 0) kill(-g_child, SIGKILL);
  _exit(128 + sig);
}

int Usage() {
  std::fprintf(stderr, "usage: map_probe [--timeout S] -- COMMAND ARGS...\n");
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  double timeout_s = 30;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") { ++i; break; }
    if (a == "--timeout" && i + 1 < argc) {
      char* end = nullptr;
      timeout_s = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(timeout_s > 0)) return Usage();
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();
  char** command = argv + i;

  int screen_no = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screen_no);
  if (xcb_connection_has_error(c)) {
    const char* d = std::getenv("DISPLAY");
    std::fprintf(stderr, "map_probe: cannot open the display \"%s\"\n", d ? d : "");
    xcb_disconnect(c);
    return kNoDisplay;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int s = 0; s < screen_no && it.rem; ++s) xcb_screen_next(&it);
  const xcb_window_t root = it.data->root;
  const uint32_t root_mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // Checked and waited for, so no event of the child's can come before the selection holds.
  if (auto* err = xcb_request_check(
          c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &root_mask))) {
    std::fprintf(stderr, "map_probe: cannot watch the root window (X error %d)\n", err->error_code);
    free(err);
    return kNoDisplay;
  }

  // A close-on-exec pipe tells the parent whether the exec worked.
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) {
    std::perror("map_probe: pipe");
    return kCannotRun;
  }
  const double start = NowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("map_probe: fork");
    return kCannotRun;
  }
  if (pid == 0) {
    setpgid(0, 0);
    close(pipefd[0]);
    execvp(command[0], command);
    const int e = errno;
    (void)!write(pipefd[1], &e, sizeof e);
    _exit(127);
  }
  setpgid(pid, pid);
  g_child = pid;
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &stop, nullptr);
  close(pipefd[1]);
  int exec_errno = 0;
  if (read(pipefd[0], &exec_errno, sizeof exec_errno) == static_cast<ssize_t>(sizeof exec_errno)) {
    std::fprintf(stderr, "map_probe: cannot run %s: %s\n", command[0], std::strerror(exec_errno));
    KillAndReap(pid);
    return kCannotRun;
  }
  close(pipefd[0]);

  // The child's end is seen through a pidfd; where there is none, by looking every 10 ms.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  const double deadline = start + timeout_s * 1e3;
  std::vector<Candidate> candidates;
  double mapped_at = -1;
  xcb_window_t counted = XCB_NONE;

  while (mapped_at < 0) {
    xcb_generic_event_t* ev = xcb_poll_for_event(c);
    if (!ev) {
      if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "map_probe: lost the connection to the display\n");
        KillAndReap(pid);
        return kNoDisplay;
      }
      int status = 0;
      if (waitpid(pid, &status, WNOHANG | __WALL) == pid) {
        std::fprintf(stderr, "map_probe: %s ended (%s %d) before mapping a window\n", command[0],
                     WIFEXITED(status) ? "status" : "signal",
                     WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        kill(-pid, SIGKILL);
        return kExitedEarly;
      }
      const double left = deadline - NowMs();
      if (left <= 0) {
        std::fprintf(stderr, "map_probe: no window mapped within %.1f s\n", timeout_s);
        KillAndReap(pid);
        return kTimedOut;
      }
      pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {pidfd, POLLIN, 0}};
      const int wait_ms = pidfd >= 0 ? static_cast<int>(left) + 1 : std::min(10, static_cast<int>(left) + 1);
      poll(fds, pidfd >= 0 ? 2 : 1, wait_ms);
      continue;
    }
    const double at = NowMs();
    const uint8_t type = ev->response_type & ~0x80;
    if (type == XCB_CREATE_NOTIFY) {
      auto* e = reinterpret_cast<xcb_create_notify_event_t*>(ev);
      if (e->parent == root && !e->override_redirect && !Find(candidates, e->window)) {
        candidates.push_back({e->window});
        Watch(c, e->window);
        xcb_flush(c);
      }
    } else if (type == XCB_REPARENT_NOTIFY) {
      auto* e = reinterpret_cast<xcb_reparent_notify_event_t*>(ev);
      if (Candidate* frame = Find(candidates, e->parent)) frame->frame = true;
    } else if (type == XCB_MAP_NOTIFY) {
      // Something was mapped: is one of the program's windows now on the screen?
      for (const auto& cand : candidates) {
        if (!cand.frame && Viewable(c, cand.window)) {
          mapped_at = at;
          counted = cand.window;
          break;
        }
      }
    }
    free(ev);
  }

  Describe(c, root, counted);
  const double rss_mb = KillAndReap(pid);
  std::printf("%.2f\n%.1f\n", mapped_at - start, rss_mb);
  xcb_disconnect(c);
  return kOk;
}
