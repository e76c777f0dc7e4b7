#pragma once
#include <chrono>

namespace App {

// The web download carries no sounds (the music alone would be 3.5 MB): the browser makes them.
// Making them all takes over a second there, too long to keep the first frame waiting. So every
// sound starts as an empty clip that the game holds as usual, and after the first frame the
// sounds are made a few milliseconds a frame (the music in small steps), so a tap never waits
// behind them; the scene's music starts again once it is made. The music, by far the most work,
// waits until the page may sound at all (the player's first touch): a page left alone does none.
void ReserveSounds();
// Makes sounds for about this long, the looping ones only when musicToo; false once none of
// those is left to make.
bool SynthesiseFor(std::chrono::microseconds budget, bool musicToo);
bool AllSoundsMade();

}  // namespace App
