#pragma once

// All that the source file of a window usually needs.

#include "framework/controls/buttons.h"
#include "framework/controls/combo_box.h"
#include "framework/controls/input_box.h"
#include "framework/controls/label.h"
#include "framework/controls/memo_box.h"
#include "framework/controls/page_frame.h"
#include "framework/controls/spinner.h"
#include "framework/edit_form.h"
#include "framework/grid/grid.h"
#include "framework/layout.h"
#include "framework/style.h"
#include "framework/tree/my_tree.h"
