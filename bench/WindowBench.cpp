// The main window over a database of 100,000 links: opening it until the
// first screen is painted, and a jump to the last row until it is painted.
// The counters say how many cell texts the list fetched from the model for
// each: only the rows on screen are read, whatever the database's size.
//
//   QT_QPA_PLATFORM=offscreen build/bench/WindowBench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <cstdio>
#include <string>

#include "../tests/support/LinkGenerator.h"
#include "database/DatabaseFile.h"
#include "driver/AppSettings.h"
#include "driver/Project.h"
#include "platform/Env.h"
#include "platform/Interaction.h"
#include "ui/FileCommands.h"
#include "ui/LinksTableModel.h"
#include "ui/MainForm.h"
#include "ui/QtInteraction.h"

namespace {

constexpr int kLinks = 100000;

// A database file of kLinks generated links in 20 categories, written once.
const std::string& DatabasePath() {
  static const std::string path = [] {
    const std::string file = "/tmp/quillmark_window_bench_db.js";
    qm::test::GeneratedDatabase db = qm::test::LinkGenerator(3).Make(kLinks, 20);
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs("var qmkVersion=1;\n//Settings\n//DatabaseEnd\n", out);
    std::fclose(out);
    qm::SilentInteraction silent;
    qm::SaveDatabaseFile(file, qm::DatabaseMarkers{}, db.categories, db.links, silent, qm::Env::Default());
    return file;
  }();
  return path;
}

struct Window {
  qm::ui::QtInteraction ui;  // as in the program: events handled during the load
  qm::Project project;
  qm::AppSettings placement;
  std::unique_ptr<qm::ui::TMainForm> form;

  Window() {
    qm::InitProject(project, ui, qm::Env::Default());
    placement.DX = 1000;
    placement.DY = 700;
    form = std::make_unique<qm::ui::TMainForm>(project, placement);
    form->show();
  }
  ~Window() {
    form.reset();
    qm::FreeProject(project);
  }
  // Paints the list now, as the screen would (grab renders it also where the
  // platform shows no window).
  void Paint() { benchmark::DoNotOptimize(form->LinksView()->viewport()->grab()); }
};

void BM_OpenAndShowFirstScreen(benchmark::State& state) {
  const std::string& path = DatabasePath();
  Window window;
  long long fetches = 0;
  for (auto _ : state) {
    window.form->Model()->ResetRowFetches();
    qm::ui::ShowOpenedDatabase(*window.form, path);
    window.Paint();
    fetches = window.form->Model()->RowFetches();
  }
  state.counters["links"] = window.project.Base.Count();
  state.counters["cells_fetched"] = static_cast<double>(fetches);
}
BENCHMARK(BM_OpenAndShowFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JumpToLastRow(benchmark::State& state) {
  Window window;
  qm::ui::ShowOpenedDatabase(*window.form, DatabasePath());
  window.Paint();
  QTreeView* view = window.form->LinksView();
  long long fetches = 0;
  bool atEnd = false;
  for (auto _ : state) {
    window.form->Model()->ResetRowFetches();
    const int row = atEnd ? 0 : kLinks - 1;
    view->setCurrentIndex(window.form->Model()->index(row, 0));
    view->scrollTo(window.form->Model()->index(row, 0));
    window.Paint();
    fetches = window.form->Model()->RowFetches();
    atEnd = !atEnd;
  }
  state.counters["cells_fetched"] = static_cast<double>(fetches);
  state.counters["visible_rows"] =
      view->viewport()->height() / std::max(1, view->sizeHintForRow(0));
}
BENCHMARK(BM_JumpToLastRow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
