/*
 * Checks that ScopedInteraction points the project's UI at the given interaction while it lives
 * and puts the previous one back on leaving, even when scopes are nested.
 */
#include "driver/Project.h"

#include <gtest/gtest.h>

#include "platform/Env.h"
#include "support/ScriptedInteraction.h"

namespace qm {
namespace {

TEST(ScopedInteraction, PutsThePreviousInteractionBackOnEveryWayOut) {
  test::ScriptedInteraction messages;
  test::ScriptedInteraction progress;
  Project project;
  InitProject(project, messages, Env::Default());
  {
    ScopedInteraction scanning(project, progress);
    EXPECT_EQ(project.UI, &progress);
    {
      ScopedInteraction nested(project, messages);
      EXPECT_EQ(project.UI, &messages);
    }
    EXPECT_EQ(project.UI, &progress);
  }
  EXPECT_EQ(project.UI, &messages);
  // Leaving the scope through an exception restores the outer interaction too.
  try {
    ScopedInteraction scanning(project, progress);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(project.UI, &messages);
}

}  // namespace
}  // namespace qm
