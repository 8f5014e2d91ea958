#pragma once
// The sound layer: six operations over two mixer channels (1 music, 2 effects). Every other
// part of the game plays sound only through these.
#include <string>

namespace nomorika {

struct Game;

// Opens the mixer; false (after telling the player once) when sound cannot be used.
bool InitSound(Game& g);
// Opens the mixer and plays the opening music without end, unless the mixer is open already
// (an adventure begun before the first window was painted has its own music).
void StartOpeningMusic(Game& g);
// Puts the wave file `file` (a full path) on `channel`, stopping and freeing the one there. The
// file's name is matched without regard to case ("open.wav" plays OPEN.WAV).
void LoadWave(Game& g, const std::string& file, int channel);
// Plays the channel's wave: loops -1 repeats without end, 0 plays once, n plays n more times.
void PlayWave(Game& g, int channel, int loops);
// Stops what the channel plays, at once.
void FlushChannel(Game& g, int channel);
// Stops and frees every wave and closes the mixer; harmless when already closed.
void CloseSound(Game& g);
// Plays soundDir + name + ".wav" once on channel 2.
void PlayEffect(Game& g, const std::string& name);

// The loudness of the music channel and of the effects channel, 0..100 (0 silences it); kept,
// and handed to the mixer now if it is open, or when it opens.
void SetVolumes(Game& g, int music, int effects);
// The volumes of the player's settings, as they should sound now (mute silences both).
void ApplyVolumes(Game& g);
// Mute on or off: applied at once and kept for the next start.
void ToggleMute(Game& g);
// The key that mutes, on the map, in the battle and in the settings window: F9, which no
// answer is typed with.
constexpr int kMuteKey = 120;

// The main window was minimised (the music stops) or restored (the music plays again).
void MainWindowResized(Game& g, bool minimised);

}  // namespace nomorika
