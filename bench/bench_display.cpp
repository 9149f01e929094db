// SPDX-License-Identifier: GPL-3.0-or-later
// The display's two hot paths: laying out and redrawing a full board, and writing a
// long message into the info bar. Also the threads that the first paint of a tall tab
// page's frame starts (Qt's raster engine blends long translucent lines on a pool of its
// own; the window's style draws the frame in tiles so that it needs none).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QThreadPool>
#include <filesystem>
#include <iterator>

#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/board.h"
#include "ui/info_bar.h"
#include "ui/quiet_style.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_display";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

void BM_ArImages30Cards(benchmark::State& state) {
  App();
  ClientState st;
  Board board(nullptr, st);
  board.resize(552, 357);
  board.show();
  for (int i = 0; i < 30; ++i) {
    auto rec = std::make_unique<TPL>();
    rec->Index = i;
    rec->Name = std::string("Игрок_"_cp) + std::to_string(i);
    rec->RoleIcon = i % 13;
    rec->Number = i % 3 == 0 ? i : -1;
    rec->Votes = i % 4;
    rec->Card = board.InitImage(*rec);
    st.Players.push_back(std::move(rec));
  }
  st.SelectedCard = st.Players[3].get();
  st.AccusedCard = st.Players[5].get();
  st.AccusedCard->Votes = 512;
  for (auto _ : state) board.ArImages(1);
}
BENCHMARK(BM_ArImages30Cards)->Unit(benchmark::kMicrosecond);

void BM_SetInfoLongMessage(benchmark::State& state) {
  App();
  InfoBar bar;
  bar.show();
  const std::string msg = std::string(
      "&4Ночь. Ход мафии: &9%01 Вася, %04 Петя &4и %10 Маша&0 выбирают жертву, "
      "&1остальные спят. &CВаш ход: %24 &9выберите игрока двойным щелчком по карточке!"_cp);
  for (auto _ : state) bar.SetInfo(msg, false);
  state.SetLabel(std::to_string(msg.size()) + " bytes");
}
BENCHMARK(BM_SetInfoLongMessage)->Unit(benchmark::kMicrosecond);

long ThreadsOfThisProcess() {
  return static_cast<long>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                         std::filesystem::directory_iterator{}));
}

// The threads started by showing a window whose tab page stands where the main window's
// does, with a list on the page; "threads" should stay 0.
void BM_TabFrameFirstPaint(benchmark::State& state) {
  App();
  QuietStyle quiet;
  long started = 0;
  for (auto _ : state) {
    QWidget window;
    window.resize(743, 527);
    auto* tabs = new QTabWidget(&window);
    tabs->setStyle(&quiet);
    tabs->addTab(new QListWidget, QStringLiteral("a"));
    tabs->setGeometry(500, 30, 240, 430);
    QThreadPool::globalInstance()->waitForDone();
    const long before = ThreadsOfThisProcess();
    window.show();
    QApplication::processEvents();
    started = std::max(started, ThreadsOfThisProcess() - before);
  }
  state.counters["threads"] = static_cast<double>(started);
}
BENCHMARK(BM_TabFrameFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
