#pragma once
// Registration of the audio module: the sound player node types, and the mixer service.
namespace gloam {

class ClassRegistry;
class SceneTree;

/// Adds AudioStreamPlayer and AudioStreamPlayer3D.
void registerAudioTypes(ClassRegistry& classes);
/// Adds the AudioServer to the tree. `headless` runs the mixer on the game's clock with no
/// device; otherwise the SDL audio device plays it. Called once, before the first scene enters.
void installAudio(SceneTree& tree, bool headless);

}  // namespace gloam
