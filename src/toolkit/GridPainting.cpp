/*
 * Paints a cell back to front: the fill covers the whole rectangle, so edge and text must follow
 * it.
 */
#include "toolkit/GridPainting.h"

void DrawDefaultCell(TCanvas& canvas, const CellSource& source, int32_t col, int32_t row,
                     const TRect& rect, TGridDrawState state, TColor fixedColor) {
  canvas.SetFontColor(state.Selected ? clWhite : clBlack);
  // Tested before Selected, so a header keeps its own color.
  if (state.Fixed)
    canvas.SetBrushColor(fixedColor);
  else if (state.Selected)
    canvas.SetBrushColor(TColor::Rgb(0, 0, 128));
  else
    canvas.SetBrushColor(clWindow);
  canvas.FillRect(rect);
  if (state.Fixed) canvas.DrawRaisedEdge(rect);
  canvas.DrawTextCentered(source.Cell(col, row), InflateRect(rect, -2, -1));
}
