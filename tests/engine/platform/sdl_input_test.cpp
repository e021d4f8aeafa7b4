// SDL events as the game's input events: key names, mouse buttons, the wheel and touch fingers.
#include "sdl_input.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  // Only the keycode is filled in and the scancode stays zero, so the names the tests expect have
  // to come from the keycode.
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  // SDL gives finger positions and movements as fractions of the window from 0 to 1, unlike mouse
  // events, which come in pixels.
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.dx = dx;
  e.tfinger.dy = dy;
  return e;
}

// Turns finger fractions into pixels: (0.5, 0.5) becomes (640, 360).
const Vec2 kWindow{1280.0f, 720.0f};

TEST(SdlInput, KeysCarrySdlNamesAndRepeats) {
  SdlInput input;
  std::vector<InputEvent> out;
  input.translate(keyEvent(SDL_KEYDOWN, SDLK_w), kWindow, out);
  input.translate(keyEvent(SDL_KEYDOWN, SDLK_w, 1), kWindow, out);
  input.translate(keyEvent(SDL_KEYUP, SDLK_ESCAPE), kWindow, out);
  input.translate(keyEvent(SDL_KEYDOWN, SDLK_SPACE), kWindow, out);
  // Each call appends to the same list, so the indices below follow the order of the calls.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].code, "W");
  EXPECT_TRUE(out[0].pressed);
  EXPECT_FALSE(out[0].echo);
  // A held key arrives again as a press with its repeat set, and must be told apart from the first
  // press.
  EXPECT_TRUE(out[1].echo);
  EXPECT_EQ(out[2].code, "Escape");
  EXPECT_FALSE(out[2].pressed);
  EXPECT_EQ(out[3].code, "Space");
}

TEST(SdlInput, MouseButtonsByNameAndTouchEmulationDropped) {
  SdlInput input;
  std::vector<InputEvent> out;
  const std::pair<Uint8, const char*> buttons[] = {
      {SDL_BUTTON_LEFT, "left"}, {SDL_BUTTON_RIGHT, "right"}, {SDL_BUTTON_MIDDLE, "middle"}};
  for (const auto& [button, name] : buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.x = 10;
    e.button.y = 20;
    input.translate(e, kWindow, out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().type, InputEventType::MouseButton);
    EXPECT_EQ(out.back().code, name);
    EXPECT_EQ(out.back().position, Vec2(10, 20));
  }
  SDL_Event emulated{};
  emulated.type = SDL_MOUSEBUTTONDOWN;
  emulated.button.button = SDL_BUTTON_LEFT;
  // SDL marks the mouse events it makes up from touches with this id. The finger events for the
  // same touch arrive on their own.
  emulated.button.which = SDL_TOUCH_MOUSEID;
  const std::size_t before = out.size();
  input.translate(emulated, kWindow, out);
  EXPECT_EQ(out.size(), before) << "a touch must not also arrive as a click";
}

TEST(SdlInput, MotionKeepsRelativeMovement) {
  SdlInput input;
  std::vector<InputEvent> out;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 300;
  e.motion.y = 200;
  e.motion.xrel = -4;
  e.motion.yrel = 7;
  input.translate(e, kWindow, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::MouseMotion);
  // The movement keeps its signs and is not worked out from positions: this is the first motion
  // event, so there is no earlier one to subtract.
  EXPECT_EQ(out[0].relative, Vec2(-4, 7));
}

TEST(SdlInput, WheelStepsHonourFlippedDirection) {
  SdlInput input;
  std::vector<InputEvent> out;
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  input.translate(e, kWindow, out);
  // The same y of 2 now means the opposite direction, because SDL reports a flipped wheel with its
  // sign reversed.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  input.translate(e, kWindow, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].code, "wheelup");
  EXPECT_FLOAT_EQ(out[0].value, 2.0f);
  EXPECT_EQ(out[1].code, "wheeldown");
}

TEST(SdlInput, FingersGetSmallStableIndicesAndWindowPixels) {
  SdlInput input;
  std::vector<InputEvent> out;
  // Finger 9001 takes index 0 and finger 42 index 1, which it keeps while dragging. Lifting 9001
  // frees 0 for finger 7. Finger 555 has no index, so its motion is dropped and six calls give
  // five events.
  input.translate(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), kWindow, out);
  input.translate(finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f), kWindow, out);
  input.translate(finger(SDL_FINGERMOTION, 42, 0.3f, 0.75f, 0.05f, 0.0f), kWindow, out);
  input.translate(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), kWindow, out);
  input.translate(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f), kWindow, out);      // takes the freed index
  input.translate(finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f), kWindow, out);  // never went down here
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].type, InputEventType::TouchDown);
  EXPECT_EQ(out[0].device, 0);
  EXPECT_EQ(out[0].position, Vec2(640, 360));
  EXPECT_EQ(out[1].device, 1);
  EXPECT_EQ(out[2].type, InputEventType::Drag);
  EXPECT_EQ(out[2].device, 1);
  // A movement of 0.05 of the width is 0.05 × 1280 = 64 pixels.
  EXPECT_NEAR(out[2].relative.x, 64.0f, 1e-3f);
  EXPECT_EQ(out[3].type, InputEventType::TouchUp);
  // The lifted finger still reports the index it had, though that index is free from then on.
  EXPECT_EQ(out[3].device, 0);
  EXPECT_EQ(out[4].device, 0);
}

}  // namespace
}  // namespace gloam
