// ServiceCloudSave: the signed-in player's key-value store on the
// back-end. Save one value under a key, load one value by key (converted
// to the type asked for; the type's default when the key was never
// saved), delete everything. Without a signed-in, authorised player
// nothing reaches the back-end. A persistent behaviour singleton.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/singletons.h"

namespace game {

class GlobalData;
struct BackendReply;

class ServiceCloudSave : public engine::ComponentT<ServiceCloudSave, BehaviourSingleton<ServiceCloudSave>> {
 public:
  // Fire and forget: errors are logged.
  void SaveAsync(const std::string& key, const nlohmann::json& value);
  template <class T>
  void SaveAsync(const std::string& key, const T& value) {
    SaveAsync(key, nlohmann::json(value));
  }

  // `done` gets the stored value, or null when there is none (or nobody is
  // signed in); `failed`, when given, gets an error of the back-end
  // instead (without it the error is logged).
  void LoadJsonAsync(const std::string& key, std::function<void(const nlohmann::json*)> done,
                     std::function<void(const BackendReply&)> failed = {});
  template <class T>
  void LoadAsync(const std::string& key, std::function<void(T)> done,
                 std::function<void(const BackendReply&)> failed = {}) {
    LoadJsonAsync(
        key,
        [done = std::move(done)](const nlohmann::json* v) {
          T out{};
          if (v) {
            try {
              out = v->get<T>();
            } catch (const nlohmann::json::exception&) {
              out = T{};  // a stored value of another type reads as the default
            }
          }
          if (done) done(out);
        },
        std::move(failed));
  }

  // `done` runs once the entries are gone (not when it failed).
  void ForceDelete(std::function<void()> done = {});

  void OneventGlobaldataReseted(GlobalData& gd);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventHandle reseted_;
};

}  // namespace game
