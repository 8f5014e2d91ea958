#pragma once
// The player's settings at start-up, and the settings window, where every change is applied
// and kept at once.

namespace nomorika {

struct Game;

// Reads the settings kept by the host (defaults for anything missing or foreign), hands the
// volumes to the sound layer and the window size to the host.
void LoadSettings(Game& g);
// The settings window, modal.
void SettingsWindow(Game& g);

}  // namespace nomorika
