#pragma once
// The sound layer: six operations over two mixer channels (1 music, 2 effects). Every other
// part of the game plays sound only through these.
#include <string>

namespace nomorika {

struct Game;

// Opens the mixer; false (after telling the player once) when sound cannot be used.
bool InitSound(Game& g);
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

// The main window was minimised (the music stops) or restored (the music plays again).
void MainWindowResized(Game& g, bool minimised);

}  // namespace nomorika
