// quillmark-cli: the headless front end for build pipelines.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/cli/Commands.h"
#include "platform/CodePage.h"
#include "platform/Env.h"
#include "platform/TempFiles.h"

namespace {

using namespace qm;
using namespace qm::cli;

// An empty --codepage falls back to QUILLMARK_CODEPAGE. A false result from that is reported as an
// unknown name in the variable.
bool ChooseCodePage(const std::string& name) {
  if (name.empty()) {
    if (ApplyCodePageFromEnvironment()) return true;
    PrintError("unknown code page in QUILLMARK_CODEPAGE: " + std::string(std::getenv("QUILLMARK_CODEPAGE")));
    return false;
  }
  if (SetSystemCodePage(name)) return true;
  PrintError("unknown code page: " + name +
             " (use utf-8, windows-1250..1258, iso-8859-2..15 or koi8-r)");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quillmark: builds a client-side search engine for a website, CD or DVD folder.",
               "quillmark-cli"};
  // Exactly one subcommand is required, so the loop below runs exactly one command.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("quillmark-cli ") + QUILLMARK_VERSION);
  std::string codepage;
  bool quiet = false;
  app.add_option("--codepage", codepage,
                 "8-bit code page of legacy texts (default utf-8, or $QUILLMARK_CODEPAGE)");
  app.add_flag("--quiet", quiet, "print nothing but errors");
  // Lets --quiet and --codepage follow the subcommand name as well as precede it.
  app.fallthrough();

  const std::vector<Command> commands = {
      RegisterList(app),
      RegisterExtract(app),
      RegisterNew(app),
      RegisterAdd(app),
      RegisterUpdate(app),
      RegisterTemplates(app),
      RegisterRemove(app),
      RegisterCategory(app),
  };
  if (!CheckCommandName(app, argc, argv)) return kExitUsage;

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help, the version or the parse error. A code of 0 (from --help or
    // --version) becomes kExitOk, and any other code becomes kExitUsage.
    const int code = app.exit(e);
    return code == 0 ? kExitOk : kExitUsage;
  }
  // The code page is set after parsing and before any command reads a database.
  if (!ChooseCodePage(codepage)) return kExitUsage;

  Context context{Project{}, CliInteraction(quiet, false), quiet};
  InitProject(context.project, context.ui, Env::Default());

  int status = kExitOk;
  // Only the parsed subcommand runs, and its status becomes the process's exit status.
  for (const Command& command : commands) {
    if (command.subcommand->parsed()) status = command.run(context);
  }
  // Cleanup runs whatever status the command returned.
  context.ui.finishProgress();
  FreeProject(context.project);
  // The extraction's temporary files and the converter's private profile.
  RemoveAllTempFiles();
  return status;
}
