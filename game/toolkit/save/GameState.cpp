/*
 * Keeps one current state in gameState, which each setter overwrites and then logs by name; a new
 * state is accepted whatever the previous one was.
 */
#include "game/toolkit/save/GameState.h"

#include <string>

#include "engine/core/Log.h"

const char* GameState::NameOf(GameStates s) {
  switch (s) {
    case GameStates::None: return "None";
    case GameStates::LevelComplete: return "LevelComplete";
    case GameStates::LevelFail: return "LevelFail";
    case GameStates::GamePause: return "GamePause";
    case GameStates::Reward: return "Reward";
  }
  // Reached only by a value cast from outside the enum, which then reads as None.
  return "None";
}

void GameState::SetGameStatus(GameStates gameStatus) {
  gameState = gameStatus;
  engine::Log::Info(std::string("Game Status changed: ") + NameOf(gameState));
}

void GameState::Reset() {
  gameState = GameStates::None;
  engine::Log::Info(std::string("Game Status Reset: ") + NameOf(gameState));
}
