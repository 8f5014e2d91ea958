#pragma once
// The sound layer: six operations over two mixer channels (1 music, 2 effects). Every other
// part of the game plays sound only through these.
#include <string>

namespace nomorika {

struct Game;

// Opens the mixer; false (after telling the player once) when sound cannot be used.
bool InitSound(Game& g);
void LoadWave(Game& g, const std::string& file, int channel);
void PlayWave(Game& g, int channel, int loops);
void FlushChannel(Game& g, int channel);
void CloseSound(Game& g);
// Plays soundDir + name + ".wav" once on channel 2.
void PlayEffect(Game& g, const std::string& name);

}  // namespace nomorika
