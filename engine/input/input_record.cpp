// Writing and reading input recordings.
#include "engine/input/input_record.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

// Truncates whatever stood at the path, then writes the header line that InputReplay::Load parses
// field by field, so the word order here and there must stay the same.
bool InputRecorder::Open(const std::string& path, uint64_t seed, int w, int h) {
  out_.open(path, std::ios::trunc);
  if (!out_) {
    log::Error("Input", "cannot write the input recording '{}'", path);
    return false;
  }
  // Nine significant digits are enough for a float to survive the trip through text. Fewer would
  // let a replayed pointer or stick position differ from the recorded one.
  out_.precision(9);  // floats come back bit for bit
  framesWritten_ = false;
  out_ << "coastique-input 2 seed " << seed << " size " << w << " " << h << "\n";
  return true;
}

// Only the first space separates key from value when the line is read back, so a key may not
// contain one while a value may. A newline in either would split the entry into two lines. Once a
// frame line is out the entry is refused, because Load rejects a description after the first
// change.
void InputRecorder::Header(const std::string& key, const std::string& value) {
  if (!out_) return;
  if (framesWritten_ || key.empty() || key.find_first_of(" \n") != std::string::npos ||
      value.find('\n') != std::string::npos) {
    log::Error("Input", "the recording's description '{}' is not written: it must be a word before the first frame",
               key);
    return;
  }
  out_ << "@ " << key << " " << value << "\n";
}

// The closing line is what sets EndFrame() on replay. A plain Close() leaves it out, and the
// replay then reports -1.
void InputRecorder::End(int64_t frames) {
  if (out_) out_ << frames << " end\n";
  Close();
}

void InputRecorder::Write(int64_t frame, const Input::Change& c) {
  if (!out_) return;
  framesWritten_ = true;
  // Indexed by PointerPhase, so the order must match that enum. Load compares against the same
  // three words.
  static const char* names[] = {"down", "drag", "up"};
  switch (c.kind) {
    case Input::Change::Pointer:
      out_ << frame << " " << names[static_cast<int>(c.phase)] << " " << c.value.x << " " << c.value.y << "\n";
      break;
    case Input::Change::KeyChange:
      out_ << frame << " key " << static_cast<int>(c.key) << " " << (c.down ? 1 : 0) << "\n";
      break;
    case Input::Change::Pad:
      out_ << frame << " pad " << c.value.x << " " << c.value.y << "\n";
      break;
  }
}

// The lambda keeps the pointer, not the number, and reads it at each change, so the counter must
// outlive the subscription. Attaching again first drops the old subscription; otherwise changes
// would be written twice.
void InputRecorder::Attach(Input& input, const int64_t* frame) {
  if (attached_) attached_->onChange.Unsubscribe(handle_);
  attached_ = &input;
  handle_ = input.onChange.Subscribe([this, frame](const Input::Change& c) { Write(*frame, c); });
}

void InputRecorder::FrameTime(int64_t frame, double seconds) {
  // The comparison is exact on purpose: FrameSeconds() returns the same expression for a frame
  // without a line, so a skipped length comes back identical. A value that differs in the last bit
  // is written.
  if (!out_ || seconds == 1.0 / 60.0) return;
  framesWritten_ = true;
  // A double needs 17 digits to come back unchanged. The precision is set back to 9 for the floats
  // that follow.
  out_ << frame << " dt " << std::setprecision(17) << seconds << std::setprecision(9) << "\n";
}

// The direct forms feed `input` themselves; an attached recorder writes the
// change it sees, a detached one writes it here.
void InputRecorder::Pointer(int64_t frame, Input& input, PointerPhase phase, Vec2 p) {
  // A longer event list after the push is the sign that the input took the event; a push that adds
  // nothing leaves no line. When attached, onChange has already led to Write, so writing here too
  // would double the line.
  size_t before = input.PointerEvents().size();
  input.PushPointer(phase, p);
  if (!attached_ && input.PointerEvents().size() > before)
    Write(frame, {Input::Change::Pointer, phase, p, Key::Count, false});
}

void InputRecorder::KeyChange(int64_t frame, Input& input, Key key, bool down) {
  // A key already in the wanted state is neither sent nor recorded, so holding a key down gives
  // one line, not one per frame.
  if (input.GetKey(key) == down) return;
  input.SetKey(key, down);
  if (!attached_) Write(frame, {Input::Change::KeyChange, PointerPhase::Down, Vec2(0), key, down});
}

void InputRecorder::Pad(int64_t frame, Input& input, Vec2 s) {
  Vec2 before = input.GamepadStick();
  input.SetGamepadStick(s);
  // Writes the stick as the input now holds it rather than the argument, and only if it differs
  // from before.
  if (!attached_ && input.GamepadStick() != before)
    Write(frame, {Input::Change::Pad, PointerPhase::Down, input.GamepadStick(), Key::Count, false});
}

// Unsubscribing comes first because the subscribed lambda holds `this`; the destructor relies on
// that. Calling it again does nothing, as both steps check their state.
void InputRecorder::Close() {
  if (attached_) attached_->onChange.Unsubscribe(handle_);
  attached_ = nullptr;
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
    // The first field that fails to parse stops the chain and rejects the file. The words before
    // the seed and the size are read but not compared. Format 1 and 2 then share one parser.
    if (!(h >> magic >> version >> seedWord >> seed_ >> sizeWord >> width_ >> height_) || magic != "coastique-input" ||
        (version != 1 && version != 2)) {
      error = path + ":1: not a coastique input recording";
      return false;
    }
  }
  lines_.clear();
  frameSeconds_.clear();
  headers_.clear();
  endFrame_ = -1;
  std::string text;
  int number = 1;
  int64_t lastFrame = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.empty()) continue;
    // endFrame_ doubles as the flag that the end was seen: -1 means not yet, and an accepted end
    // is at least lastFrame, which starts at 0. Blank lines are skipped before this check, so they
    // may still follow the end.
    if (endFrame_ >= 0) {
      error = path + ":" + std::to_string(number) + ": a line after the end of the run";
      return false;
    }
    if (text.rfind("@ ", 0) == 0) {
      const size_t space = text.find(' ', 2);
      // A space at index 2 means an empty key. For "@ build a b" the space is at 7, so the key is
      // the 5 characters from index 2, "build", and the value is "a b".
      if (!lines_.empty() || space == 2) {
        error = path + ":" + std::to_string(number) + ": cannot read '" + text.substr(0, 60) + "'";
        return false;
      }
      if (space == std::string::npos)
        headers_.emplace_back(text.substr(2), "");
      else
        headers_.emplace_back(text.substr(2, space - 2), text.substr(space + 1));
      continue;
    }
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
      // The range check matters because Feed casts this number to Key and Input uses it as an
      // array index.
      ok = static_cast<bool>(l >> line.key >> d) && line.key >= 0 && line.key < static_cast<int>(Key::Count);
      line.down = d != 0;
    } else if (ok && kind == "pad") {
      line.kind = Line::Pad;
      ok = static_cast<bool>(l >> line.a >> line.b);
    } else if (ok && kind == "end" && line.frame >= lastFrame) {
      endFrame_ = line.frame;
      continue;
    } else if (ok && kind == "dt") {
      line.kind = Line::Dt;
      double dt = 0;
      ok = static_cast<bool>(l >> dt) && dt >= 0 && dt < 10;
      // Lengths are looked up by frame, and a second dt for the same frame replaces the first. The
      // line also goes into lines_, where it takes part in the order check and Feed passes over
      // it.
      if (ok) frameSeconds_[line.frame] = dt;
    } else {
      ok = false;
    }
    // Frames may repeat but not go back, and a negative first frame fails too. Feed depends on
    // this order, since it walks the lines with a single cursor.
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
  // Takes everything up to `frame`, so changes of skipped frames are delivered late rather than
  // lost. The cursor only moves forward; running the recording again needs another Load.
  while (next_ < lines_.size() && lines_[next_].frame <= frame) {
    const Line& l = lines_[next_++];
    switch (l.kind) {
      case Line::Down:
        input.PushPointer(PointerPhase::Down, {l.a, l.b});
        break;
      case Line::Drag:
        input.PushPointer(PointerPhase::Drag, {l.a, l.b});
        break;
      case Line::Up:
        input.PushPointer(PointerPhase::Up, {l.a, l.b});
        break;
      case Line::KeyChange:
        input.SetKey(static_cast<Key>(l.key), l.down);
        break;
      case Line::Pad:
        input.SetGamepadStick({l.a, l.b});
        break;
      case Line::Dt:
        break;
    }
  }
}

// An entry with an empty value and a missing key give the same result; Headers() tells them apart.
std::string InputReplay::HeaderValue(const std::string& key) const {
  for (const auto& [k, v] : headers_)
    if (k == key) return v;
  return {};
}

double InputReplay::FrameSeconds(int64_t frame) const {
  auto it = frameSeconds_.find(frame);
  return it == frameSeconds_.end() ? 1.0 / 60.0 : it->second;
}

}  // namespace engine
