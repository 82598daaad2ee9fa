#pragma once
// The window toolkit the table client is written against: borderless forms placed in
// twips, picture boxes (`Surface`) that paint their windowless `Image` and `Label`
// elements themselves in z-order beneath their windowed children, control arrays,
// list and text boxes. Everything is Qt Widgets underneath. Callers include this one
// header; each family of controls has its own beside it.

#include "platform/ui_control.h"
#include "platform/ui_control_array.h"
#include "platform/ui_element.h"
#include "platform/ui_font.h"
#include "platform/ui_form.h"
#include "platform/ui_lists.h"
#include "platform/ui_picture.h"
#include "platform/ui_placed.h"
#include "platform/ui_surface.h"
