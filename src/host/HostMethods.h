#pragma once
// The methods the Java side offers on its current activity, with their JNI
// signatures. Every call of the bridge names one of these, so the list here is
// the whole contract with the Java side.
#include <array>
#include <string_view>

struct HostMethod {
  std::string_view name;
  std::string_view signature;
};

namespace host_methods {
inline constexpr HostMethod getReward{"getReward", "()Z"};
inline constexpr HostMethod getChannel{"getChannel", "()Ljava/lang/String;"};
inline constexpr HostMethod getAge{"getAge", "()I"};
inline constexpr HostMethod getStatus{"getStatus", "()I"};
inline constexpr HostMethod getAdProj{"getAdProj", "()Z"};
inline constexpr HostMethod getPlan{"getPlan", "()I"};
inline constexpr HostMethod changeState{"changeState", "(I)V"};
inline constexpr HostMethod showTip{"showTip", "(Ljava/lang/String;)V"};
inline constexpr HostMethod openVideo{"openVideo", "()V"};
inline constexpr HostMethod exit{"exit", "()V"};
inline constexpr HostMethod moreGame{"moreGame", "()V"};
inline constexpr HostMethod clickAge{"clickAge", "()V"};
inline constexpr HostMethod clickYS{"clickYS", "()V"};
inline constexpr HostMethod wuchu{"wuchu", "()V"};
inline constexpr HostMethod openNativeIcon{"openNativeIcon", "()V"};
inline constexpr HostMethod closeNativeIcon{"closeNativeIcon", "()V"};

inline constexpr std::array<HostMethod, 16> all{getReward, getChannel,  getAge,    getStatus, getAdProj, getPlan,
                                                changeState, showTip,  openVideo, exit,      moreGame,  clickAge,
                                                clickYS,   wuchu,       openNativeIcon, closeNativeIcon};
}  // namespace host_methods
