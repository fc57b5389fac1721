// sfxgen: writes the game's sound effects and music as 16-bit mono WAV files, synthesised from
// recipes written in code, the same bytes on every run.
//
//   sfxgen OUTDIR [name...]     writes every recipe, or the named ones, as OUTDIR/<group>/<name>.wav
//   sfxgen --list               prints the recipes' names
//
// A name is a recipe's full name ("hub/click"), a group ("hub") or a bare name ("click").
// The build's `sounds` target runs `sfxgen resources/sounds`.
//
// Adding sounds for a game: create tools/sfxgen/recipes_<group>.cpp (it is picked up by the
// build) with functions that build a sfx::Sound from the synth (Synth.hpp) and one static
// registrar per sound:
//
//   namespace {
//   sfx::Sound Pop(int rate) {
//     sfx::Sound s(rate, 0.1);
//     sfx::Play(s, {.freq = 400.f, .freqEnd = 900.f, .duration = 0.08f, .env = {0.002f, 0.05f, 0.f, 0.02f}});
//     return s;
//   }
//   const sfx::RecipeRegistrar kPop{{.group = "sortball", .name = "pop", .build = Pop, .peak = 0.6f}};
//   }  // namespace
//
// The sound is then written to resources/sounds/sortball/pop.wav, with its DC offset removed,
// its edges faded and its peak set to `peak`. Long music may use `.rate = 22050`; a looping
// Sound (third constructor argument true) wraps its tails and effects so its end joins its start.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/Args.hpp"
#include "tools/sfxgen/Recipe.hpp"
#include "tools/sfxgen/Wav.hpp"

int main(int argc, char** argv) {
  bool list = false;
  std::vector<std::string> args;
  toolargs::Parser parser("sfxgen", "Writes every recipe, or the named ones, as OUTDIR/<group>/<name>.wav.");
  parser.Switch("--list", "prints the recipes' names", list)
      .Positional("OUTDIR [NAME...]", "a recipe's full name, a group or a bare name", args)
      .Check([&]() -> std::string { return list || !args.empty() ? "" : "missing OUTDIR"; });
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  if (list) {
    for (const sfx::Recipe* r : sfx::AllRecipes()) std::printf("%s\n", r->FullName().c_str());
    return 0;
  }

  const std::filesystem::path outDir = args[0];
  std::vector<std::string> unknown;
  const std::vector<std::string> words(args.begin() + 1, args.end());
  const std::vector<const sfx::Recipe*> recipes = sfx::SelectRecipes(words, &unknown);
  for (const std::string& word : unknown) std::fprintf(stderr, "sfxgen: no recipe or group named '%s'\n", word.c_str());
  if (!unknown.empty()) return 2;

  int failures = 0;
  for (const sfx::Recipe* recipe : recipes) {
    const sfx::Sound sound = sfx::Render(*recipe);
    const std::filesystem::path file = outDir / recipe->group / (recipe->name + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!sfx::WriteWav(file, sound, &error)) {
      std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
      ++failures;
      continue;
    }
    const float peak = sfx::Peak(sound);
    std::printf("%-24s %6.3f s  %5d Hz  peak %5.1f dBFS%s\n", recipe->FullName().c_str(), sound.Seconds(), sound.rate,
                peak > 0 ? 20.0 * std::log10(peak) : -120.0, sound.loop ? "  loop" : "");
  }
  return failures ? 1 : 0;
}
