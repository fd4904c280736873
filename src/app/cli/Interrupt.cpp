/*
 * Gives the command line two ways of dealing with signals. InterruptCatcher installs a handler for
 * SIGINT and SIGTERM that only sets a flag and writes a notice; the work polls Requested() between
 * files. The handler resets itself, so a second signal takes the default action. InterruptsHeld
 * instead blocks SIGINT, SIGTERM and SIGHUP, then puts the earlier mask back when it ends.
 */
#include "app/cli/Interrupt.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace qm::cli {
namespace {

volatile std::sig_atomic_t interrupted = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};

// Uses write(2) rather than stdio, since only async-signal-safe calls may run inside a handler.
void OnInterrupt(int) {
  interrupted = 1;
  static const char kNotice[] =
      "\nquillmark-cli: stopping after the current file (Ctrl+C again to quit at once)\n";
  const ssize_t ignored = ::write(STDERR_FILENO, kNotice, sizeof kNotice - 1);
  (void)ignored;
}

}  // namespace

InterruptCatcher::InterruptCatcher() {
  // Cleared on each construction, so that a signal caught by an earlier catcher is not taken as a
  // new request.
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // a second signal takes the default action
  ::sigaction(SIGINT, &action, &previousInt);
  ::sigaction(SIGTERM, &action, &previousTerm);
}

InterruptCatcher::~InterruptCatcher() {
  ::sigaction(SIGINT, &previousInt, nullptr);
  ::sigaction(SIGTERM, &previousTerm, nullptr);
}

bool InterruptCatcher::Requested() { return interrupted != 0; }

InterruptsHeld::InterruptsHeld() {
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGHUP);
  ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

// SIG_SETMASK restores the exact earlier mask, and any signal held meanwhile is delivered at this
// point.
InterruptsHeld::~InterruptsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace qm::cli
