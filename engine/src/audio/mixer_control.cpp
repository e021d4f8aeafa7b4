/*
 * Turns the main loop's requests into commands for the mixer thread and keeps the sounds they
 * point at alive across the two threads. A sound sits in its slot until a stop or a new start
 * moves it to the retired list, stamped with the count of commands sent so far. Flushing must go
 * on regularly, as only it drains held-back commands and frees retired sounds.
 */
#include "mixer_control.h"

namespace gloam {

MixerControl::MixerControl(Mixer& mixer) : mixer_(mixer), slotSounds_(Mixer::kVoiceCapacity) {
  for (int slot = 0; slot < Mixer::kVoiceCapacity; ++slot) freeSlots_.push_back(slot);
}

int MixerControl::acquireVoice() {
  if (freeSlots_.empty()) return -1;
  const int slot = freeSlots_.front();
  freeSlots_.pop_front();
  return slot;
}

void MixerControl::releaseVoice(int slot) {
  if (slot < 0) return;
  stop(slot);
  // Joins the back of the line, so the other free slots are handed out before this one.
  freeSlots_.push_back(slot);
}

std::uint32_t MixerControl::start(int slot, std::shared_ptr<const AudioStream> stream, double from,
                                  const VoiceParams& params, std::unique_ptr<StreamReader> reader) {
  const std::uint32_t serial = nextSerial_;
  nextSerial_ = (nextSerial_ + 1) & Mixer::kSerialMask;
  if (nextSerial_ == 0) nextSerial_ = 1;  // 0 means "no play yet" in a report
  MixerCommand command;
  command.kind = MixerCommand::Kind::Start;
  command.slot = slot;
  command.serial = serial;
  command.stream = stream.get();
  command.reader = reader.get();
  command.from = from;
  command.params = params;
  send(command);
  Playing& held = slotSounds_[static_cast<std::size_t>(slot)];
  // Comes after the send, so the stamp covers the Start that makes the mixer's voice drop the old
  // sound.
  retire(std::move(held));
  held = {std::move(stream), std::move(reader)};
  return serial;
}

void MixerControl::stop(int slot) {
  MixerCommand command;
  command.kind = MixerCommand::Kind::Stop;
  command.slot = slot;
  send(command);
  // Leaves the slot's stream null, so stopping again retires nothing.
  retire(std::move(slotSounds_[static_cast<std::size_t>(slot)]));
}

void MixerControl::setParams(int slot, const VoiceParams& params) {
  MixerCommand command;
  command.kind = MixerCommand::Kind::SetParams;
  command.slot = slot;
  command.params = params;
  send(command);
}

void MixerControl::setBus(int bus, float gain, bool mute) {
  MixerCommand command;
  command.kind = MixerCommand::Kind::SetBus;
  command.slot = bus;
  command.gain = gain;
  command.flag = mute;
  send(command);
}

void MixerControl::setLowPass(bool enabled, float cutoff) {
  MixerCommand command;
  command.kind = MixerCommand::Kind::SetLowPass;
  command.flag = enabled;
  command.cutoff = cutoff;
  send(command);
}

void MixerControl::send(const MixerCommand& command) {
  ++commandsSent_;
  // Order matters (a stop must not overtake its start), so nothing jumps the held-back line.
  if (!heldBack_.empty() || !mixer_.queue().push(command)) heldBack_.push_back(command);
}

// If the dropping command is the 7th sent, the stamp is 7 and the sound stays until the mixer
// reports 7 done.
void MixerControl::retire(Playing playing) {
  if (playing.stream) retired_.push_back({std::move(playing), commandsSent_});
}

void MixerControl::flush() {
  while (!heldBack_.empty() && mixer_.queue().push(heldBack_.front())) heldBack_.pop_front();
  // Stamps never decrease along the list, so checking from the front suffices.
  const std::uint64_t done = mixer_.commandsDone();
  while (!retired_.empty() && retired_.front().afterCommand <= done) retired_.pop_front();
}

}  // namespace gloam
