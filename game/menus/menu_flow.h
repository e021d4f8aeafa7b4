#pragma once
// The moves between scenes and menus that several components share: the escape step of Global,
// the menu buttons and the startup logo.
#include <memory>
#include <string>
#include <string_view>

#include "gloam/scene/node.h"

namespace pzq {

inline constexpr const char* kTitleScene = "Scenes/title_screen";
inline constexpr const char* kOverworldScene = "Scenes/overworld";
inline constexpr const char* kOptionsScene = "Scenes/options_menu";
inline constexpr const char* kControlsScene = "Scenes/controls_menu";
inline constexpr const char* kCreditsScene = "Scenes/credits_menu";
inline constexpr const char* kEndingScene = "Scenes/ending";
inline constexpr const char* kPopupScene = "Scenes/popup";

/// The title menu's quit confirmation, by its absolute path; hidden rather than freed.
inline constexpr const char* kTitleQuitConfirm =
    "/root/SceneManager/TitleScreen/TitleCamera/BlackScreen/TitleMenu/ButtonBox/quitButton/confirm";

/// The menu texts the components set while the game runs (assets/texts/menus.yaml).
inline constexpr const char* kMenuTextsFile = "texts/menus.yaml";
inline constexpr std::string_view kMenuTextKeys[] = {
    "backToTitle", "backToMenu", "back",         "quitGameQuestion", "quitGameLosesProgress",
    "bonusOption", "nextPage",   "previousPage", "loadFailed"};
/// The text of `key` from Global's menu texts.
std::string menuText(const gloam::Node& from, std::string_view key);

/// Instances a stored scene; on failure writes the loader's message to the console and gives
/// nullptr (a broken menu never takes the game down).
std::unique_ptr<gloam::Node> instanceScene(const gloam::Node& from, std::string_view resource);
/// The same, with the loader's message also in `error`.
std::unique_ptr<gloam::Node> instanceScene(const gloam::Node& from, std::string_view resource, std::string& error);

/// Shows on screen, over everything and for a few seconds (paused or not), that a scene could not
/// be loaded, with the loader's message: a broken file never leaves a silent screen.
void showLoadError(gloam::Node& parent, const std::string& error);

/// Shows or hides a control or 3D node through its "visible" property; nullptr is ignored.
void setShown(gloam::Node* node, bool shown);
bool isShown(const gloam::Node* node);

/// Hides the title menu's quit confirmation when it is in the tree.
void hideTitleQuitConfirm(const gloam::Node& from);

/// Opens the options overlay as a child of `parent`: sets menuOpen, pauses the tree, stores the
/// overlay in Global.optionMenu and, with a keyboard, makes the mouse visible.
void openOptionsOverlay(gloam::Node& parent);

/// Sets baseScene to "TitleScreen" and asks the scene manager for the title screen.
void goToTitle(const gloam::Node& from);

/// The first node named `name` below the nearest of `from`'s ancestors (up to `levels` above it)
/// that holds one: how a menu control finds its partners inside its own overlay.
gloam::Node* findInOverlay(const gloam::Node& from, std::string_view name, int levels);

/// The node `levels` steps above `from` (1 is the parent); nullptr past the root.
gloam::Node* ancestorOf(const gloam::Node& from, int levels);

/// Frees a node at the end of the frame; nullptr and nodes already queued are ignored.
void freeLater(gloam::Node* node);

}  // namespace pzq
