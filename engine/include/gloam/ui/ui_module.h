#pragma once
// The UI module's registration: its node types, its tree service and the game's fonts.
#include <string>

#include "gloam/ui/font_locator.h"
#include "gloam/ui/ui_service.h"

namespace gloam {

class ClassRegistry;
class SceneTree;

/// CanvasLayer, Control, VBoxContainer, HBoxContainer, CenterContainer, MarginContainer, Label,
/// Button, CheckBox, HSlider, TextureRect, ColorRect, Panel.
void registerUiTypes(ClassRegistry& classes);

/// Loads the chosen family's Regular and Bold faces through fontconfig, and lets fontconfig go
/// once they are found. Without the regular face the fonts are empty and `error` names
/// the font and the package that brings it.
UiFonts loadFonts(const FontChoice& choice, std::string& error);

/// Adds the UiService (headless too), makes it the tree's GUI input sink and, when the render
/// service is installed (install it first), its 2D draw-list source; adds the interface actions
/// the input map lacks. The font is the one the assets name (texts/font.yaml, readFontChoice),
/// loaded on another thread until the UI first needs it (UiService::waitForFonts). Without it,
/// the reason goes to the console and the tree is asked to quit with code 1: the game must not
/// run with boxes for text.
void installUi(SceneTree& tree);

}  // namespace gloam
