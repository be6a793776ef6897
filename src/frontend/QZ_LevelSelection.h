#pragma once
// Level selection: the buttons under LevelsPanel, sorted by their object
// names (level 1 first), are usable as far as the save record has opened
// levels; a chosen level goes into the session and, after a short wait
// behind the loading screen, car selection loads in the background. The
// scene also offers the next level for a rewarded video.
#include <memory>
#include <vector>

#include "gameplay/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace engine

class QZ_LevelSelection : public engine::Component {
 public:
  static engine::Handle<QZ_LevelSelection> instance;

  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::PlayerSelection;
  bool Locked = true;
  int PlayableLevels = 6;
  engine::Handle<engine::GameObject> LoadingScreen;
  engine::Handle<engine::GameObject> LevelsPanel;
  engine::Handle<engine::AudioSource> ButtonClick;
  engine::Handle<engine::GameObject> NoLockNextLevelBtn;
  engine::Handle<engine::GameObject> NoLockNextLevelPanel;
  // "Stars: 7 / 36": the stars of every won level against all there are.
  engine::Handle<engine::Text> StarsTotal;

  // Each tile's stars (children "Stars/1" to "Stars/3" lit for the stars won)
  // and its best time in the caption; the total above the grid.
  void ShowStars();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeGame();
  void CacheButtons();
  void LevelsInit();
  void PlayLevel(int level);
  engine::Routine LevelStart();
  void YesNoLockNextLevelPanel();
  void BackBtn();
  void UnlockLevels();
  // The offer panel is authored in the scene; these show and hide it.
  void ShowNoLockNextLevelPanel();
  void CloseNoLockNextLevelPanel();

  // The level buttons in level order (tests and the facade's refresh read it).
  const std::vector<engine::Handle<engine::Button>>& levelButtons() const { return LevelButtons; }
  const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return async; }

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<QZ_LevelSelection>& f);

 private:
  std::vector<engine::Handle<engine::Button>> LevelButtons;
  int numberedButtons_ = 0;  // buttons whose names spell a number; the rest sort after them
  std::shared_ptr<engine::AsyncOperation> async;
};
