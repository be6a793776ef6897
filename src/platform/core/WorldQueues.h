#pragma once
// The world's queue entries for invocations and routines, shared by the
// files that make up World (World.cpp, WorldSchedule.cpp, WorldScenes.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Invoke.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace engine {

// Game times are sums of float steps; compare them with this much slack.
inline constexpr double kTimeEpsilon = 1e-6;

struct World::Invocation {
  Component* owner;
  LifeToken token;
  std::string method;
  const InvokeTable::Method* call;
  double due;
  float interval;
  bool repeat;
  std::uint64_t seq;
  bool cancelled = false;
};

struct World::RoutineEntry {
  std::uint64_t id;
  Component* owner;
  LifeToken token;
  Routine::HandleType handle;
  std::int64_t lastResumeFrame;
  bool running = false;
  bool dead = false;
};

struct World::AsyncLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> op;
  std::shared_ptr<PreparedScene> prepared;
  std::thread worker;
};

}  // namespace engine
