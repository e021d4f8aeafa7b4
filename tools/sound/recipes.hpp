// The sound recipes: one per asset file, each seeded from its own path so that every file
// is rendered the same way on every run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace pzq::sound {

struct Recipe {
  std::string path;         // under the assets folder, e.g. "Audio/evilLaugh.ogg"
  std::string description;  // one line, for tools/README.md and --list
  std::function<Sound(Rng&)> make;
};
using RecipeList = std::vector<Recipe>;

void addAmbience(RecipeList& list);  // drones, hums, stings
void addVoices(RecipeList& list);    // laugh, typing voices, dogs
void addMusic(RecipeList& list);     // the song and the radio stations
void addFoley(RecipeList& list);     // doors, bells, clicks, pick-ups, phone
void addSteps(RecipeList& list);     // footsteps by floor area
void addCar(RecipeList& list);       // the player's car

RecipeList allRecipes();

}  // namespace pzq::sound
