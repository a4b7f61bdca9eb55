#include "app/headless_build.h"

#include <cstdio>

#include "app/headless_host.h"
#include "app/preset_overrides.h"
#include "app/stored_presets.h"
#include "options/options_build.h"
#include "options/options_environment.h"
#include "options/options_form.h"
#include "platform/console.h"
#include "settings/memory_registry.h"
#include "settings/preset_store.h"
#include "settings/user_store.h"

namespace kesh {

namespace {

// The first Ctrl+C (or SIGTERM, SIGHUP) asks the scan to stop; a second one ends the program.
std::atomic<bool> g_stop{false};

}  // namespace

int RunHeadlessBuild(const CommandLine& line) {
  PresetOverrides overrides;
  std::string error;
  if (!TypeOverrides(line.sets, overrides, error)) {
    PrintText(stderr, "kesharborix: %s\n", error.c_str());
    return kExitUsage;
  }

  HeadlessHost host;
  const OptionsEnvironment process = ProcessOptionsEnvironment();
  BuildEnvironment env = process.build;

  // The preset is loaded from a copy in memory, with the --set values over the stored ones, so
  // the settings file is only read: loading it directly would create a missing key there.
  OptionsForm options;
  form::FormMain& form = options.form();
  const std::string preset_name = line.preset.value_or("");
  try {
    MemoryRegistry preset;
    if (line.preset) {
      const std::unique_ptr<RegistryBackend> store = OpenUserStore();
      if (!CopyStoredPreset(*store, preset_name, preset)) {
        PrintText(stderr,
                  "kesharborix: нет настройки \"%s\" (список: kesharborix --list-presets)\n",
                  preset_name.c_str());
        return kExitUsage;
      }
    }
    WriteOverrides(overrides, preset, PresetKeyPath(preset_name));
    options.LoadPreset(preset, preset_name, process.store);
  } catch (const RegistryError& failure) {
    host.ShowException(failure.what());
    return kExitFailed;
  }
  ApplyUnstoredOverrides(overrides, form);
  options.ApplyStartArguments(line.arguments.size() > 0 ? line.arguments[0] : "",
                              line.arguments.size() > 1 ? line.arguments[1] : "");
  if (line.output) {
    env.result_to_stdout = *line.output == "-";
    if (!env.result_to_stdout) form.EditResultFile.SetText(*line.output);
  }

  std::unique_ptr<Build> build = PrepareBuild(form, env, host);
  if (!build) return kExitFailed;
  StopOnInterrupt(g_stop);
  const BuildOutcome outcome = build->Run(g_stop, host);
  RestoreInterrupt();
  ReportOutcome(host, outcome, build->failure_reason());
  switch (outcome) {
    case BuildOutcome::kCompleted:
      return host.saw_unreadable() ? kExitIncomplete : kExitBuilt;
    case BuildOutcome::kStopped:
      return kExitStoppedBase + StopSignal();
    default:
      return kExitFailed;
  }
}

}  // namespace kesh
