#pragma once
// Small lookups the world's components share: writing the one text of a text-carrying node (a
// dialogue text, an action word, a label) by its "text" property, so the components work with
// whatever node kind the scenes use for texts (reading is nodeText, game/dialogue/dialogue_text.h),
// finding a prop's animation child, and acting on a sound player of either kind.
#include <string>

#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/scene/node.h"

namespace gloam {
class AnimationPlayer;
}

namespace pzq {

/// Sets the node's text; does nothing for a missing node or one without a text.
void setNodeText(gloam::Node* node, const std::string& text);
/// The first animation player among the node's children; nullptr for none or a missing node.
gloam::AnimationPlayer* animationChild(const gloam::Node* node);

/// Calls act with the node as the sound player it is, plain or positional (the scenes choose
/// either); does nothing for a missing node or one of another kind.
template <class Act>
void withSoundPlayer(gloam::Node* node, Act&& act) {
  if (auto* positional = dynamic_cast<gloam::AudioStreamPlayer3D*>(node))
    act(*positional);
  else if (auto* plain = dynamic_cast<gloam::AudioStreamPlayer*>(node))
    act(*plain);
}

}  // namespace pzq
