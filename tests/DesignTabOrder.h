/*
 * Gives the tests one shared list of control names to hold a form's Tab order against. The form
 * contract suite expands the window, focuses the first name, then notes the focused control and
 * presses Tab, once more than the list is long. The names noted must equal this list followed by
 * its first entry again, so a missing, extra or swapped name fails the test on every back end that
 * runs it.
 */
#pragma once

#include <string>
#include <vector>

// Every stop of Tab through the expanded window, in the design's order from the copy button.
// The digits edit is disabled and the horizontal-data check box hidden in the design.
inline const std::vector<std::string>& DesignTabOrder() {
  // The first entry must stay a button, since the suite looks it up as one to start from. With
  // these 30 names the suite notes 31, the last being "Btn_Copy" again.
  static const std::vector<std::string> order = {"Btn_Copy",
                                                 "Btn_Exit",
                                                 "Btn_Expand",
                                                 "Chk_StayOnTop",
                                                 "Chk_AckMsg",
                                                 "Edt_Prefix",
                                                 "Chk_Prefix",
                                                 "Edt_Suffix",
                                                 "Chk_Suffix",
                                                 "Cmb_Padding",
                                                 "Edt_StartNo",
                                                 "Cmb_DataType",
                                                 "Edt_DataCount",
                                                 "Edt_Increment",
                                                 "Chk_SubAddress_Enable",
                                                 "Edt_SubAddress_Delimiter",
                                                 "Edt_SubAddress_MaxCount",
                                                 "Chk_SubAddress_Padding",
                                                 "Chk_SubAddress_Delimiter_Tab",
                                                 "Chk_SubAddress_OnlyTop",
                                                 "Cmb_SubAddress_Type",
                                                 "Edt_ReturnCount",
                                                 "Chk_VHInverse",
                                                 "Btn_Preview",
                                                 "Stg_Data",
                                                 "Cmb_StoreNo",
                                                 "Btn_Store",
                                                 "Btn_Retrieve",
                                                 "Btn_Save",
                                                 "Btn_Load"};
  // The static vector is built on the first call and lasts until the program exits, so callers may
  // keep the reference; one that needs a longer list appends to its own copy.
  return order;
}
