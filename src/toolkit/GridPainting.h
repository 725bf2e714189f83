#pragma once

#include <cstdint>

#include "toolkit/Canvas.h"
#include "toolkit/CellSource.h"
#include "toolkit/Controls.h"
#include "toolkit/GridGeometry.h"

// What every grid paints the same way, whatever toolkit draws it.

// Calls draw(col, row, rect, state) for each cell in view that meets `dirty`, row by row, the
// header row and the header column with them. Rectangles are in the view's pixels, right and
// bottom exclusive.
template <typename Draw>
void ForEachVisibleCell(GridGeometry& geometry, const TRect& dirty, Draw&& draw) {
  const int rowHeight = geometry.RowHeight();
  const int pitch = geometry.RowPitch();
  const int64_t shownRows = geometry.ShownRows();
  const int32_t topRow = geometry.TopRow();
  for (int64_t shown = 0; shown < shownRows; ++shown) {
    const int32_t row = shown == 0 ? 0 : static_cast<int32_t>(topRow + shown - 1);
    const int top = shown == 0 ? 0 : geometry.FixedHeight() + static_cast<int>(shown - 1) * pitch;
    if (top >= dirty.Bottom || top + rowHeight <= dirty.Top) continue;
    for (const GridGeometry::VisibleCol& shownCol : geometry.VisibleCols()) {
      if (shownCol.Left >= dirty.Right || shownCol.Left + shownCol.Width <= dirty.Left) continue;
      const TRect rect{shownCol.Left, top, shownCol.Left + shownCol.Width, top + rowHeight};
      TGridDrawState state;
      state.Fixed = row == 0 || shownCol.Col == 0;
      state.Selected = !state.Fixed && geometry.Selected(shownCol.Col, row);
      draw(shownCol.Col, row, rect, state);
    }
  }
}

// A cell as a grid without OnDrawCell draws it: headers raised on the button face, the
// selection in the system's highlight of old, the text centred.
void DrawDefaultCell(TCanvas& canvas, const CellSource& source, int32_t col, int32_t row,
                     const TRect& rect, TGridDrawState state, TColor fixedColor);
