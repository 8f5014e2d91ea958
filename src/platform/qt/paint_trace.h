#pragma once
// A record of every paint, for finding what the windows repaint and why: with
// NOMORIKA_PAINT_TRACE set to a file path, each paint event of every widget is appended there as
//   <ms> paint <window> <W>x<H> <widget> <area> <x>,<y>,<w>,<h> <rects>
// (milliseconds since the start, the top-level window's name and size, the widget's name, the painted
// pixels and their bounding rectangle in window coordinates, the region's rectangles joined by
// ';'), beside marks of what caused them:
//   <ms> frame / <ms> /frame     around the paints of one slide frame
//   <ms> tick <window> <ms>      a timer of a window fired (its interval)
//   <ms> key <window>            a key was pressed
// With the trace on, SIGUSR1 repaints every window whole, so that what the partial repaints left
// on the screen can be compared with a full paint. Unset, nothing is installed or written.
#include <string>

namespace nomorika {

// Installs the trace on the application when the variable is set; call once the application exists.
void StartPaintTrace();
// Appends a mark line ("frame", "/frame"); does nothing when the trace is off.
void PaintTraceMark(const std::string& what);

}  // namespace nomorika
