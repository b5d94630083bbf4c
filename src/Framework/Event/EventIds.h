// Event ids. Framework events take fixed ids below GameEventFirst; the game's events are
// numbered from GameEventFirst in the order of their table, so no two events share an id.
#pragma once

namespace GameFramework::EventIds {

constexpr int WebRequestStart = 1;
constexpr int WebRequestSuccess = 2;
constexpr int WebRequestFailure = 3;
constexpr int ResourceUpdateStart = 11;
constexpr int ResourceUpdateChanged = 12;
constexpr int ResourceUpdateSuccess = 13;
constexpr int ResourceUpdateFailure = 14;
constexpr int ResourceUpdateAllComplete = 15;
constexpr int LoadConfigSuccess = 21;
constexpr int LoadConfigFailure = 22;
constexpr int LoadDataTableSuccess = 23;
constexpr int LoadDataTableFailure = 24;
constexpr int LoadDictionarySuccess = 25;
constexpr int LoadDictionaryFailure = 26;
constexpr int LoadSceneSuccess = 31;
constexpr int LoadSceneFailure = 32;
constexpr int LoadSceneUpdate = 33;
constexpr int LoadSceneDependencyAsset = 34;

constexpr int GameEventFirst = 1000;

}  // namespace GameFramework::EventIds
