#pragma once
// Registration of the audio module: the sound player node types, and the mixer service.
namespace gloam {

class ClassRegistry;
class SceneTree;

/// Adds AudioStreamPlayer and AudioStreamPlayer3D.
void registerAudioTypes(ClassRegistry& classes);
/// Adds the AudioServer to the tree, with the buses of the resource root's audio_buses.yaml (a
/// faulty file is reported and asks the tree to quit), and makes the tree's scene library refuse
/// a sound player on a bus that is not one of them. `headless` runs the mixer on the game's clock
/// with no device; otherwise the SDL audio device plays it. Called once, before the first scene
/// loads.
void installAudio(SceneTree& tree, bool headless);

}  // namespace gloam
