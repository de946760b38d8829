// UIManager's guidance: the guide line and the notice line, the tutorial
// arrows and the direction indicator, the speech bubble over the player and
// the compass with its destination.
#include <fmt/core.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_animation.h"
#include "game/characters/follow_camera.h"
#include "game/data/game_info.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/hud_text.h"
#include "game/ui/indicator.h"
#include "game/ui/speech_ui.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_manager_parts.h"
#include "game/ui/world_follow.h"

namespace game {

using namespace ui_parts;

namespace {

// The compass's speech bubble goes out by itself after this long.
constexpr float kCompassSpeechSeconds = 5.0f;

}  // namespace

// --- guidance ----------------------------------------------------------------

void UIManager::OnGuideText(const std::string& str) {
  OnlyChangeGuideText(str);
  SetActive(GuideTxtObj, true);
}

// Besides writing the label it keeps the string in guideText_. Visibility is left alone, so a
// hidden line stays hidden with its new text until OnGuideText switches it on.
void UIManager::OnlyChangeGuideText(const std::string& str) {
  guideText_ = str;
  SetText(GuideTxt, str);
}

void UIManager::OffGuideText() { SetActive(GuideTxtObj, false); }

bool UIManager::IsGuideTextShown() const { return IsActive(GuideTxtObj); }

// Type 1 is the tutorial's yellow arrow, any other the red one.
engine::GameObject* UIManager::ArrowOf(int arrowType, bool make) {
  // A reference to the member, so that the Instantiate below fills arrowObject or arrowObject_red
  // itself. One arrow of each colour is made on first use and then reused.
  engine::Ref<engine::GameObject>& live = arrowType == 1 ? arrowObject : arrowObject_red;
  if (live || !make) return live.Get();
  const engine::GameObject* tpl = (arrowType == 1 ? ArrowUI : ArrowUI_red).Get();
  if (!tpl) {
    engine::log::Error(kLog, "UIManager ] {} ERROR", arrowType == 1 ? "ArrowUI" : "ArrowUI_red");
    return nullptr;
  }
  engine::Transform* parent = arrowLayer.Get();
  if (!parent) parent = &transform();
  live = engine::GameObject::Instantiate(*tpl, parent);
  return live.Get();
}

// The point is worked out once, from where trans stands at this call. WorldFollow is given a fixed
// point and not the transform, so the arrow for a target that moves has to be set again.
void UIManager::OnArrowUI(engine::Transform* trans, engine::Vec3 movePos, int arrowType) {
  engine::GameObject* arrow = ArrowOf(arrowType, true);
  if (!arrow || !trans) return;
  arrow->SetActive(true);
  if (auto* follow = arrow->GetComponent<WorldFollow>()) follow->FollowPoint(trans->Position() + movePos);
  if (arrow->transform().ChildCount() > 0)
    if (auto* anim = arrow->transform().GetChild(0)->gameObject().GetComponent<engine::UiAnimator>())
      anim->Play("Bounce");
}

void UIManager::OffArrowUI(int arrowType) {
  // Asked without make, so switching off an arrow that was never shown does not create one just to
  // hide it.
  engine::GameObject* arrow = ArrowOf(arrowType, false);
  if (!arrow) return;
  arrow->SetActive(false);
  if (arrow->transform().ChildCount() > 0)
    if (auto* anim = arrow->transform().GetChild(0)->gameObject().GetComponent<engine::UiAnimator>()) anim->Stop();
}

// Only records the target and wakes the indicator; TickIndicator decides on each tick whether it
// is drawn. A null obj is allowed and leaves the indicator hidden.
void UIManager::OnArrowDirect(engine::GameObject* obj) {
  targetObj = obj;
  isArrowDir = true;
  if (Indicator* ind = indicator.Get()) ind->gameObject().SetActive(true);
}

void UIManager::OffArrowDirect() {
  isArrowDir = false;
  hasIndicator = false;
  if (Indicator* ind = indicator.Get()) ind->Hide();
}

void UIManager::SetArrowDirect(int p0r1) {
  if (Indicator* ind = indicator.Get()) ind->SetArrowType(p0r1);
}

// The indicator shows in the first store only, and only while its target is
// off screen.
void UIManager::TickIndicator(float dt) {
  Indicator* ind = indicator.Get();
  if (!ind) return;
  engine::GameObject* target = targetObj.Get();
  engine::Camera* cam = WorldCamera();
  if (!isArrowDir || !target || !cam || GameInfo::StageNumber() != 1) {
    ind->Hide();
    hasIndicator = false;
    return;
  }
  const engine::Vec3 v = cam->WorldToViewportPoint(target->transform().Position());
  // The viewport runs from 0 to 1 on both axes with the edges counted as visible: x = 1.0 is still
  // on screen, x = 1.2 is off it. hasIndicator then follows this value, and Hide is called only on
  // the change from off screen to on screen.
  const bool offScreen = v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
  if (offScreen && !hasIndicator) hasIndicator = true;
  if (!offScreen && hasIndicator) {
    ind->Hide();
    hasIndicator = false;
  }
  if (!hasIndicator) return;
  const std::optional<engine::Vec3> player = PlayerPosition();
  // Without a player there is no start for the direction, so this tick draws nothing. hasIndicator
  // stays set and drawing resumes once the player is back.
  if (!player) return;
  ind->Draw(*cam, *player, target->transform().Position(), dt);
}

void UIManager::OnOff_Compass(bool b, bool tutoB) {
  SetActive(compassObj, b);
  // Killed before anything else, since an earlier call may still have its five-second timer
  // running. Left alive, it would hide the bubble that this call is about to show.
  live_.compassSeq.Kill();
  engine::GameObject* speech = compassSpeech.Get();
  if (!speech) return;
  if (!b || !tutoB) {
    speech->SetActive(false);
    return;
  }
  speech->SetActive(true);
  engine::Transform& t = speech->transform();
  // One beat takes 0.4 + 0.1 + 0.2 = 0.7 s and repeats without end, so it has to be stopped from
  // outside. The second sequence below does that after kCompassSpeechSeconds, about seven beats
  // later.
  auto pulse = engine::tween::NewSequence();
  pulse.Append(engine::tween::Scale(t, 1.02f, 0.4f).SetEase(engine::Ease::InExpo))
      .AppendInterval(0.1f)
      .Append(engine::tween::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutExpo))
      .SetLoops(-1)
      .SetLink(*speech);
  engine::Ref<engine::GameObject> ref = speech;
  live_.compassSeq = engine::tween::NewSequence();
  live_.compassSeq.AppendInterval(kCompassSpeechSeconds)
      .AppendCallback([pulse, ref]() mutable {
        // The pulse goes first, then the scale is put back to 1, because five seconds end in the
        // middle of a beat. Otherwise the bubble could come back slightly enlarged next time.
        pulse.Kill();
        if (engine::GameObject* g = ref.Get()) {
          g->transform().SetLocalScale(1.0f);
          g->SetActive(false);
        }
      })
      .OnKill([pulse]() mutable { pulse.Kill(); })
      .SetLink(*speech);
}

void UIManager::OnCompass() {
  engine::GameObject* dest = destinationObj.Get();
  if (!dest) {
    OnNoticeTxt(hud::Text("ui", "compass-notask"));
    return;
  }
  if (auto* cam = Plinth::FollowCamera::Instance()) cam->CameraMoveTarget(&dest->transform(), 2, 0);
}

void UIManager::SetDestination(engine::GameObject* obj) { destinationObj = obj; }

void UIManager::OnNoticeTxt(const std::string& str) {
  SetActive(noticeTxtObj, true);
  SetText(noticeTxtObj_txt, str);
  // Every notice hides the line 2 s after itself, so a later notice may be
  // cut short by an earlier one's hide: the line never lingers.
  StartCoroutine(HideNoticeIE(kNoticeSeconds));
}

engine::Routine UIManager::HideNoticeIE(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  SetActive(noticeTxtObj, false);
}

// The number is padded to two digits to form the text key: voice 3 reads "sp-03" and voice 12
// reads "sp-12".
std::string UIManager::SpeechText(int voiceNum) { return hud::Text("ui", fmt::format("sp-{:02}", voiceNum)); }

void UIManager::OnSpeech(int voiceNum, float spaceY) { ShowSpeech(voiceNum, spaceY, kSpeechSeconds); }

void UIManager::ShowSpeech(int voiceNum, float spaceY, float seconds) {
  SpeechUI* bubble = speechUI.Get();
  if (!bubble) return;
  // The bubble has to be active before ChangeSpeechPos below, which leaves an inactive one where
  // it is. During a camera focus it stays off, but its text, height and time are still recorded
  // for HideSpeechForFocus.
  bubble->gameObject().SetActive(!live_.speechHidden);
  SetText(bubble->txt, SpeechText(voiceNum));
  IsSpeech = true;
  live_.speechSpaceY = spaceY;
  ChangeSpeechPos(spaceY);
  // Each bubble gets its own token. If bubble 1 waits with token 1 and a second one raises the
  // counter to 2, the first wait ends, finds 1 against 2 and leaves the newer text alone.
  StartCoroutine(SpeechIE(++live_.speechToken, seconds));
}

engine::Routine UIManager::SpeechIE(int token, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // A newer bubble keeps its own full time.
  if (token != live_.speechToken) co_return;
  if (SpeechUI* bubble = speechUI.Get()) bubble->gameObject().SetActive(false);
  IsSpeech = false;
}

// A bubble hidden for a camera focus keeps its time; it shows again after
// the focus if it has time left.
void UIManager::HideSpeechForFocus(bool hidden) {
  live_.speechHidden = hidden;
  SpeechUI* bubble = speechUI.Get();
  if (!bubble) return;
  if (hidden)
    bubble->gameObject().SetActive(false);
  else if (IsSpeech) {
    // Switched on before it is placed, for the same reason as in ShowSpeech. The saved height is
    // used because the player may have moved during the focus.
    bubble->gameObject().SetActive(true);
    ChangeSpeechPos(live_.speechSpaceY);
  }
}

void UIManager::ChangeSpeechPos(float spaceY) {
  SpeechUI* bubble = speechUI.Get();
  if (!bubble || !bubble->gameObject().ActiveInHierarchy()) return;
  const std::optional<engine::Vec3> player = PlayerPosition();
  if (!player) return;
  engine::Vec2 p;
  // The anchor lies half a unit along the world x axis from the player and spaceY above. If the
  // point cannot be mapped to the canvas, the bubble keeps its last position.
  if (!WorldToCanvas(*player + engine::Vec3(0.5f, spaceY, 0), p)) return;
  hud::PlaceAtCanvasPoint(*RectOf(bubble->gameObject()), p);
}

}  // namespace game
