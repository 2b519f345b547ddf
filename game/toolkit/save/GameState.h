#pragma once
// A holder of the game's current state (level complete, failed, paused, reward).

class GameState {
 public:
  enum class GameStates { None = 0, LevelComplete = 1, LevelFail = 2, GamePause = 3, Reward = 4 };

  GameState() = default;

  GameStates CurrentGameState() const { return gameState; }
  // Logs "Game Status changed: <state>".
  void SetGameStatus(GameStates gameStatus);
  // Back to None; logs "Game Status Reset: None".
  void Reset();

  static const char* NameOf(GameStates s);

 private:
  GameStates gameState = GameStates::None;
};
