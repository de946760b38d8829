// The game's three singleton patterns.
//
// MonoSingleton<T>: a scene component found on first use (the first active
//   one in the loaded scenes) and cached; null when there is none.
// BehaviourSingleton<T>: a scene component that registers itself when it
//   wakes; a second one destroys itself. I() finds or creates it (an object
//   named after the class). IsDontdestroy() says whether it survives scene
//   changes; OnInitialized() runs once at registration.
// ScriptableSingleton<T>: a settings asset loaded on first use from the
//   resource path that T declares as `static constexpr AssetPath kAssetPath`.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_asset.h"

namespace game {

// The class annotation that names a settings asset's resource path.
struct AssetPath {
  const char* Path;
};

// The unqualified class name of T ("GlobalUi").
template <class T>
std::string ClassName() {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string n = status == 0 && d ? d : typeid(T).name();
  std::free(d);
  auto colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

namespace detail {
template <class T>
T* FindFirstInLoadedScenes() {
  for (engine::Scene* s : engine::Runtime::Current().Scenes().LoadedScenes())
    for (engine::GameObject* r : s->RootObjects())
      if (T* t = r->GetComponentInChildren<T>()) return t;
  return nullptr;
}
}  // namespace detail

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* t = Cached().Get()) return t;
    T* found = detail::FindFirstInLoadedScenes<T>();
    Cached() = found;
    return found;
  }
  // Makes `t` the instance (GameController registers itself at creation).
  static void Register(T* t) { Cached() = t; }

 private:
  static engine::Ref<T>& Cached() {
    static engine::Ref<T> ref;
    return ref;
  }
};

template <class T>
class BehaviourSingleton : public engine::Component {
 public:
  static T* I() {
    if (T* t = Registered().Get()) return t;
    if (T* t = detail::FindFirstInLoadedScenes<T>()) return t;
    engine::GameObject* go = engine::GameObject::Create(ClassName<T>());
    return go->AddComponent<T>();  // registers in Awake
  }
  static bool HasInstance() { return Registered().Get() != nullptr; }

 protected:
  virtual bool IsDontdestroy() { return true; }
  virtual void OnInitialized() {}
  // What a derived class would put in Awake; runs once, after registration.
  virtual void OnAwake() {}

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (T* other = Registered().Get(); other && other != self) {
      engine::GameObject::Destroy(&gameObject());
      duplicate_ = true;
      return;
    }
    Registered() = self;
    if (IsDontdestroy()) {
      if (transform().Parent()) transform().SetParent(nullptr, true);
      engine::Runtime::Current().Scenes().DontDestroyOnLoad(gameObject());
    }
    OnInitialized();
    OnAwake();
  }
  // True for an instance that found another one registered and is going.
  bool IsDuplicate() const { return duplicate_; }

 private:
  static engine::Ref<T>& Registered() {
    static engine::Ref<T> ref;
    return ref;
  }
  bool duplicate_ = false;
};

template <class T>
class ScriptableSingleton : public engine::SettingsAsset {
 public:
  static T* I() {
    auto& slot = Slot();
    if (slot) return slot.get();
    if constexpr (requires { T::kAssetPath; }) {
      auto asset = std::make_unique<T>();
      engine::SettingsAsset::LoadInto(*asset, T::kAssetPath.Path);
      slot = std::move(asset);
      static_cast<ScriptableSingleton&>(*slot).OnLoaded();
      return slot.get();
    } else {
      engine::log::Error("ScriptableSingleton", "{0} does not have {1}.", ClassName<T>(), "AssetPathAttribute");
      return nullptr;
    }
  }
  // Drops the instance; the next I() loads the asset again (tests).
  static void ResetInstance() { Slot().reset(); }

 protected:
  // After the asset's fields were read.
  virtual void OnLoaded() {}

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> s;
    return s;
  }
};

}  // namespace game
