#pragma once
// The one game object: the single copy of all state, grouped per subsystem, and the host
// through which the rules reach the platform.
#include <memory>

#include "state/map_state.h"
#include "state/notation_state.h"
#include "platform/form.h"
#include "platform/host.h"
#include "state/sound_state.h"
#include "state/pictures.h"
#include "state/records.h"
#include "state/tables.h"

namespace nomorika {

struct Windows {
  Form Rpgw;                  // the main window, alive for the whole run
  std::unique_ptr<Form> okw;  // dialogs are loaded afresh for each showing
  std::unique_ptr<Form> textw, endw, clickw;
};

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
  SoundState sound;

  Windows win;
};

}  // namespace nomorika
