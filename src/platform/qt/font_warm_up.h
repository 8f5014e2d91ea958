#pragma once
// The desktop's fonts take longer to find than anything else before the first window. They are
// looked up on a second thread from the very start: the font configuration while the toolkit
// connects to the display, the toolkit's font list while the game reads its files. The first
// window waits for it only where it needs fonts.

namespace nomorika {

// Starts reading the font configuration, where the toolkit uses fontconfig.
void StartFontWarmUp();
// The application object exists: the toolkit's font list may be built now.
void FontToolkitReady();
// Waits until the work is done (at once when it was never started or is done). Called before the
// application object goes away, and before anything of the toolkit uses fonts.
void AwaitFontWarmUp();

}  // namespace nomorika
