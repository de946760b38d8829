// Writing and reading input recordings.
#include "engine/input/input_record.h"

#include <iomanip>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

bool InputRecorder::Open(const std::string& path, uint64_t seed, int w, int h) {
  out_.open(path, std::ios::trunc);
  if (!out_) {
    log::Error("Input", "cannot write the input recording '{}'", path);
    return false;
  }
  out_.precision(9);  // floats come back bit for bit
  out_ << "coastique-input 1 seed " << seed << " size " << w << " " << h << "\n";
  return true;
}

void InputRecorder::Pointer(int64_t frame, Input& input, PointerPhase phase, Vec2 p) {
  input.PushPointer(phase, p);
  static const char* names[] = {"down", "drag", "up"};
  if (out_) out_ << frame << " " << names[static_cast<int>(phase)] << " " << p.x << " " << p.y << "\n";
}

void InputRecorder::KeyChange(int64_t frame, Input& input, Key key, bool down) {
  if (input.GetKey(key) == down) return;
  input.SetKey(key, down);
  if (out_) out_ << frame << " key " << static_cast<int>(key) << " " << (down ? 1 : 0) << "\n";
}

void InputRecorder::Pad(int64_t frame, Input& input, Vec2 s) {
  if (input.GamepadStick() == s) return;
  input.SetGamepadStick(s);
  if (out_) out_ << frame << " pad " << s.x << " " << s.y << "\n";
}

void InputRecorder::Close() {
  if (out_.is_open()) out_.close();
}

bool InputReplay::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the input recording '" + path + "'";
    return false;
  }
  std::string header;
  std::getline(in, header);
  {
    std::istringstream h(header);
    std::string magic, seedWord, sizeWord;
    int version = 0;
    if (!(h >> magic >> version >> seedWord >> seed_ >> sizeWord >> width_ >> height_) ||
        magic != "coastique-input" || version != 1) {
      error = path + ":1: not a coastique input recording";
      return false;
    }
  }
  lines_.clear();
  std::string text;
  int number = 1;
  int64_t lastFrame = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.empty()) continue;
    std::istringstream l(text);
    Line line{};
    std::string kind;
    bool ok = static_cast<bool>(l >> line.frame >> kind);
    if (ok && (kind == "down" || kind == "drag" || kind == "up")) {
      line.kind = kind == "down" ? Line::Down : kind == "drag" ? Line::Drag : Line::Up;
      ok = static_cast<bool>(l >> line.a >> line.b);
    } else if (ok && kind == "key") {
      line.kind = Line::KeyChange;
      int d = 0;
      ok = static_cast<bool>(l >> line.key >> d) && line.key >= 0 && line.key < static_cast<int>(Key::Count);
      line.down = d != 0;
    } else if (ok && kind == "pad") {
      line.kind = Line::Pad;
      ok = static_cast<bool>(l >> line.a >> line.b);
    } else {
      ok = false;
    }
    if (!ok || line.frame < lastFrame) {
      error = path + ":" + std::to_string(number) + ": cannot read '" + text + "'";
      return false;
    }
    lastFrame = line.frame;
    lines_.push_back(line);
  }
  next_ = 0;
  return true;
}

void InputReplay::Feed(int64_t frame, Input& input) {
  while (next_ < lines_.size() && lines_[next_].frame <= frame) {
    const Line& l = lines_[next_++];
    switch (l.kind) {
      case Line::Down: input.PushPointer(PointerPhase::Down, {l.a, l.b}); break;
      case Line::Drag: input.PushPointer(PointerPhase::Drag, {l.a, l.b}); break;
      case Line::Up: input.PushPointer(PointerPhase::Up, {l.a, l.b}); break;
      case Line::KeyChange: input.SetKey(static_cast<Key>(l.key), l.down); break;
      case Line::Pad: input.SetGamepadStick({l.a, l.b}); break;
    }
  }
}

}  // namespace engine
