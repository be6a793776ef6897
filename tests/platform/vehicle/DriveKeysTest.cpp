// The driving keys' table: the stored line reads back as written, a line
// that is not a whole table is refused, and a rebind keeps every action
// driven by some key.
#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/DriveKeys.h"

namespace engine {
namespace {

using A = DriveAction;

// Checks the static DriveKeys table through its text form, its readable descriptions and its
// rebinding rules. format() writes the current table as a line and parse() turns a line into a
// separate table or nothing, without binding it. bind() changes the current table and stores it in
// PlayerPrefs, so each test starts with a new store in memory and leaves no saved bindings for the
// next.
struct DriveKeysTest : ::testing::Test {
  void SetUp() override { PlayerPrefs::open(std::make_unique<MemoryPrefStore>()); }
};

TEST_F(DriveKeysTest, TheDefaultsAreTheArrowsAndWasdAndTheirLineReadsBack) {
  EXPECT_EQ(DriveKeys::describe(A::Throttle), "Up / W");
  EXPECT_EQ(DriveKeys::describe(A::Nitro), "L Shift / R Shift");
  EXPECT_EQ(DriveKeys::keys(A::Camera), std::vector<Key>{Key::C});
  auto parsed = DriveKeys::parse(DriveKeys::format());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, DriveKeys::defaults());
}

TEST_F(DriveKeysTest, ALineThatIsNotAWholeTableIsRefused) {
  const std::string good = "throttle=I;brake=K;left=J;right=L;handbrake=Space;nitro=R Shift;camera=F5";
  // Apart from the first two, the bad lines below vary this one, so it must parse first to show
  // that each is refused for its own change.
  ASSERT_TRUE(DriveKeys::parse(good));
  // The parsed table is indexed by the action's number.
  EXPECT_EQ((*DriveKeys::parse(good))[int(A::Camera)], std::vector<Key>{Key::F5});
  EXPECT_TRUE(DriveKeys::parse(" throttle = I , Up ;brake=K;left=J;right=L;handbrake=Space;nitro=R Shift;camera=F5;"))
      << "spaces around names and a closing ';' are fine";
  for (const char* bad : {
           "",
           "nonsense",
           "throttle=I;brake=K;left=J;right=L;handbrake=Space;nitro=R Shift",           // camera missing
           "throttle=I;brake=K;left=J;right=L;handbrake=Space;nitro=R Shift;camera=",   // an action without keys
           "throttle=Banana;brake=K;left=J;right=L;handbrake=Space;nitro=R Shift;camera=C",
           "throttle=I;brake=I;left=J;right=L;handbrake=Space;nitro=R Shift;camera=C",  // one key, two actions
           "throttle=I;throttle=K;left=J;right=L;handbrake=Space;nitro=R Shift;camera=C",
           "throttle=Esc;brake=K;left=J;right=L;handbrake=Space;nitro=R Shift;camera=C",
           "boost=I;brake=K;left=J;right=L;handbrake=Space;nitro=R Shift;camera=C",
       })
    EXPECT_FALSE(DriveKeys::parse(bad)) << bad;
}

TEST_F(DriveKeysTest, ABoundKeyLeavesItsOldActionWhichTakesTheFormerKeyOnlyWhenLeftWithNone) {
  // bind replaces the action's keys: left ends with D alone, and D is taken from right.
  ASSERT_TRUE(DriveKeys::bind(A::SteerLeft, Key::D));
  EXPECT_EQ(DriveKeys::describe(A::SteerLeft), "D");
  EXPECT_EQ(DriveKeys::describe(A::SteerRight), "Right") << "keeps its other key";
  // Space was the handbrake's one key, so the two actions swap.
  ASSERT_TRUE(DriveKeys::bind(A::Camera, Key::Space));
  EXPECT_EQ(DriveKeys::describe(A::Camera), "Space");
  EXPECT_EQ(DriveKeys::describe(A::Handbrake), "C") << "left without a key, it takes the camera's";
  EXPECT_FALSE(DriveKeys::bind(A::Throttle, Key::Escape));
  EXPECT_FALSE(DriveKeys::bind(A::Throttle, Key::GamepadA));
  EXPECT_EQ(DriveKeys::describe(A::Throttle), "Up / W") << "a refused key changes nothing";
  // bind has stored the table itself, and the two refused calls left no trace in it.
  EXPECT_EQ(PlayerPrefs::GetString(DriveKeys::kPrefsKey),
            "throttle=Up,W;brake=Down,S;left=D;right=Right;handbrake=C;nitro=L Shift,R Shift;camera=Space");

  DriveKeys::resetToDefaults();
  EXPECT_EQ(DriveKeys::parse(DriveKeys::format()), DriveKeys::defaults());
  // Resetting removes the stored line instead of writing the defaults into it.
  EXPECT_FALSE(PlayerPrefs::HasKey(DriveKeys::kPrefsKey));
}

}  // namespace
}  // namespace engine
