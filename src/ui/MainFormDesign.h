#pragma once

#include "toolkit/FormDesign.h"

// The window's design (Main.ui) as the toolkit's form table, for a back end that lays out the
// controls itself. Written from Main.ui while building, by scripts/ui-to-form-design.
const FormDesign& MainFormDesign();
