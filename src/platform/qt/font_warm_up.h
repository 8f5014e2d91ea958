#pragma once
// The desktop's font configuration takes longer to read than anything else before the first
// window. It is read on a second thread from the very start, while the toolkit connects to the
// display and the game reads its files; the first window waits for it only where it needs fonts.

namespace nomorika {

// Starts reading the font configuration, where the toolkit uses fontconfig.
void StartFontWarmUp();
// Waits until it has been read (at once when it was never started or is done).
void AwaitFontWarmUp();

}  // namespace nomorika
