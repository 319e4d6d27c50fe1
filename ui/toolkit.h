// The interface toolkit in one include.
#pragma once

#include "platform/counted_string.h"
#include "ui/bevels.h"
#include "ui/boxes.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/patterns.h"
#include "ui/selector.h"
#include "ui/style.h"
#include "ui/window.h"
