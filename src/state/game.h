#pragma once
// The one game object: the single copy of all state, grouped in the records of each part of
// the game, and the host through which the rules reach the platform.
#include "platform/host.h"
#include "state/battle_state.h"
#include "state/learning_record.h"
#include "state/map_state.h"
#include "state/notation_state.h"
#include "state/pictures.h"
#include "state/places_state.h"
#include "state/records.h"
#include "state/settings_state.h"
#include "state/sound_state.h"
#include "state/tables.h"
#include "state/windows.h"

namespace nomorika {

struct Game {
  explicit Game(Host& h) : host(h) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Host& host;

  HeroRecord hero;
  PositionRecord pos;
  Bag bag;
  Chests chests;
  BookChoice books;
  Pacing pacing;
  Messages msg;
  ControlFlags flags;

  Directories dirs;
  Tables tables;
  Pictures pictures;

  MapState map;
  NotationState notation;
  BattleState battle;
  SoundState sound;
  PlacesState places;
  SettingsState settings;

  Windows win;

  // Every judgement of the adventures played, beside the books.
  LearningRecord record;
};

}  // namespace nomorika
