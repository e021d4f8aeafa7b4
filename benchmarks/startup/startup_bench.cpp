// bench_startup: start-up, frame times and headless speed of the game, side by side with a bare
// SDL2 + GL window (start-up) and, when given, another build of the game, in one run. Run it
// under a virtual X server on the machine to be measured:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/X/benchmarks/startup/bench_startup
//       [--runs N] [--seconds S] [--before GAME ASSETS] [--after GAME ASSETS]
// --before names another build's executable and its assets folder (e.g. one built from an older
// commit), measured in the same interleaved runs; --after replaces this build's game. Each start-up run ends on the
// first drawn frame of the title screen, with the shader programs kept by an earlier start and again as a first start
// without them; frame times are the title's and the overworld's, at the window's default size
// and the game's default settings; the headless figure is game seconds per wall second of the overworld at a fixed 60
// frames per second. The peak memory of play is the whole run's from the title's play button into
// the overworld and 20 s of the start of a game.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Program {
  std::string label;
  std::string executable;
  std::string assets;  // empty: the program finds its own
};

struct Run {
  double seconds = 0.0;
  double cpuSeconds = 0.0;  // user and system, all threads: steadier than wall time on a busy machine
  double peakMegabytes = 0.0;
  int status = 0;
};

// Runs a program to its end with its output thrown away; wall time and peak resident memory.
Run runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    for (const auto& e : environment) putenv(const_cast<char*>(e.c_str()));
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Run run;
  rusage usage{};
  wait4(child, &run.status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return run;
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

std::string writeScript(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  const std::filesystem::path file = folder / name;
  std::ofstream(file) << text;
  return file.string();
}

std::vector<std::string> assetsEnvironment(const Program& game) {
  if (game.assets.empty()) return {};
  return {"GLOAM_ASSETS=" + game.assets};
}

// The GL's own cache of built shaders, where it is when XDG_CACHE_HOME is not changed.
std::string mesaShaderCache() {
  if (const char* dir = std::getenv("MESA_SHADER_CACHE_DIR")) return dir;
  if (const char* cache = std::getenv("XDG_CACHE_HOME")) return std::string(cache) + "/mesa_shader_cache";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "/tmp") + "/.cache/mesa_shader_cache";
}

// The game's environment with its kept shader programs in `cache` (XDG_CACHE_HOME). The GL's
// own shader cache stays where the bare window finds it, so only the game's programs differ.
std::vector<std::string> withCache(const Program& game, const std::filesystem::path& cache) {
  std::vector<std::string> environment = assetsEnvironment(game);
  environment.push_back("XDG_CACHE_HOME=" + cache.string());
  environment.push_back("MESA_SHADER_CACHE_DIR=" + mesaShaderCache());
  return environment;
}

// Each game starts with the shader programs it kept on an earlier start (its usual case) and, in
// the same interleaved runs, as on its very first start, with none kept yet.
void startUp(const std::vector<Program>& games, const std::string& bare, const std::string& script, int runs,
             const std::filesystem::path& folder) {
  std::vector<std::vector<Run>> results(games.size() + 1);
  std::vector<std::vector<Run>> firstStarts(games.size());
  auto start = [&](std::size_t g, const std::filesystem::path& cache) {
    return runProgram({games[g].executable, "--skip-logo", "--script", script}, withCache(games[g], cache));
  };
  auto keptIn = [&](std::size_t g) { return folder / ("kept-" + std::to_string(g)); };
  for (std::size_t g = 0; g < games.size(); ++g) start(g, keptIn(g));  // keeps the programs
  for (int r = 0; r < runs; ++r) {
    results[0].push_back(runProgram({bare}, {}));
    for (std::size_t g = 0; g < games.size(); ++g) {
      results[g + 1].push_back(start(g, keptIn(g)));
      const std::filesystem::path none = folder / ("none-" + std::to_string(g) + "-" + std::to_string(r));
      firstStarts[g].push_back(start(g, none));
    }
  }
  auto medians = [](const std::vector<Run>& list) {
    std::vector<double> seconds;
    std::vector<double> cpu;
    std::vector<double> megabytes;
    int failed = 0;
    for (const Run& run : list) {
      seconds.push_back(run.seconds);
      cpu.push_back(run.cpuSeconds);
      megabytes.push_back(run.peakMegabytes);
      if (run.status != 0) ++failed;
    }
    return std::tuple(percentile(seconds, 0.5), percentile(cpu, 0.5), percentile(megabytes, 0.5), failed);
  };
  const auto [bareSeconds, bareCpu, bareMegabytes, bareFailed] = medians(results[0]);
  std::printf("start-up to the first drawn title, median of %d runs (wall, processor, peak memory)\n", runs);
  std::printf("  %-14s %7.3f s %7.3f s %7.1f MB%s\n", "bare window", bareSeconds, bareCpu, bareMegabytes,
              bareFailed ? "  (some runs failed)" : "");
  for (std::size_t g = 0; g < games.size(); ++g) {
    const auto [seconds, cpuSeconds, megabytes, failed] = medians(results[g + 1]);
    std::printf("  %-14s %7.3f s %7.3f s %7.1f MB   %.2fx time  %.2fx processor  %.2fx memory%s\n",
                games[g].label.c_str(), seconds, cpuSeconds, megabytes, seconds / bareSeconds, cpuSeconds / bareCpu,
                megabytes / bareMegabytes, failed ? "  (some runs failed)" : "");
  }
  std::printf("the same, as a first start (no shader programs kept yet)\n");
  for (std::size_t g = 0; g < games.size(); ++g) {
    const auto [seconds, cpuSeconds, megabytes, failed] = medians(firstStarts[g]);
    std::printf("  %-14s %7.3f s %7.3f s %7.1f MB   %.2fx time  %.2fx processor  %.2fx memory%s\n",
                games[g].label.c_str(), seconds, cpuSeconds, megabytes, seconds / bareSeconds, cpuSeconds / bareCpu,
                megabytes / bareMegabytes, failed ? "  (some runs failed)" : "");
  }
}

// The frame clock's log, without the frames that ended in the first `skipMilliseconds` of wall
// time from the start of the first frame.
std::vector<double> readFrameLog(const std::string& file, double skipMilliseconds) {
  std::vector<double> frames;
  std::ifstream in(file);
  for (double sinceFirst = 0, ms = 0; in >> sinceFirst >> ms;) {
    if (sinceFirst >= skipMilliseconds) frames.push_back(ms);
  }
  return frames;
}

void frameTimes(const std::vector<Program>& games, const std::string& clockLibrary, const std::filesystem::path& folder,
                double seconds) {
  const std::string script = writeScript(folder, "frames.txt", "wait " + std::to_string(seconds) + "\nquit\n");
  struct View {
    const char* name;
    std::vector<std::string> options;
  };
  const std::vector<View> views = {{"title", {"--skip-logo"}}, {"overworld", {"--scene", "Scenes/overworld"}}};
  std::printf("frame time at the default window size and settings, %.0f s each (first second left out)\n", seconds);
  for (const View& view : views) {
    for (const Program& game : games) {
      const std::string log = (folder / "frames.log").string();
      std::filesystem::remove(log);
      std::vector<std::string> arguments = {game.executable, "--script", script};
      arguments.insert(arguments.end(), view.options.begin(), view.options.end());
      std::vector<std::string> environment = assetsEnvironment(game);
      environment.push_back("LD_PRELOAD=" + clockLibrary);
      environment.push_back("GLOAM_FRAME_LOG=" + log);
      const Run run = runProgram(arguments, environment);
      // The first second holds the shader builds and uploads: start-up, measured above. It is
      // counted in wall time, as frame times alone leave out the cap's waits between them.
      const std::vector<double> frames = readFrameLog(log, 1000.0);
      std::printf("  %-10s %-14s median %7.2f ms  p99 %7.2f ms  (%zu frames%s)\n", view.name, game.label.c_str(),
                  percentile(frames, 0.5), percentile(frames, 0.99), frames.size(),
                  run.status != 0 ? ", the run failed" : "");
    }
  }
}

// The peak memory of a game played as a player starts it: the title's play button, the fade, the
// start of a game with its warm-up of every sound, and a while in the overworld.
void playMemory(const std::vector<Program>& games, const std::filesystem::path& folder, double playSeconds) {
  const std::string script =
      writeScript(folder, "play.txt",
                  "frames 2\nactivate /root/SceneManager/TitleScreen/**/playButton\nwait " +
                      std::to_string(playSeconds) + "\nexpect Global.baseScene == Overworld\nquit\n");
  std::printf("peak memory from the title's play button through %.0f s of play\n", playSeconds);
  for (const Program& game : games) {
    const Run run = runProgram({game.executable, "--skip-logo", "--script", script}, assetsEnvironment(game));
    std::printf("  %-14s %7.1f MB%s\n", game.label.c_str(), run.peakMegabytes,
                run.status != 0 ? "  (the run failed)" : "");
  }
}

// The overworld's load (a run that quits after its first frame, which builds the physics world)
// and its stepping once loaded (a long run less the load), medians of runs that take turns
// between the games.
void headlessSpeed(const std::vector<Program>& games, const std::filesystem::path& folder, double gameSeconds,
                   int runs) {
  const std::string load = writeScript(folder, "headless_load.txt", "frames 1\nquit\n");
  const std::string play = writeScript(folder, "headless.txt", "wait " + std::to_string(gameSeconds) + "\nquit\n");
  std::vector<std::vector<double>> loads(games.size()), steps(games.size());
  std::vector<bool> failed(games.size(), false);
  for (int r = 0; r < runs; ++r) {
    for (std::size_t g = 0; g < games.size(); ++g) {
      const auto run = [&](const std::string& script) {
        return runProgram(
            {games[g].executable, "--headless", "--fixed-fps", "60", "--scene", "Scenes/overworld", "--script", script},
            assetsEnvironment(games[g]));
      };
      const Run loaded = run(load);
      const Run played = run(play);
      failed[g] = failed[g] || loaded.status != 0 || played.status != 0;
      loads[g].push_back(loaded.seconds);
      steps[g].push_back(played.seconds - loaded.seconds);
    }
  }
  std::printf("headless overworld at a fixed 60 fps: its load, then %.0f game seconds (medians of %d runs)\n",
              gameSeconds, runs);
  for (std::size_t g = 0; g < games.size(); ++g) {
    const double stepping = percentile(steps[g], 0.5);
    std::printf("  %-14s load %6.3f s  %8.0fx game seconds per wall second once loaded (%.1f us a tick)%s\n",
                games[g].label.c_str(), percentile(loads[g], 0.5), gameSeconds / stepping,
                stepping / (gameSeconds * 60.0) * 1e6, failed[g] ? " (a run failed)" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  double seconds = 6.0;
  Program before;
  Program after{"game", GLOAM_BENCH_GAME, ""};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::max(2.0, std::atof(argv[++i]));
    } else if ((arg == "--before" || arg == "--after") && i + 2 < argc) {
      (arg == "--before" ? before : after) = {arg.substr(2), argv[i + 1], argv[i + 2]};
      i += 2;
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--seconds S] [--before GAME ASSETS] [--after GAME ASSETS]\n",
                   argv[0]);
      return 2;
    }
  }
  std::vector<Program> games;
  if (!before.executable.empty()) {
    games.push_back(before);
    if (after.label == "game") after.label = "after";
  }
  games.push_back(after);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The studio card is skipped; the script ends the run on the first frame drawn on the title.
  const std::string script = writeScript(folder, "startup.txt", "frames 1\nquit\n");
  startUp(games, GLOAM_BENCH_BARE_WINDOW, script, runs, folder);
  frameTimes(games, GLOAM_BENCH_FRAME_CLOCK, folder, seconds);
  playMemory(games, folder, 20.0);
  headlessSpeed(games, folder, 600.0, 5);
  std::filesystem::remove_all(folder);
  return 0;
}
