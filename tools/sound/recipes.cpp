/*
 * Builds one recipe list by having each group append its own.
 */
#include "recipes.hpp"

namespace pzq::sound {

RecipeList allRecipes() {
  RecipeList list;
  addAmbience(list);
  addVoices(list);
  addMusic(list);
  addFoley(list);
  addSteps(list);
  addCar(list);
  return list;
}

}  // namespace pzq::sound
